// SPDX-License-Identifier: MIT
// Known results, byte for byte, of the arithmetic that unitfrac's cuts rely on.
#include <gtest/gtest.h>

#include <ostream>

#include "real6/tests/internal/error_recorder.h"
#include "real6/tests/internal/hex_bytes.h"
#include "tests/support/case_names.h"

namespace real6::tests {
namespace {

// Checks addition, subtraction and division of six-byte reals against fixed result bytes, and
// checks how zeros behave when their other bits are set. Each table row goes through RealFromHex
// into Apply, and HexOf turns the result back into text for the comparison. Errors arrive in the
// shared lastError through the hook that the fixture installs, so one row can expect both a zero
// result and an error number. The plain tests at the end run without that fixture.
enum class Operation { Add, Subtract, Divide };

// Byte 0 is the exponent, with 129 for magnitudes from 1 up to 2. Bytes 1 to 5 hold the fraction,
// lowest byte first, without its leading 1, and the top bit of byte 5 is the sign. So "84 00 00 00
// 00 20" is 1.25 times 2^3, which is ten. The result is compared as text, so it must be in upper
// case with single spaces.
struct BinaryCase {
    const char* name;
    Operation operation;
    const char* x;
    const char* y;
    const char* result;
    std::uint8_t error = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// fields, so it has to stay in the namespace of BinaryCase.
void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }

Real6 Apply(Operation operation, Real6 x, Real6 y)
{
    switch (operation) {
    case Operation::Add: return RealAdd(x, y);
    case Operation::Subtract: return RealSubtract(x, y);
    case Operation::Divide: return RealDivide(x, y);
    }
    // Reached only by a value that is no enumerator; the switch has no default, so compilers can
    // still warn about an unhandled one.
    return Real6{};
}

constexpr const char* Zero = "00 00 00 00 00 00";

const BinaryCase BinaryCases[] = {
    {"OneThird", Operation::Divide, "81 00 00 00 00 00", "82 00 00 00 00 40", "7F AB AA AA AA 2A"},
    {"FiveSixths", Operation::Divide, "83 00 00 00 00 20", "83 00 00 00 00 40", "80 55 55 55 55 55"},
    {"TwoThirds", Operation::Divide, "82 00 00 00 00 00", "82 00 00 00 00 40", "80 AB AA AA AA 2A"},
    {"NegativeQuotient", Operation::Divide, "81 00 00 00 00 80", "82 00 00 00 00 40", "7F AB AA AA AA AA"},
    {"TenOverTen", Operation::Divide, "84 00 00 00 00 20", "84 00 00 00 00 20", "81 00 00 00 00 00"},
    {"QuotientBelowTheSmallestValue", Operation::Divide, "01 00 00 00 00 00", "82 00 00 00 00 00", Zero},
    {"QuotientAtTheSmallestValue", Operation::Divide, "02 00 00 00 00 00", "82 00 00 00 00 00", "01 00 00 00 00 00"},
    {"QuotientTooLarge", Operation::Divide, "FF FF FF FF FF 7F", "80 00 00 00 00 00", Zero, ErrorOverflow},
    {"DivisionByZero", Operation::Divide, "81 00 00 00 00 00", Zero, Zero, ErrorDivisionByZero},
    {"ZeroByZero", Operation::Divide, Zero, Zero, Zero, ErrorDivisionByZero},
    {"ZeroWithStrayBitsAsDivisor", Operation::Divide, "81 00 00 00 00 00", "00 12 34 56 78 9A", Zero,
     ErrorDivisionByZero},
    {"ZeroDividend", Operation::Divide, "00 FF FF FF FF FF", "81 00 00 00 00 00", Zero},
    {"HalfMinusHalf", Operation::Subtract, "80 00 00 00 00 00", "80 00 00 00 00 00", Zero},
    {"FiveSixthsMinusAHalf", Operation::Subtract, "80 55 55 55 55 55", "80 00 00 00 00 00", "7F AA AA AA AA 2A"},
    {"FiveSixthsMinusAHalfMinusOneThird", Operation::Subtract, "7F AA AA AA AA 2A", "7F AB AA AA AA 2A",
     "58 00 00 00 00 80"},
    {"OnePlusOne", Operation::Add, "81 00 00 00 00 00", "81 00 00 00 00 00", "82 00 00 00 00 00"},
    {"OnePlusMinusOne", Operation::Add, "81 00 00 00 00 00", "81 00 00 00 00 80", Zero},
    {"TieTwoToTheMinus40RoundsOneUp", Operation::Add, "81 00 00 00 00 00", "59 00 00 00 00 00", "81 01 00 00 00 00"},
    {"TwoToTheMinus41IsDropped", Operation::Add, "81 00 00 00 00 00", "58 00 00 00 00 00", "81 00 00 00 00 00"},
    {"DroppedBelowOneAsWell", Operation::Subtract, "81 00 00 00 00 00", "58 FF FF FF FF 7F", "81 00 00 00 00 00"},
    {"TwoToTheMinus40BelowOne", Operation::Subtract, "81 00 00 00 00 00", "59 00 00 00 00 00", "80 FF FF FF FF 7F"},
    {"CarryToTwoToThe40BumpsTheExponent", Operation::Add, "81 FF FF FF FF 7F", "59 00 00 00 00 00",
     "82 00 00 00 00 00"},
    {"CarriedSumRoundsItsTieUp", Operation::Add, "81 01 00 00 00 00", "81 00 00 00 00 00", "82 01 00 00 00 00"},
    {"SumTooLarge", Operation::Add, "FF FF FF FF FF 7F", "FF FF FF FF FF 7F", Zero, ErrorOverflow},
    {"RoundingUpTooLarge", Operation::Add, "FF FF FF FF FF 7F", "D7 00 00 00 00 00", Zero, ErrorOverflow},
    {"DifferenceTooSmall", Operation::Subtract, "01 00 00 00 00 40", "01 00 00 00 00 00", Zero},
    {"DifferenceAtTheSmallestValue", Operation::Subtract, "02 00 00 00 00 40", "02 00 00 00 00 00",
     "01 00 00 00 00 00"},
    {"ZeroWithStrayBitsPlusX", Operation::Add, "00 FF FF FF FF FF", "7F AB AA AA AA 2A", "7F AB AA AA AA 2A"},
    {"XMinusZeroWithStrayBits", Operation::Subtract, "7F AB AA AA AA 2A", "00 01 00 00 00 80", "7F AB AA AA AA 2A"},
    {"ZeroMinusX", Operation::Subtract, Zero, "7F AB AA AA AA 2A", "7F AB AA AA AA AA"},
    {"TwoZerosWithStrayBits", Operation::Add, "00 01 02 03 04 85", "00 FF 00 FF 00 FF", Zero},
};

// WithErrorRecording already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class Real6BinaryExample : public WithErrorRecording, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(Real6BinaryExample, GivesTheseBytes)
{
    const BinaryCase& example = GetParam();
    const Real6 result = Apply(example.operation, RealFromHex(example.x), RealFromHex(example.y));
    // The left side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(HexOf(result), example.result);
    EXPECT_EQ(lastError.number, example.error);
    // The fixture's constructor cleared lastError, so the count covers this case alone: a failing
    // operation must call the hook exactly once, and a successful one not at all.
    EXPECT_EQ(lastError.count, example.error == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Examples, Real6BinaryExample, ::testing::ValuesIn(BinaryCases),
                         testing_support::NameOfCase<BinaryCase>);

// Starts from integers, so the rounding of each quotient feeds the next step. 5/6 minus 1/2 gives
// the significand AAAAAAAAAA, while 1/3 was rounded up to AAAAAAAAAB. The difference is one unit
// in the last place at exponent 7F, that is -2^-41, stored with exponent 58 hex (88 - 129 = -41).
TEST(Real6Example, RoundedStepsOfFiveSixthsMinusHalfMinusThirdLeaveMinus2ToThe41)
{
    const Real6 fiveSixths = RealDivide(RealFromInt32(5), RealFromInt32(6));
    const Real6 half = RealDivide(RealFromInt32(1), RealFromInt32(2));
    const Real6 third = RealDivide(RealFromInt32(1), RealFromInt32(3));
    EXPECT_EQ(HexOf(RealSubtract(RealSubtract(fiveSixths, half), third)), "58 00 00 00 00 80");
}

struct BytesCase {
    const char* name;
    const char* text;
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

// Works only for texts already in the form HexOf writes. A zero with stray bits does not belong
// here, since it comes back as six zero bytes.
class Real6BytesRoundTrip : public ::testing::TestWithParam<BytesCase> {};

TEST_P(Real6BytesRoundTrip, GivesTheSameBytes) { EXPECT_EQ(HexOf(RealFromHex(GetParam().text)), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Examples, Real6BytesRoundTrip,
                         ::testing::Values(BytesCase{"One", "81 00 00 00 00 00"},
                                           BytesCase{"MinusOne", "81 00 00 00 00 80"},
                                           BytesCase{"Ten", "84 00 00 00 00 20"},
                                           BytesCase{"OneThird", "7F AB AA AA AA 2A"},
                                           BytesCase{"MostNegative", "FF FF FF FF FF FF"},
                                           BytesCase{"SmallestPositive", "01 00 00 00 00 00"}),
                         testing_support::NameOfCase<BytesCase>);

TEST(Real6Example, ZeroIgnoresStrayBits)
{
    EXPECT_EQ(RealFromHex("00 FF FF FF FF FF"), Real6{});
    // Here the stray fields are set in the unpacked value itself, so this checks the packing side,
    // while the line before checks the unpacking side.
    EXPECT_EQ(HexOf(Real6{0x8000000001, 0, true}), "00 00 00 00 00 00");
}

// The exponent 0 alone must make a value zero, whatever significand and sign stand beside it. An
// operation that used those fields without testing the exponent first would fail here.
TEST(Real6Example, AnUnpackedZeroWithStrayFieldsCountsAsZero)
{
    const Real6 strayZero{0x9876543210, 0, true};
    const Real6 one = RealFromInt32(1);
    EXPECT_EQ(RealAdd(strayZero, strayZero), Real6{});
    EXPECT_EQ(RealSubtract(strayZero, strayZero), Real6{});
    EXPECT_EQ(RealAdd(one, strayZero), one);
    // The stray sign of the left operand must not reach the result: 0 - 1 is one with its sign
    // flipped.
    EXPECT_EQ(RealSubtract(strayZero, one), RealFromInt32(-1));
    EXPECT_EQ(RealDivide(strayZero, one), Real6{});
    EXPECT_EQ(RealCompare(strayZero, Real6{}), RealOrder::Equal);
    EXPECT_EQ(RealCompare(strayZero, one), RealOrder::Less);
    EXPECT_EQ(RealIntPart(strayZero), Real6{});
    EXPECT_EQ(RealFracPart(strayZero), Real6{});
    EXPECT_EQ(RealRound(strayZero), 0);
    EXPECT_EQ(RealToBytes(strayZero), Bytes{});
}

} // namespace
} // namespace real6::tests
