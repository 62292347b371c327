#include "timewords.h"

#include "console.h"
#include "time_phrases.h"

namespace timewords {
namespace {

struct TimeOfDay {
    std::uint8_t hours = 0;
    std::uint8_t minutes = 0;
};

// An entry keeps the low 8 bits of its number; text that is no number is 0.
std::uint8_t ReadEntry(const char* prompt)
{
    console::WriteText(prompt, 0);
    const ShortText line = console::ReadLineText(255);
    return static_cast<std::uint8_t>(console::TextToInteger(line).value);
}

TimeOfDay ReadTime()
{
    TimeOfDay time;
    time.hours = ReadEntry("Hours: ");
    time.minutes = ReadEntry("Minutes: ");
    return time;
}

} // namespace

void RunTimeWords()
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
