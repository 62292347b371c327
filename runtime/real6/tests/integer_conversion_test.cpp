// SPDX-License-Identifier: MIT
// From Int32, integer and fractional part, rounding to Int32.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "real6/tests/internal/error_recorder.h"
#include "real6/tests/internal/exact_reference.h"
#include "real6/tests/internal/hex_bytes.h"
#include "tests/support/case_names.h"

namespace real6::tests {
namespace {

// Checks the conversion from Int32 to the six-byte real, the split into integer and fractional
// part, and the rounding back to Int32. Tables give exact bytes or integers for chosen values, and
// one sweep compares many integers with the reference model and rounds each back to itself. Only
// the rounding table runs with the error recorder, because some of its rows expect an error.
struct FromInt32Case {
    const char* name;
    std::int32_t n;
    const char* bytes;
};

void PrintTo(const FromInt32Case& c, std::ostream* os) { *os << c.name; }

// The exponent is 129 plus the position of the highest set bit. For 2^31 - 1 that is 129 + 30 =
// 159, or 9F, and shifting the number left by 9 gives the significand FFFFFFFE00. The smallest
// Int32 has magnitude 2^31, a single bit, so it takes exponent A0 and a zero fraction.
const FromInt32Case FromInt32Cases[] = {
    {"Zero", 0, "00 00 00 00 00 00"},
    {"One", 1, "81 00 00 00 00 00"},
    {"MinusOne", -1, "81 00 00 00 00 80"},
    {"Ten", 10, "84 00 00 00 00 20"},
    {"Three", 3, "82 00 00 00 00 40"},
    {"LargestInt32", std::numeric_limits<std::int32_t>::max(), "9F 00 FE FF FF 7F"},
    {"SmallestInt32", std::numeric_limits<std::int32_t>::min(), "A0 00 00 00 00 80"},
    {"SmallestInt32PlusOne", std::numeric_limits<std::int32_t>::min() + 1, "9F 00 FE FF FF FF"},
};

class Real6FromInt32Example : public ::testing::TestWithParam<FromInt32Case> {};

TEST_P(Real6FromInt32Example, GivesTheseBytes)
{
    EXPECT_EQ(HexOf(RealFromInt32(GetParam().n)), GetParam().bytes) << GetParam().n;
}

INSTANTIATE_TEST_SUITE_P(Examples, Real6FromInt32Example, ::testing::ValuesIn(FromInt32Cases),
                         testing_support::NameOfCase<FromInt32Case>);

TEST(Real6FromInt32, IsExactAcrossInt32AndRoundsBackToItself)
{
    // A failed ASSERT leaves only this lambda, so the loops below go on with the remaining values.
    const auto check = [](std::int32_t n) {
        const Real6 value = RealFromInt32(n);
        const reference::Outcome expected = reference::FromInt32(n);
        ASSERT_TRUE(RealToBytes(value) == expected.bytes)
            << n << " gave " << HexOf(value) << ", expected " << reference::Describe(expected);
        ASSERT_EQ(RealRound(value), n);
        ASSERT_TRUE(RealIntPart(value) == value) << n;
    };
    for (std::int32_t n = -70000; n <= 70000; ++n) check(n);
    // The counter is 64 bits wide because the last step goes beyond the largest Int32, which would
    // overflow a 32-bit counter. The step is odd, so the low bits change from one value to the
    // next.
    for (std::int64_t n = std::numeric_limits<std::int32_t>::min(); n <= std::numeric_limits<std::int32_t>::max();
         n += 65521)
        check(static_cast<std::int32_t>(n));
    // Stops at bit 30, the highest power of two that fits; its neighbours and their negatives fit
    // as well.
    for (int bit = 0; bit < 31; ++bit) {
        const std::int32_t power = std::int32_t{1} << bit;
        for (const std::int32_t n : {power, power - 1, power + 1, -power, 1 - power, -power - 1}) check(n);
    }
    // The stride above ends 224 short of the maximum, so the maximum is checked on its own.
    check(std::numeric_limits<std::int32_t>::max());
    check(std::numeric_limits<std::int32_t>::min());
}

struct RoundCase {
    const char* name;
    const char* x;
    std::int32_t rounded;
    std::uint8_t error = 0;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range is tested after rounding,
// which makes its ends differ: 2^31 - 1/2 rounds to 2^31 and is an error, while -2^31 + 1/2 rounds
// to -2^31, which still fits. A failing row expects 0 together with the error number.
const RoundCase RoundCases[] = {
    {"TwoAndAHalf", "82 00 00 00 00 20", 3},
    {"MinusTwoAndAHalf", "82 00 00 00 00 A0", -3},
    {"OneAndAHalf", "81 00 00 00 00 40", 2},
    {"Half", "80 00 00 00 00 00", 1},
    {"MinusHalf", "80 00 00 00 00 80", -1},
    {"JustBelowHalf", "7F FF FF FF FF 7F", 0},
    {"JustShortOfMinusHalf", "7F FF FF FF FF FF", 0},
    {"ZeroWithStrayBits", "00 FF FF FF FF FF", 0},
    {"TwoToThe31MinusOne", "9F 00 FE FF FF 7F", 2147483647},
    {"TwoToThe31MinusAHalf", "9F 00 FF FF FF 7F", 0, ErrorInvalidOperation},
    {"TwoToThe31", "A0 00 00 00 00 00", 0, ErrorInvalidOperation},
    {"MinusTwoToThe31", "A0 00 00 00 00 80", std::numeric_limits<std::int32_t>::min()},
    {"MinusTwoToThe31PlusAHalf", "9F 00 FF FF FF FF", std::numeric_limits<std::int32_t>::min()},
    {"MinusTwoToThe31MinusAHalf", "A0 80 00 00 00 80", 0, ErrorInvalidOperation},
    {"TwoToThe32MinusAHalf", "A0 80 FF FF FF 7F", 0, ErrorInvalidOperation},
    {"TwoToThe32", "A1 00 00 00 00 00", 0, ErrorInvalidOperation},
    {"Largest", "FF FF FF FF FF FF", 0, ErrorInvalidOperation},
};

class Real6RoundExample : public WithErrorRecording, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(Real6RoundExample, GivesThisInteger)
{
    const RoundCase& example = GetParam();
    EXPECT_EQ(RealRound(RealFromHex(example.x)), example.rounded) << example.name;
    // lastError was cleared when the fixture was built, so a row without an error expects the
    // number to be still 0.
    EXPECT_EQ(lastError.number, example.error) << example.name;
}

INSTANTIATE_TEST_SUITE_P(Examples, Real6RoundExample, ::testing::ValuesIn(RoundCases),
                         testing_support::NameOfCase<RoundCase>);

struct PartsCase {
    const char* name;
    const char* x;
    const char* intPart;
    const char* fracPart;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

// The integer part cuts towards zero and the fraction keeps the sign, so -2.5 splits into -2 and
// -0.5. At exponent A7 the last place is worth 1/2, so a fraction is still possible; from A8 on it
// is worth at least 1, and the whole value is integral. An empty part is six zero bytes, even for
// a negative value.
const PartsCase PartsCases[] = {
    {"SevenHalves", "82 00 00 00 00 60", "82 00 00 00 00 40", "80 00 00 00 00 00"},
    {"MinusFiveHalves", "82 00 00 00 00 A0", "82 00 00 00 00 80", "80 00 00 00 00 80"},
    {"OneThird", "7F AB AA AA AA 2A", "00 00 00 00 00 00", "7F AB AA AA AA 2A"},
    {"OnePlusTwoToTheMinus39", "81 01 00 00 00 00", "81 00 00 00 00 00", "5A 00 00 00 00 00"},
    {"TwoToThe39MinusAHalf", "A7 FF FF FF FF 7F", "A7 FE FF FF FF 7F", "80 00 00 00 00 00"},
    {"BeyondTwoToThe39AllIntegral", "A8 01 00 00 00 80", "A8 01 00 00 00 80", "00 00 00 00 00 00"},
    {"ZeroWithStrayBits", "00 12 34 56 78 9A", "00 00 00 00 00 00", "00 00 00 00 00 00"},
};

class Real6PartsExample : public ::testing::TestWithParam<PartsCase> {};

TEST_P(Real6PartsExample, GiveTheseBytes)
{
    const PartsCase& example = GetParam();
    EXPECT_EQ(HexOf(RealIntPart(RealFromHex(example.x))), example.intPart) << example.x;
    // Converted afresh from the text, so the fractional part does not depend on the call for the
    // integer part.
    EXPECT_EQ(HexOf(RealFracPart(RealFromHex(example.x))), example.fracPart) << example.x;
}

INSTANTIATE_TEST_SUITE_P(Examples, Real6PartsExample, ::testing::ValuesIn(PartsCases),
                         testing_support::NameOfCase<PartsCase>);

} // namespace
} // namespace real6::tests
