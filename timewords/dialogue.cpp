// SPDX-License-Identifier: MIT
// The timewords dialogue: hours and minutes until they are acceptable, then the phrase.
#include "timewords/internal/dialogue.h"

#include <cstdint>

#include "console/console.h"
#include "timewords/internal/time_phrases.h"

namespace timewords {
namespace {

struct TimeOfDay {
    std::uint8_t hours = 0;
    std::uint8_t minutes = 0;
};

// Each entry keeps the low 8 bits of its number.
TimeOfDay ReadTime()
{
    TimeOfDay time;
    time.hours = static_cast<std::uint8_t>(console::ReadNumber("Hours: "));
    time.minutes = static_cast<std::uint8_t>(console::ReadNumber("Minutes: "));
    return time;
}

} // namespace

void RunDialogue()
{
    console::ConsoleInit();
    console::ClearScreen();
    TimeOfDay time = ReadTime();
    while (!IsAcceptableTime(time.hours, time.minutes)) time = ReadTime();
    console::WriteText(TimeInWords(time.hours, time.minutes), 0);
    console::WriteLineEnd();
    console::ExitProgram(0);
}

} // namespace timewords
