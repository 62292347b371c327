// SPDX-License-Identifier: MIT
// Every Real6 operation on any operands against the exact reference of the
// tests: the input is the six bytes of x, the six bytes of y and four bytes
// of an Int32 (missing bytes are 0). Results must agree bit for bit, errors
// by number, and each result must be in the unpacked form its bytes give.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <source_location>

#include "fuzz/internal/property_check.h"
#include "real6/real6.h"
#include "real6/tests/internal/exact_reference.h"

namespace fuzz {
namespace {

using real6::Bytes;
using real6::Real6;
namespace reference = real6::reference;

std::uint8_t raisedError = 0;

void RecordError(std::uint8_t errorNumber, std::source_location) { raisedError = errorNumber; }

// Runs one operation with the error record cleared first.
template <class Operation>
auto Raising(Operation operation)
{
    raisedError = 0;
    return operation();
}

reference::Outcome Observed(Real6 result)
{
    const reference::Outcome outcome{real6::RealToBytes(result), raisedError};
    Require(real6::RealFromBytes(outcome.bytes) == result, "a result is in the unpacked form of its bytes");
    return outcome;
}

void RequireAgreement(const reference::Outcome& got, const reference::Outcome& expected, const char* operation)
{
    Require(got == expected, operation);
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    static const real6::RealErrorHook installed = real6::SetRealErrorHook(RecordError);
    (void)installed;

    std::array<std::uint8_t, 16> input{};
    std::memcpy(input.data(), data, std::min(size, input.size()));
    Bytes xBytes, yBytes;
    std::memcpy(xBytes.data(), input.data(), 6);
    std::memcpy(yBytes.data(), input.data() + 6, 6);
    const auto n = static_cast<std::int32_t>(std::uint32_t{input[12]} | std::uint32_t{input[13]} << 8 |
                                             std::uint32_t{input[14]} << 16 | std::uint32_t{input[15]} << 24);
    const Real6 x = real6::RealFromBytes(xBytes);
    const Real6 y = real6::RealFromBytes(yBytes);

    RequireAgreement(Observed(Raising([&] { return real6::RealAdd(x, y); })), reference::Add(xBytes, yBytes),
                     "RealAdd agrees with the reference");
    RequireAgreement(Observed(Raising([&] { return real6::RealSubtract(x, y); })), reference::Subtract(xBytes, yBytes),
                     "RealSubtract agrees with the reference");
    RequireAgreement(Observed(Raising([&] { return real6::RealDivide(x, y); })), reference::Divide(xBytes, yBytes),
                     "RealDivide agrees with the reference");
    Require(real6::RealCompare(x, y) == reference::Compare(xBytes, yBytes), "RealCompare agrees with the reference");

    RequireAgreement(Observed(Raising([&] { return real6::RealIntPart(x); })), reference::IntPart(xBytes),
                     "RealIntPart agrees with the reference");
    RequireAgreement(Observed(Raising([&] { return real6::RealFracPart(x); })), reference::FracPart(xBytes),
                     "RealFracPart agrees with the reference");
    const std::int32_t rounded = Raising([&] { return real6::RealRound(x); });
    Require(reference::IntegerOutcome{rounded, raisedError} == reference::Round(xBytes),
            "RealRound agrees with the reference");
    RequireAgreement(Observed(Raising([&] { return real6::RealAdd(real6::RealIntPart(x), real6::RealFracPart(x)); })),
                     reference::Outcome{real6::RealToBytes(x), 0}, "the integer and fractional parts add up to x");

    RequireAgreement(Observed(Raising([&] { return real6::RealFromInt32(n); })), reference::FromInt32(n),
                     "RealFromInt32 agrees with the reference");
    return 0;
}
