// The phrase for each kind of time, and which times are acceptable.
#include "timewords/time_phrases.h"

#include <gtest/gtest.h>

#include <string>

namespace timewords {
namespace {

struct PhraseCase {
    int hours;
    int minutes;
    const char* line;
};

class TimeInWordsTest : public testing::TestWithParam<PhraseCase> {};

TEST_P(TimeInWordsTest, WritesTheTimeAsOnePhrase)
{
    const PhraseCase& c = GetParam();
    EXPECT_EQ(TimeInWords(static_cast<std::uint8_t>(c.hours), static_cast<std::uint8_t>(c.minutes)).ToString(), c.line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Times, TimeInWordsTest,
                         testing::Values(PhraseCase{3, 20, "Twenty minutes past three"},
                                         PhraseCase{1, 1, "One minute past one"},
                                         PhraseCase{1, 15, "Quarter past one"},
                                         PhraseCase{6, 30, "Half past six"},
                                         PhraseCase{4, 31, "Twenty nine minutes to five"},
                                         PhraseCase{9, 45, "Quarter to ten"},
                                         PhraseCase{11, 59, "One minute to twelve"},
                                         PhraseCase{12, 31, "Twenty nine minutes to one"},
                                         PhraseCase{12, 45, "Quarter to one"},
                                         PhraseCase{12, 0, "twelve o'clock"},
                                         PhraseCase{7, 0, "seven o'clock"},
                                         PhraseCase{12, 5, "Five minutes past twelve"},
                                         PhraseCase{2, 21, "Twenty one minutes past two"},
                                         PhraseCase{2, 39, "Twenty one minutes to three"},
                                         PhraseCase{10, 2, "Two minutes past ten"},
                                         PhraseCase{10, 58, "Two minutes to eleven"},
                                         PhraseCase{8, 29, "Twenty nine minutes past eight"},
                                         PhraseCase{8, 44, "Sixteen minutes to nine"}));
// clang-format on

// Entries n and 60 - n name the same count of minutes, one past, one to.
TEST(TimeInWords, MinutesToMirrorMinutesPast)
{
    for (std::uint8_t n = 1; n <= 29; ++n) {
        const std::string past = TimeInWords(1, n).ToString();
        const std::string to = TimeInWords(1, static_cast<std::uint8_t>(60 - n)).ToString();
        ASSERT_EQ(past.substr(past.size() - 9), " past one") << int{n};
        ASSERT_EQ(to.substr(to.size() - 7), " to two") << int{n};
        EXPECT_EQ(past.substr(0, past.size() - 9), to.substr(0, to.size() - 7)) << int{n};
        EXPECT_EQ(past.find("minute ") != std::string::npos, n == 1) << "only one minute is singular: " << past;
    }
}

struct AcceptCase {
    int hours;
    int minutes;
    bool acceptable;
};

class AcceptableTimeTest : public testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptableTimeTest, TakesHoursOneToTwelveAndMinutesUpTo59)
{
    const AcceptCase& c = GetParam();
    EXPECT_EQ(IsAcceptableTime(static_cast<std::uint8_t>(c.hours), static_cast<std::uint8_t>(c.minutes)), c.acceptable)
        << c.hours << ":" << c.minutes;
}

INSTANTIATE_TEST_SUITE_P(Pairs, AcceptableTimeTest,
                         testing::Values(AcceptCase{1, 0, true}, AcceptCase{12, 59, true}, AcceptCase{0, 5, false},
                                         AcceptCase{13, 5, false}, AcceptCase{255, 5, false}, AcceptCase{5, 60, false},
                                         AcceptCase{5, 255, false}));

} // namespace
} // namespace timewords
