// SPDX-License-Identifier: MIT
// A slow, plain model of the six-byte real, kept apart from the library: it
// reads the bytes as exact numbers (sign, significand and exponent, in
// integers, so that it holds alike on every target), applies the rounding
// rules to those exact values and writes the bytes back.
#pragma once

#include <cstdint>
#include <string>

#include "real6/real6.h"

namespace real6::reference {

struct Outcome {
    Bytes bytes{};              // all zero when an error was raised
    std::uint8_t error = 0;     // 0, or the run-time error number (1 in tests: not in unpacked form)
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct IntegerOutcome {
    std::int32_t value = 0;
    std::uint8_t error = 0;
    friend bool operator==(const IntegerOutcome&, const IntegerOutcome&) = default;
};

std::string Describe(const Outcome& outcome);
std::string Describe(const IntegerOutcome& outcome);

Outcome FromInt32(std::int32_t n);
Outcome Add(const Bytes& x, const Bytes& y);
Outcome Subtract(const Bytes& x, const Bytes& y);
Outcome Divide(const Bytes& x, const Bytes& y);
RealOrder Compare(const Bytes& x, const Bytes& y);
Outcome IntPart(const Bytes& x);
Outcome FracPart(const Bytes& x);
IntegerOutcome Round(const Bytes& x);

} // namespace real6::reference
