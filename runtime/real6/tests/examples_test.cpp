// Known results, byte for byte, of the arithmetic that unitfrac's cuts rely on.
#include <gtest/gtest.h>

#include "real6/tests/error_recorder.h"
#include "real6/tests/hex_bytes.h"

namespace real6::tests {
namespace {

enum class Operation { Add, Subtract, Divide };

struct BinaryCase {
    const char* what;
    Operation operation;
    const char* x;
    const char* y;
    const char* result;
    std::uint8_t error = 0;
};

Real6 Apply(Operation operation, Real6 x, Real6 y)
{
    switch (operation) {
    case Operation::Add: return RealAdd(x, y);
    case Operation::Subtract: return RealSubtract(x, y);
    case Operation::Divide: return RealDivide(x, y);
    }
    return Real6{};
}

constexpr const char* Zero = "00 00 00 00 00 00";

const BinaryCase BinaryCases[] = {
    {"one third", Operation::Divide, "81 00 00 00 00 00", "82 00 00 00 00 40", "7F AB AA AA AA 2A"},
    {"five sixths", Operation::Divide, "83 00 00 00 00 20", "83 00 00 00 00 40", "80 55 55 55 55 55"},
    {"two thirds", Operation::Divide, "82 00 00 00 00 00", "82 00 00 00 00 40", "80 AB AA AA AA 2A"},
    {"negative quotient", Operation::Divide, "81 00 00 00 00 80", "82 00 00 00 00 40", "7F AB AA AA AA AA"},
    {"ten over ten", Operation::Divide, "84 00 00 00 00 20", "84 00 00 00 00 20", "81 00 00 00 00 00"},
    {"quotient below the smallest value", Operation::Divide, "01 00 00 00 00 00", "82 00 00 00 00 00", Zero},
    {"quotient at the smallest value", Operation::Divide, "02 00 00 00 00 00", "82 00 00 00 00 00",
     "01 00 00 00 00 00"},
    {"quotient too large", Operation::Divide, "FF FF FF FF FF 7F", "80 00 00 00 00 00", Zero, ErrorOverflow},
    {"division by zero", Operation::Divide, "81 00 00 00 00 00", Zero, Zero, ErrorDivisionByZero},
    {"zero by zero", Operation::Divide, Zero, Zero, Zero, ErrorDivisionByZero},
    {"zero with stray bits as divisor", Operation::Divide, "81 00 00 00 00 00", "00 12 34 56 78 9A", Zero,
     ErrorDivisionByZero},
    {"zero dividend", Operation::Divide, "00 FF FF FF FF FF", "81 00 00 00 00 00", Zero},
    {"half minus half", Operation::Subtract, "80 00 00 00 00 00", "80 00 00 00 00 00", Zero},
    {"five sixths minus a half", Operation::Subtract, "80 55 55 55 55 55", "80 00 00 00 00 00", "7F AA AA AA AA 2A"},
    {"that minus one third", Operation::Subtract, "7F AA AA AA AA 2A", "7F AB AA AA AA 2A", "58 00 00 00 00 80"},
    {"one plus one", Operation::Add, "81 00 00 00 00 00", "81 00 00 00 00 00", "82 00 00 00 00 00"},
    {"one plus minus one", Operation::Add, "81 00 00 00 00 00", "81 00 00 00 00 80", Zero},
    {"tie 2^-40 rounds one up", Operation::Add, "81 00 00 00 00 00", "59 00 00 00 00 00", "81 01 00 00 00 00"},
    {"2^-41 is dropped", Operation::Add, "81 00 00 00 00 00", "58 00 00 00 00 00", "81 00 00 00 00 00"},
    {"dropped below one as well", Operation::Subtract, "81 00 00 00 00 00", "58 FF FF FF FF 7F", "81 00 00 00 00 00"},
    {"2^-40 below one", Operation::Subtract, "81 00 00 00 00 00", "59 00 00 00 00 00", "80 FF FF FF FF 7F"},
    {"carry to 2^40 bumps the exponent", Operation::Add, "81 FF FF FF FF 7F", "59 00 00 00 00 00", "82 00 00 00 00 00"},
    {"carried sum rounds its tie up", Operation::Add, "81 01 00 00 00 00", "81 00 00 00 00 00", "82 01 00 00 00 00"},
    {"sum too large", Operation::Add, "FF FF FF FF FF 7F", "FF FF FF FF FF 7F", Zero, ErrorOverflow},
    {"rounding up too large", Operation::Add, "FF FF FF FF FF 7F", "D7 00 00 00 00 00", Zero, ErrorOverflow},
    {"difference too small", Operation::Subtract, "01 00 00 00 00 40", "01 00 00 00 00 00", Zero},
    {"difference at the smallest value", Operation::Subtract, "02 00 00 00 00 40", "02 00 00 00 00 00",
     "01 00 00 00 00 00"},
    {"zero with stray bits plus x", Operation::Add, "00 FF FF FF FF FF", "7F AB AA AA AA 2A", "7F AB AA AA AA 2A"},
    {"x minus zero with stray bits", Operation::Subtract, "7F AB AA AA AA 2A", "00 01 00 00 00 80",
     "7F AB AA AA AA 2A"},
    {"zero minus x", Operation::Subtract, Zero, "7F AB AA AA AA 2A", "7F AB AA AA AA AA"},
    {"two zeros with stray bits", Operation::Add, "00 01 02 03 04 85", "00 FF 00 FF 00 FF", Zero},
};

class Real6BinaryExample : public WithErrorRecording, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(Real6BinaryExample, GivesTheseBytes)
{
    const BinaryCase& example = GetParam();
    const Real6 result = Apply(example.operation, RealFromHex(example.x), RealFromHex(example.y));
    EXPECT_EQ(HexOf(result), example.result);
    EXPECT_EQ(lastError.number, example.error);
    EXPECT_EQ(lastError.count, example.error == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Examples, Real6BinaryExample, ::testing::ValuesIn(BinaryCases));

TEST(Real6Example, RoundedStepsOfFiveSixthsMinusHalfMinusThirdLeaveMinus2ToThe41)
{
    const Real6 fiveSixths = RealDivide(RealFromInt32(5), RealFromInt32(6));
    const Real6 half = RealDivide(RealFromInt32(1), RealFromInt32(2));
    const Real6 third = RealDivide(RealFromInt32(1), RealFromInt32(3));
    EXPECT_EQ(HexOf(RealSubtract(RealSubtract(fiveSixths, half), third)), "58 00 00 00 00 80");
}

TEST(Real6Example, BytesRoundTripAndZeroIgnoresStrayBits)
{
    for (const char* text : {"81 00 00 00 00 00", "81 00 00 00 00 80", "84 00 00 00 00 20", "7F AB AA AA AA 2A",
                             "FF FF FF FF FF FF", "01 00 00 00 00 00"})
        EXPECT_EQ(HexOf(RealFromHex(text)), text);
    EXPECT_EQ(RealFromHex("00 FF FF FF FF FF"), Real6{});
    EXPECT_EQ(HexOf(Real6{0x8000000001, 0, true}), "00 00 00 00 00 00");
}

TEST(Real6Example, AnUnpackedZeroWithStrayFieldsCountsAsZero)
{
    const Real6 strayZero{0x9876543210, 0, true};
    const Real6 one = RealFromInt32(1);
    EXPECT_EQ(RealAdd(strayZero, strayZero), Real6{});
    EXPECT_EQ(RealSubtract(strayZero, strayZero), Real6{});
    EXPECT_EQ(RealAdd(one, strayZero), one);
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
