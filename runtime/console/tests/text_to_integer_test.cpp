// SPDX-License-Identifier: MIT
// TextToInteger's value and status for each form of text.
#include <gtest/gtest.h>

#include <ostream>

#include "console/console.h"
#include "tests/support/case_names.h"

namespace console {
namespace {

// A failed conversion is expected to give value 0 and, as status, the position counted from 1
// where it stopped. That is one past the end if the text ran out or the finished number does not
// fit: "1a" gives 2, "-" gives 2, "2147483648" gives 11. "4294967296" gives 10 instead, as its
// last digit is already refused while the digits are read.
struct ConversionCase {
    const char* name;
    const char* text;
    // The smallest value is written -2147483647 - 1 in the table: C++ has no negative literals,
    // and 2147483648 on its own does not fit a 32-bit int.
    std::int32_t value;
    // 0 means that the whole text was converted, so "-0" is told from a failure by its status
    // alone.
    std::int16_t status;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class TextToIntegerTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(TextToIntegerTest, ConvertsOrNamesWhereItStopped)
{
    const ConversionCase& c = GetParam();
    const Conversion result = TextToInteger(ShortText(c.text));
    // The quotes make blanks at either end of the text visible in a failure message.
    EXPECT_EQ(result.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(result.status, c.status) << '"' << c.text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToIntegerTest,
    testing::Values(
        ConversionCase{"Empty", "", 0, 1},
        ConversionCase{"BlanksOnly", "   ", 0, 4},
        ConversionCase{"Decimal", "12", 12, 0},
        ConversionCase{"NegativeAfterBlanks", "  -12", -12, 0},
        ConversionCase{"PlusSign", "+7", 7, 0},
        ConversionCase{"LeadingZeros", "007", 7, 0},
        ConversionCase{"MinusZero", "-0", 0, 0},
        ConversionCase{"TrailingBlank", "12 ", 0, 3},
        ConversionCase{"LetterAfterDigits", "1a", 0, 2},
        ConversionCase{"BlankAfterSign", " - 5", 0, 3},
        ConversionCase{"CPrefixIsNotHexadecimal", "0x12", 0, 2},
        ConversionCase{"TabIsNotABlank", "\t5", 0, 1},
        ConversionCase{"MinusAlone", "-", 0, 2},
        ConversionCase{"PlusAlone", "+", 0, 2},
        ConversionCase{"DollarAlone", "$", 0, 2},
        ConversionCase{"MinusDollarAlone", "-$", 0, 3},
        ConversionCase{"Hexadecimal", "$1F", 31, 0},
        ConversionCase{"LowerCaseHexadecimal", "$ff", 255, 0},
        ConversionCase{"LetterPastF", "$fG", 0, 3},
        ConversionCase{"HexadecimalWithSign", "-$10", -16, 0},
        ConversionCase{"HexadecimalAllOnesIsMinusOne", "$FFFFFFFF", -1, 0},
        ConversionCase{"HexadecimalSmallestInt32", "$80000000", -2147483647 - 1, 0},
        ConversionCase{"NegatedHexadecimalSmallestInt32", "-$80000000", -2147483647 - 1, 0},
        ConversionCase{"HexadecimalPast32Bits", "$100000000", 0, 10},
        ConversionCase{"LargestInt32", "2147483647", 2147483647, 0},
        ConversionCase{"PastLargestInt32", "2147483648", 0, 11},
        ConversionCase{"SmallestInt32", "-2147483648", -2147483647 - 1, 0},
        ConversionCase{"BelowSmallestInt32", "-2147483649", 0, 12},
        ConversionCase{"TwoToThe32", "4294967296", 0, 10},
        ConversionCase{"PastSixteenBits", "99999", 99999, 0},
        ConversionCase{"TwentyDigits", "00000000000000000001", 1, 0}),
    testing_support::NameOfCase<ConversionCase>);
// clang-format on

} // namespace
} // namespace console
