// SPDX-License-Identifier: MIT
// Errors reach the hook with their number and the place of the call that failed.
#include <gtest/gtest.h>

#include <string_view>

#include "real6/tests/internal/error_recorder.h"
#include "real6/tests/internal/hex_bytes.h"

namespace real6::tests {
namespace {

// Provokes each run-time error through the public operations and compares what the recording hook
// left in lastError with the source location of the failing call. The operation must also give
// zero once the hook returns. The two suites at the end work without this fixture, because they
// change the installed hook themselves.
class Real6ErrorHook : public WithErrorRecording {
protected:
    static void ExpectReportedFrom(std::uint8_t number, std::source_location call)
    {
        // Exactly one report is expected, so a test with several failing calls clears lastError
        // between them.
        EXPECT_EQ(lastError.count, 1);
        EXPECT_EQ(lastError.number, number);
        EXPECT_STREQ(lastError.place.file_name(), call.file_name());
        EXPECT_EQ(lastError.place.line(), call.line());
    }
    // Exponent 255 with all 39 fraction bits set and the sign clear: doubling it already needs
    // exponent 256.
    const Real6 largest = RealFromHex("FF FF FF FF FF 7F");
};

// Each failing call shares its line with the location it is compared to.
TEST_F(Real6ErrorHook, DivisionByZeroReportsTheCallersPlace)
{
    // clang-format off
    const Real6 result = RealDivide(RealFromInt32(1), Real6{}); const auto call = std::source_location::current();
    // clang-format on
    ExpectReportedFrom(ErrorDivisionByZero, call);
    EXPECT_EQ(result, Real6{});
}

TEST_F(Real6ErrorHook, OverflowOfAddSubtractAndDivideReportsTheCallersPlace)
{
    // clang-format off
    const Real6 sum = RealAdd(largest, largest); const auto sumCall = std::source_location::current();
    // clang-format on
    ExpectReportedFrom(ErrorOverflow, sumCall);
    EXPECT_EQ(sum, Real6{});

    // Subtracting a negative number adds the magnitudes, so this overflows just as the sum above
    // does.
    Real6 negativeLargest = largest;
    negativeLargest.negative = true;
    lastError = RecordedError{};
    // clang-format off
    const Real6 difference = RealSubtract(largest, negativeLargest); const auto differenceCall = std::source_location::current();
    // clang-format on
    ExpectReportedFrom(ErrorOverflow, differenceCall);
    EXPECT_EQ(difference, Real6{});

    // The divisor has exponent 128 and no fraction bits, which is 1/2, so the quotient is twice
    // the largest value.
    lastError = RecordedError{};
    // clang-format off
    const Real6 quotient = RealDivide(largest, RealFromHex("80 00 00 00 00 00")); const auto quotientCall = std::source_location::current();
    // clang-format on
    ExpectReportedFrom(ErrorOverflow, quotientCall);
    EXPECT_EQ(quotient, Real6{});
}

TEST_F(Real6ErrorHook, RoundingOutsideInt32ReportsTheCallersPlace)
{
    // clang-format off
    const std::int32_t rounded = RealRound(largest); const auto call = std::source_location::current();
    // clang-format on
    ExpectReportedFrom(ErrorInvalidOperation, call);
    EXPECT_EQ(rounded, 0);
}

TEST_F(Real6ErrorHook, AnExplicitPlaceIsPassedOn)
{
    // Taken one line before the call: if the default argument were used instead, the line numbers
    // would differ.
    const auto place = std::source_location::current();
    RealDivide(RealFromInt32(7), Real6{}, place);
    ExpectReportedFrom(ErrorDivisionByZero, place);
}

TEST(Real6ErrorHookSetting, ReturnsTheHookSetBefore)
{
    const RealErrorHook original = SetRealErrorHook(RecordError);
    // This call both checks the returned hook and puts the original one back.
    EXPECT_EQ(SetRealErrorHook(original), RecordError);
}

TEST(Real6ErrorHookDeathTest, WithoutAHookAnErrorEndsTheProgram)
{
    // The threadsafe style runs the test binary afresh for the dying statement instead of only
    // forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The hook is cleared inside the statement, so only the child process loses it.
    EXPECT_DEATH(
        {
            SetRealErrorHook(nullptr);
            RealDivide(RealFromInt32(1), Real6{});
        },
        "error 200");
    // Exponent 0xA1 is 161, so the value is 2^32, the first power of two past RealRound's exponent
    // limit of 160.
    EXPECT_DEATH(
        {
            SetRealErrorHook(nullptr);
            RealRound(RealFromHex("A1 00 00 00 00 00"));
        },
        "error 207");
}

} // namespace
} // namespace real6::tests
