// From Int32, integer and fractional part, rounding to Int32.
#include <gtest/gtest.h>

#include <limits>

#include "real6/tests/error_recorder.h"
#include "real6/tests/exact_reference.h"
#include "real6/tests/hex_bytes.h"

namespace real6::tests {
namespace {

struct FromInt32Case {
    std::int32_t n;
    const char* bytes;
};

const FromInt32Case FromInt32Cases[] = {
    {0, "00 00 00 00 00 00"},
    {1, "81 00 00 00 00 00"},
    {-1, "81 00 00 00 00 80"},
    {10, "84 00 00 00 00 20"},
    {3, "82 00 00 00 00 40"},
    {std::numeric_limits<std::int32_t>::max(), "9F 00 FE FF FF 7F"},
    {std::numeric_limits<std::int32_t>::min(), "A0 00 00 00 00 80"},
    {std::numeric_limits<std::int32_t>::min() + 1, "9F 00 FE FF FF FF"},
};

TEST(Real6FromInt32, GivesTheseBytes)
{
    for (const FromInt32Case& example : FromInt32Cases)
        EXPECT_EQ(HexOf(RealFromInt32(example.n)), example.bytes) << example.n;
}

TEST(Real6FromInt32, IsExactAcrossInt32AndRoundsBackToItself)
{
    const auto check = [](std::int32_t n) {
        const Real6 value = RealFromInt32(n);
        const reference::Outcome expected = reference::FromInt32(n);
        ASSERT_TRUE(RealToBytes(value) == expected.bytes)
            << n << " gave " << HexOf(value) << ", expected " << reference::Describe(expected);
        ASSERT_EQ(RealRound(value), n);
        ASSERT_TRUE(RealIntPart(value) == value) << n;
    };
    for (std::int32_t n = -70000; n <= 70000; ++n) check(n);
    for (std::int64_t n = std::numeric_limits<std::int32_t>::min(); n <= std::numeric_limits<std::int32_t>::max();
         n += 65521)
        check(static_cast<std::int32_t>(n));
    for (int bit = 0; bit < 31; ++bit) {
        const std::int32_t power = std::int32_t{1} << bit;
        for (const std::int32_t n : {power, power - 1, power + 1, -power, 1 - power, -power - 1}) check(n);
    }
    check(std::numeric_limits<std::int32_t>::max());
    check(std::numeric_limits<std::int32_t>::min());
}

struct RoundCase {
    const char* what;
    const char* x;
    std::int32_t rounded;
    std::uint8_t error = 0;
};

const RoundCase RoundCases[] = {
    {"2.5", "82 00 00 00 00 20", 3},
    {"-2.5", "82 00 00 00 00 A0", -3},
    {"1.5", "81 00 00 00 00 40", 2},
    {"0.5", "80 00 00 00 00 00", 1},
    {"-0.5", "80 00 00 00 00 80", -1},
    {"just below 0.5", "7F FF FF FF FF 7F", 0},
    {"just below -0.5", "7F FF FF FF FF FF", 0},
    {"zero with stray bits", "00 FF FF FF FF FF", 0},
    {"2^31 - 1", "9F 00 FE FF FF 7F", 2147483647},
    {"2^31 - 0.5", "9F 00 FF FF FF 7F", 0, ErrorInvalidOperation},
    {"2^31", "A0 00 00 00 00 00", 0, ErrorInvalidOperation},
    {"-2^31", "A0 00 00 00 00 80", std::numeric_limits<std::int32_t>::min()},
    {"-2^31 + 0.5", "9F 00 FF FF FF FF", std::numeric_limits<std::int32_t>::min()},
    {"-2^31 - 0.5", "A0 80 00 00 00 80", 0, ErrorInvalidOperation},
    {"2^32 - 0.5", "A0 80 FF FF FF 7F", 0, ErrorInvalidOperation},
    {"2^32", "A1 00 00 00 00 00", 0, ErrorInvalidOperation},
    {"largest", "FF FF FF FF FF FF", 0, ErrorInvalidOperation},
};

class Real6RoundExample : public WithErrorRecording, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(Real6RoundExample, GivesThisInteger)
{
    const RoundCase& example = GetParam();
    EXPECT_EQ(RealRound(RealFromHex(example.x)), example.rounded) << example.what;
    EXPECT_EQ(lastError.number, example.error) << example.what;
}

INSTANTIATE_TEST_SUITE_P(Examples, Real6RoundExample, ::testing::ValuesIn(RoundCases));

struct PartsCase {
    const char* x;
    const char* intPart;
    const char* fracPart;
};

const PartsCase PartsCases[] = {
    {"82 00 00 00 00 60", "82 00 00 00 00 40", "80 00 00 00 00 00"},  // 7/2
    {"82 00 00 00 00 A0", "82 00 00 00 00 80", "80 00 00 00 00 80"},  // -5/2
    {"7F AB AA AA AA 2A", "00 00 00 00 00 00", "7F AB AA AA AA 2A"},  // 1/3
    {"81 01 00 00 00 00", "81 00 00 00 00 00", "5A 00 00 00 00 00"},  // 1 + 2^-39
    {"A7 FF FF FF FF 7F", "A7 FE FF FF FF 7F", "80 00 00 00 00 00"},  // 2^39 - 1/2
    {"A8 01 00 00 00 80", "A8 01 00 00 00 80", "00 00 00 00 00 00"},  // beyond 2^39: all integral
    {"00 12 34 56 78 9A", "00 00 00 00 00 00", "00 00 00 00 00 00"},  // zero with stray bits
};

TEST(Real6Parts, GiveTheseBytes)
{
    for (const PartsCase& example : PartsCases) {
        EXPECT_EQ(HexOf(RealIntPart(RealFromHex(example.x))), example.intPart) << example.x;
        EXPECT_EQ(HexOf(RealFracPart(RealFromHex(example.x))), example.fracPart) << example.x;
    }
}

} // namespace
} // namespace real6::tests
