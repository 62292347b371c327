// SPDX-License-Identifier: MIT
// The library against the exact model: edge operands crossed with each other
// and with exponents a few steps apart, then seeded random operands.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "real6/tests/internal/error_recorder.h"
#include "real6/tests/internal/exact_reference.h"
#include "real6/tests/internal/hex_bytes.h"
#include "real6/tests/internal/operand_patterns.h"
#include "tests/support/case_names.h"

namespace real6::tests {
namespace {

#ifdef SANITIZED_BUILD
// Compares the library with the reference model, operand by operand, and reports the differences
// together when a test ends. Bytes are unpacked for the library and handed unchanged to the model;
// Observed then joins the library's result with the error in lastError. That variable is shared by
// all the operations, so it is cleared before a new group of calls is observed. Fixed edge
// operands come first, then sums built for single rounding edges, then random pairs.
constexpr int RandomPairs = 100000;
#else
constexpr int RandomPairs = 1000000;
#endif

// An error counts only with a zero result; any result must be in the unpacked
// form that its own bytes give back (a zero has every field 0).
reference::Outcome Observed(Real6 result)
{
    // The argument was computed before this body runs, so lastError already holds what that
    // operation raised, provided the caller cleared it beforehand.
    reference::Outcome outcome{RealToBytes(result), lastError.count == 0 ? std::uint8_t{0} : lastError.number};
    // Replaces any recorded error number, so a result in the wrong form shows up as a disagreement
    // of its own.
    if (!(RealFromBytes(outcome.bytes) == result)) outcome.error = 1;
    return outcome;
}

const char* NameOf(RealOrder order)
{
    switch (order) {
    case RealOrder::Less: return "less";
    case RealOrder::Equal: return "equal";
    case RealOrder::Greater: return "greater";
    }
    return "?";
}

// Collects disagreements and shows the first few in full.
class Disagreements {
public:
    // A null y marks an operation with one operand. The describe function is called only for a
    // mismatch, so agreeing cases cost no text.
    template <typename Outcome, typename Describe>
    void Check(const char* operation, const Bytes& x, const Bytes* y, const Outcome& got, const Outcome& expected,
               Describe describe)
    {
        if (got == expected) return;
        // Counting goes on after the twelfth mismatch, so the total stays right while the message
        // stays short.
        if (++count_ > 12) return;
        details_ << operation << '(' << HexOf(x);
        if (y != nullptr) details_ << ", " << HexOf(*y);
        details_ << ") gave " << describe(got) << ", expected " << describe(expected) << '\n';
    }
    // Runs when GoogleTest destroys the fixture, which still belongs to the running test, so the
    // failure is charged to that test.
    ~Disagreements() { EXPECT_EQ(count_, 0) << details_.str(); }

private:
    long count_ = 0;
    std::ostringstream details_;
};

class Real6AgainstExactModel : public WithErrorRecording {
protected:
    void CheckBinary(const Bytes& x, const Bytes& y)
    {
        const Real6 left = RealFromBytes(x);
        const Real6 right = RealFromBytes(y);
        const auto describe = [](const reference::Outcome& o) { return reference::Describe(o); };
        // Without these resets a division by zero would still be in lastError when the next sum is
        // observed, and would be reported as an error of that sum.
        lastError = RecordedError{};
        disagreements_.Check("add", x, &y, Observed(RealAdd(left, right)), reference::Add(x, y), describe);
        lastError = RecordedError{};
        disagreements_.Check("subtract", x, &y, Observed(RealSubtract(left, right)), reference::Subtract(x, y),
                             describe);
        lastError = RecordedError{};
        disagreements_.Check("divide", x, &y, Observed(RealDivide(left, right)), reference::Divide(x, y), describe);
        // A comparison gives an order and no bytes, so it bypasses Observed and is matched
        // directly.
        disagreements_.Check("compare", x, &y, RealCompare(left, right), reference::Compare(x, y), NameOf);
    }

