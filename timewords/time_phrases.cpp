// SPDX-License-Identifier: MIT
// The minute and hour tables, and the phrase made of them.
#include "timewords/internal/time_phrases.h"

#include <array>
#include <string_view>

namespace timewords {
namespace {

// Indexed by the minute; minutes 31 to 59 count down to the next hour.
constexpr std::array<std::string_view, 60> MinutePhrases = {
    "",
    "One minute past",
    "Two minutes past",
    "Three minutes past",
    "Four minutes past",
    "Five minutes past",
    "Six minutes past",
    "Seven minutes past",
    "Eight minutes past",
    "Nine minutes past",
    "Ten minutes past",
    "Eleven minutes past",
    "Twelve minutes past",
    "Thirteen minutes past",
    "Fourteen minutes past",
    "Quarter past",
    "Sixteen minutes past",
    "Seventeen minutes past",
    "Eighteen minutes past",
    "Nineteen minutes past",
    "Twenty minutes past",
    "Twenty one minutes past",
    "Twenty two minutes past",
    "Twenty three minutes past",
    "Twenty four minutes past",
    "Twenty five minutes past",
    "Twenty six minutes past",
    "Twenty seven minutes past",
    "Twenty eight minutes past",
    "Twenty nine minutes past",
    "Half past",
    "Twenty nine minutes to",
    "Twenty eight minutes to",
    "Twenty seven minutes to",
    "Twenty six minutes to",
    "Twenty five minutes to",
    "Twenty four minutes to",
    "Twenty three minutes to",
    "Twenty two minutes to",
    "Twenty one minutes to",
    "Twenty minutes to",
    "Nineteen minutes to",
    "Eighteen minutes to",
    "Seventeen minutes to",
    "Sixteen minutes to",
    "Quarter to",
    "Fourteen minutes to",
    "Thirteen minutes to",
    "Twelve minutes to",
    "Eleven minutes to",
    "Ten minutes to",
    "Nine minutes to",
    "Eight minutes to",
    "Seven minutes to",
    "Six minutes to",
    "Five minutes to",
    "Four minutes to",
    "Three minutes to",
    "Two minutes to",
    "One minute to",
};

// Indexed by the hour; 13 serves the minutes after half past twelve.
constexpr std::array<std::string_view, 14> HourWords = {
    "", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve", "one",
};

} // namespace

// The limits also keep TimeInWords inside its tables: minute 59 is the last of 60 phrases, and
// hour 12 plus one is 13, the last of 14 words. Minutes need no lower limit because the type is
// unsigned.
bool IsAcceptableTime(std::uint8_t hours, std::uint8_t minutes) { return minutes <= 59 && hours != 0 && hours <= 12; }

// Expects a pair that IsAcceptableTime accepts; the values index the tables without another check.
// The phrase is the minute's entry, a blank and the hour's word, so 3:20 joins "Twenty minutes
// past" and "three".
console::ShortText TimeInWords(std::uint8_t hours, std::uint8_t minutes)
{
    console::ShortText line;
    // The full hour has its own form, with the hour first and in small letters. Its entry in
    // MinutePhrases is empty and would leave only a leading blank.
    if (minutes == 0) {
        line.Append(HourWords[hours]);
        line.Append(" o'clock");
        return line;
    }
    line.Append(MinutePhrases[minutes]);
    line.Append(' ');
    // Up to 30 the minutes belong to the hour given, after that to the next one. So 6:30 takes
    // entry 6, "Half past six"; 4:31 takes entry 5, "Twenty nine minutes to five"; and 12:45 takes
    // entry 13, "Quarter to one". The table's extra entry spares a wrap from 12 back to 1.
    line.Append(HourWords[minutes <= 30 ? hours : hours + 1u]);
    return line;
}

} // namespace timewords
