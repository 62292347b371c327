// TextToInteger's value and status for each form of text.
#include <gtest/gtest.h>

#include "console/console.h"

namespace console {
namespace {

struct ConversionCase {
    const char* text;
    std::int32_t value;
    std::int16_t status;
};

class TextToIntegerTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(TextToIntegerTest, ConvertsOrNamesWhereItStopped)
{
    const ConversionCase& c = GetParam();
    const Conversion result = TextToInteger(ShortText(c.text));
    EXPECT_EQ(result.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(result.status, c.status) << '"' << c.text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, TextToIntegerTest,
                         testing::Values(ConversionCase{"", 0, 1},
                                         ConversionCase{"   ", 0, 4},
                                         ConversionCase{"12", 12, 0},
                                         ConversionCase{"  -12", -12, 0},
                                         ConversionCase{"+7", 7, 0},
                                         ConversionCase{"007", 7, 0},
                                         ConversionCase{"-0", 0, 0},
                                         ConversionCase{"12 ", 0, 3},
                                         ConversionCase{"1a", 0, 2},
                                         ConversionCase{" - 5", 0, 3},
                                         ConversionCase{"0x12", 0, 2},
                                         ConversionCase{"\t5", 0, 1},
                                         ConversionCase{"-", 0, 2},
                                         ConversionCase{"+", 0, 2},
                                         ConversionCase{"$", 0, 2},
                                         ConversionCase{"-$", 0, 3},
                                         ConversionCase{"$1F", 31, 0},
                                         ConversionCase{"$ff", 255, 0},
                                         ConversionCase{"$fG", 0, 3},
                                         ConversionCase{"-$10", -16, 0},
                                         ConversionCase{"$FFFFFFFF", -1, 0},
                                         ConversionCase{"$80000000", -2147483647 - 1, 0},
                                         ConversionCase{"-$80000000", -2147483647 - 1, 0},
                                         ConversionCase{"$100000000", 0, 10},
                                         ConversionCase{"2147483647", 2147483647, 0},
                                         ConversionCase{"2147483648", 0, 11},
                                         ConversionCase{"-2147483648", -2147483647 - 1, 0},
                                         ConversionCase{"-2147483649", 0, 12},
                                         ConversionCase{"4294967296", 0, 10},
                                         ConversionCase{"99999", 99999, 0},
                                         ConversionCase{"00000000000000000001", 1, 0}));
// clang-format on

} // namespace
} // namespace console