    void CheckUnary(const Bytes& x)
    {
        const Real6 value = RealFromBytes(x);
        const auto describe = [](const reference::Outcome& o) { return reference::Describe(o); };
        lastError = RecordedError{};
        disagreements_.Check("int part", x, nullptr, Observed(RealIntPart(value)), reference::IntPart(x), describe);
        disagreements_.Check("frac part", x, nullptr, Observed(RealFracPart(value)), reference::FracPart(x), describe);
        lastError = RecordedError{};
        // Rounding gives an integer, which Observed cannot take, so the error is paired with the
        // value by hand.
        const std::int32_t rounded = RealRound(value);
        const reference::IntegerOutcome roundedOutcome{rounded,
                                                       lastError.count == 0 ? std::uint8_t{0} : lastError.number};
        disagreements_.Check("round", x, nullptr, roundedOutcome, reference::Round(x),
                             [](const reference::IntegerOutcome& o) { return reference::Describe(o); });
        // The two parts add up to the value again, without rounding.
        lastError = RecordedError{};
        // The expected bytes come from the unpacked value and not from x, because a zero with
        // stray bits adds up to six zero bytes. An error raised in either part or in the sum also
        // counts as a disagreement.
        disagreements_.Check("int part + frac part", x, nullptr,
                             Observed(RealAdd(RealIntPart(value), RealFracPart(value))),
                             reference::Outcome{RealToBytes(value), 0}, describe);
    }

private:
    Disagreements disagreements_;
};

// The full square of the list covers every pair in both orders, including each operand with itself
// and with the zeros.
TEST_F(Real6AgainstExactModel, EdgeOperandsCrossedWithEachOther)
{
    const std::vector<Bytes> operands = EdgeOperands();
    for (const Bytes& x : operands)
        for (const Bytes& y : operands) CheckBinary(x, y);
}

TEST_F(Real6AgainstExactModel, EdgeOperandsWithExponentsAFewStepsApart)
{
    // The steps gather around 8 and 40, where the lower operand's bits begin to fall below the
    // places a sum can keep, and where the operand as a whole drops out.
    constexpr int Steps[] = {0, 1, 2, 7, 8, 9, 38, 39, 40, 41, 42, 48};
    for (const Bytes& x : EdgeOperands()) {
        // Exponent 0 means zero, so there is no magnitude to step away from.
        if (x[0] == 0) continue;
        for (const int step : Steps)
            for (const int direction : {1, -1}) {
                const int exponent = x[0] + direction * step;
                if (exponent < 1 || exponent > 255) continue;
                for (const std::uint64_t significand : EdgeSignificands())
                    for (const bool negative : {false, true}) {
                        const Bytes y = BytesOf(negative, exponent, significand);
                        // Both orders are needed: they put the larger exponent once on the left
                        // and once on the right, and they change the sign of the difference.
                        CheckBinary(x, y);
                        CheckBinary(y, x);
                    }
            }
    }
}

TEST_F(Real6AgainstExactModel, IntegerAndFractionalPartAndRoundingAtEveryExponent)
{
    for (const Bytes& x : OperandsOfEveryExponent()) CheckUnary(x);
    for (const Bytes& x : ZerosWithStrayBits()) CheckUnary(x);
}

// Sums built to sit on the edges of the one rounding step; each case names
// the exponent its result must have, so that it keeps testing the edge it
// was built for.
struct EdgeSumCase {
    const char* name;
    Bytes x, y;
    int resultExponent;  // 0: zero
};

void PrintTo(const EdgeSumCase& c, std::ostream* os) { *os << c.name; }

// Differences are written as sums with a negative operand, since only RealAdd is called on these
// pairs directly.
std::vector<EdgeSumCase> SumsOnTheEdgesOfRounding()
{
    constexpr std::uint64_t One = std::uint64_t{1} << 39;
    constexpr std::uint64_t AllOnes = (std::uint64_t{1} << 40) - 1;
    // In the first case the second operand lies 40 exponents lower and is worth half a last place;
    // the tie turns 2^40 - 1 into 2^40, so the exponent becomes 130. At a gap of 8 the smaller
    // operand's lowest bit lands 8 places below the larger one's last bit, and at a gap of 9 one
    // place further. At the bottom, 2 * 2^39 - (2^39 + 1) = 2^39 - 1 needs one more shift left,
    // which takes exponent 1 to 0 and the result to zero.
    return {
        {"TieCarriesIntoTheNextBinade", BytesOf(false, 129, AllOnes), BytesOf(false, 89, One), 130},
        {"CutTurnsADifferenceShortOfATieIntoOne", BytesOf(false, 129, One + 1), BytesOf(true, 89, One + 1), 129},
        {"TieCarriedAtExponent255Overflows", BytesOf(true, 255, AllOnes), BytesOf(true, 215, One), 0},
        {"SumOf49BitsWithATieAtBit40", BytesOf(false, 129, AllOnes), BytesOf(false, 120, One), 130},
        {"SumOf49BitsWithATieAndItsLostLowestBitSet", BytesOf(false, 129, AllOnes), BytesOf(false, 121, One + 1), 130},
        {"SumOf49BitsShortOfATieWithItsLostLowestBitSet", BytesOf(false, 129, AllOnes), BytesOf(false, 120, One + 1023),
         130},
        {"Gap8KeepsEveryBitOfTheSmallerOperand", BytesOf(false, 129, One), BytesOf(true, 121, AllOnes), 128},
        {"Gap9CutsTheLowestBitOfTheSmallerOperand", BytesOf(false, 129, One), BytesOf(true, 120, AllOnes), 128},
        {"Gap9CutsAnOddSignificandInADifference", BytesOf(false, 129, One + 1), BytesOf(true, 120, One + 1), 128},
        {"Gap8KeepsTheLowestBitOfADifferenceShortOfATie", BytesOf(false, 129, One + 1), BytesOf(true, 121, One + 321),
         128},
        {"Gap9TurnsADifferenceShortOfATieIntoOne", BytesOf(false, 129, One + 1), BytesOf(true, 120, One + 385), 128},
        {"Gap40KeepsTheLeadingBitOnly", BytesOf(true, 170, One), BytesOf(false, 130, AllOnes), 169},
        {"Gap41DropsTheSmallerOperand", BytesOf(true, 171, One), BytesOf(false, 130, AllOnes), 171},
        {"NormalisationEndsAtExponent0", BytesOf(false, 2, One), BytesOf(true, 1, One + 1), 0},
        {"NormalisationEndsAtExponent1", BytesOf(false, 2, One + 1), BytesOf(true, 1, One + 1), 1},
        {"DifferenceOfEqualExponentsReachesExponent0", BytesOf(false, 1, AllOnes), BytesOf(true, 1, One), 0},
    };
}

class Real6SumOnTheEdgeOfRounding : public Real6AgainstExactModel, public ::testing::WithParamInterface<EdgeSumCase> {};

TEST_P(Real6SumOnTheEdgeOfRounding, AgreesWithTheExactModel)
{
    const EdgeSumCase& c = GetParam();
    // No reset is needed here: the fixture is new for each case and this is its first operation.
    const reference::Outcome got = Observed(RealAdd(RealFromBytes(c.x), RealFromBytes(c.y)));
    EXPECT_EQ(reference::Describe(got), reference::Describe(reference::Add(c.x, c.y)));
    // An overflow also expects 0 here, because its bytes are all zero; the line before tells it
    // apart from a true zero by the error.
    EXPECT_EQ(got.bytes[0], c.resultExponent);
    CheckBinary(c.x, c.y);
    CheckBinary(c.y, c.x);
}

INSTANTIATE_TEST_SUITE_P(Edges, Real6SumOnTheEdgeOfRounding, ::testing::ValuesIn(SumsOnTheEdgesOfRounding()),
                         testing_support::NameOfCase<EdgeSumCase>);

TEST_F(Real6AgainstExactModel, SeededRandomOperands)
{
    // A fixed seed repeats the same operands in each run, so a reported disagreement can be
    // reproduced.
    RandomOperands random(0x5eed6b17e5ULL);
    for (int i = 0; i < RandomPairs; ++i) {
        const Bytes x = random.Next();
        // Drawn near x because exponents chosen independently would often lie too far apart for
        // both operands to affect a sum.
        const Bytes y = random.NextNear(x);
        CheckBinary(x, y);
        if (i % 8 == 0) CheckUnary(x);
    }
}

} // namespace
} // namespace real6::tests
