// SPDX-License-Identifier: MIT
// The fraccount dialogue: the count after its label, then a wait for one line.
#include "fraccount/internal/dialogue.h"

#include "console/console.h"
#include "fraccount/internal/fraction_count.h"

namespace fraccount {

void RunDialogue()
{
    console::ConsoleInit();
    console::ClearScreen();
    const std::int32_t fractionCount = CountReducedFractions();
    console::WriteText("No of diff. fractions 0<a<b<1000 : ", 0);
    console::WriteInteger(fractionCount, 0);
    console::WriteLineEnd();
    console::ReadLineText(console::WholeLine);
    console::ExitProgram(0);
}

} // namespace fraccount
