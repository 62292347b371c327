// SPDX-License-Identifier: MIT
// fraccount: the options, then the dialogue.
#include "command_line/command_line.h"
#include "console/console.h"
#include "fraccount/internal/dialogue.h"
#include "fraccount/internal/help_text.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"fraccount", fraccount::HelpText});
    console::SetProgramName("fraccount");
    fraccount::RunDialogue();
}
