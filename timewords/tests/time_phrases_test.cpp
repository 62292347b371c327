// SPDX-License-Identifier: MIT
// The phrase for each kind of time, and which times are acceptable.
#include "timewords/internal/time_phrases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_names.h"

namespace timewords {
namespace {

// Checks the wording and the acceptance of times directly, without a dialogue. Two tables of named
// cases feed parameterised tests, one comparing whole phrases and one the yes or no for a pair. A
// separate loop compares the minutes before the hour with those after it, so that a slip in a
// phrase the table does not list still shows. The cases hold plain int values and are narrowed to
// 8 bits at the call.
struct PhraseCase {
    const char* name;
    int hours;
    int minutes;
    const char* line;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const PhraseCase& c, std::ostream* os) { *os << c.name; }

class TimeInWordsTest : public testing::TestWithParam<PhraseCase> {};

TEST_P(TimeInWordsTest, WritesTheTimeAsOnePhrase)
{
    const PhraseCase& c = GetParam();
    EXPECT_EQ(TimeInWords(static_cast<std::uint8_t>(c.hours), static_cast<std::uint8_t>(c.minutes)).ToString(), c.line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Times, TimeInWordsTest,
    testing::Values(
        PhraseCase{"TwentyMinutesPastThree", 3, 20, "Twenty minutes past three"},
        PhraseCase{"OneMinutePastOne", 1, 1, "One minute past one"},
        PhraseCase{"QuarterPastOne", 1, 15, "Quarter past one"},
        PhraseCase{"HalfPastSix", 6, 30, "Half past six"},
        PhraseCase{"TwentyNineMinutesToFive", 4, 31, "Twenty nine minutes to five"},
        PhraseCase{"QuarterToTen", 9, 45, "Quarter to ten"},
        PhraseCase{"OneMinuteToTwelve", 11, 59, "One minute to twelve"},
        PhraseCase{"TwentyNineMinutesToOne", 12, 31, "Twenty nine minutes to one"},
        PhraseCase{"QuarterToOne", 12, 45, "Quarter to one"},
        PhraseCase{"TwelveOClock", 12, 0, "twelve o'clock"},
        PhraseCase{"SevenOClock", 7, 0, "seven o'clock"},
        PhraseCase{"FiveMinutesPastTwelve", 12, 5, "Five minutes past twelve"},
        PhraseCase{"TwentyOneMinutesPastTwo", 2, 21, "Twenty one minutes past two"},
        PhraseCase{"TwentyOneMinutesToThree", 2, 39, "Twenty one minutes to three"},
        PhraseCase{"TwoMinutesPastTen", 10, 2, "Two minutes past ten"},
        PhraseCase{"TwoMinutesToEleven", 10, 58, "Two minutes to eleven"},
        PhraseCase{"TwentyNineMinutesPastEight", 8, 29, "Twenty nine minutes past eight"},
        PhraseCase{"SixteenMinutesToNine", 8, 44, "Sixteen minutes to nine"}),
    testing_support::NameOfCase<PhraseCase>);
// clang-format on

// Entries n and 60 - n name the same count of minutes, one past, one to.
TEST(TimeInWords, MinutesToMirrorMinutesPast)
{
    // Minute 30 is left out because "Half past" has no counterpart. With n = 20 the two lines are
    // "Twenty minutes past one" and "Twenty minutes to two", and both leave "Twenty minutes" once
    // the ending is cut.
    for (std::uint8_t n = 1; n <= 29; ++n) {
        const std::string past = TimeInWords(1, n).ToString();
        const std::string to = TimeInWords(1, static_cast<std::uint8_t>(60 - n)).ToString();
        // The ending " past one" has 9 characters and " to two" has 7. These are assertions
        // because the comparison below cuts off exactly that many. The braces turn n into an int,
        // which prints as a number and not as a character.
        ASSERT_EQ(past.substr(past.size() - 9), " past one") << int{n};
        ASSERT_EQ(to.substr(to.size() - 7), " to two") << int{n};
        EXPECT_EQ(past.substr(0, past.size() - 9), to.substr(0, to.size() - 7)) << int{n};
        // The blank after "minute" keeps "minutes " from matching. "Quarter" for n = 15 contains
        // neither form, which also fits the expected false.
        EXPECT_EQ(past.find("minute ") != std::string::npos, n == 1) << "only one minute is singular: " << past;
    }
}

struct AcceptCase {
    const char* name;
    int hours;
    int minutes;
    bool acceptable;
};

void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.name; }

class AcceptableTimeTest : public testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptableTimeTest, TakesHoursOneToTwelveAndMinutesUpTo59)
{
    const AcceptCase& c = GetParam();
    // The message prints the int fields, because a std::uint8_t would be written as a character.
    EXPECT_EQ(IsAcceptableTime(static_cast<std::uint8_t>(c.hours), static_cast<std::uint8_t>(c.minutes)), c.acceptable)
        << c.hours << ":" << c.minutes;
}

// The pairs sit on and just beyond the limits: hours 0, 1, 12 and 13, minutes 59 and 60. The value
// 255 is what a typed -1 becomes in 8 bits.
INSTANTIATE_TEST_SUITE_P(Pairs, AcceptableTimeTest,
                         testing::Values(AcceptCase{"OneOClock", 1, 0, true},
                                         AcceptCase{"TwelveFiftyNine", 12, 59, true},
                                         AcceptCase{"HourZero", 0, 5, false}, AcceptCase{"HourThirteen", 13, 5, false},
                                         AcceptCase{"Hour255", 255, 5, false}, AcceptCase{"Minute60", 5, 60, false},
                                         AcceptCase{"Minute255", 5, 255, false}),
                         testing_support::NameOfCase<AcceptCase>);

} // namespace
} // namespace timewords
