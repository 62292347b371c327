// SPDX-License-Identifier: MIT
// Real6: the six-byte binary floating-point number, 40-bit significand,
// exponent bias 129, computed in software with every result fixed bit for bit.
//
// Errors (200 division by zero, 205 overflow, 207 rounding outside Int32) go
// to the error hook with the caller's place in the source; the program wires
// the hook to the run-time error report, a test can watch it instead. When
// the hook returns, the operation gives zero. With no hook set (or nullptr),
// an error writes a line to stderr and aborts: nothing carries on unnoticed.
#pragma once

#include <array>
#include <cstdint>
#include <source_location>

namespace real6 {

// The unpacked form: zero is all fields 0; otherwise 2^39 <= significand < 2^40
// (the leading 1 included) and the value is +-significand * 2^(exponent - 168).
struct Real6 {
    std::uint64_t significand = 0;
    std::uint8_t exponent = 0;
    bool negative = false;
    friend bool operator==(const Real6&, const Real6&) = default;
};

enum class RealOrder { Less, Equal, Greater };

using Bytes = std::array<std::uint8_t, 6>;  // byte 0 the exponent, byte 5 sign and top fraction bits

Real6 RealFromBytes(const Bytes& bytes);
Bytes RealToBytes(Real6 x);

Real6 RealFromInt32(std::int32_t n);
Real6 RealAdd(Real6 x, Real6 y, std::source_location place = std::source_location::current());
Real6 RealSubtract(Real6 x, Real6 y, std::source_location place = std::source_location::current());
Real6 RealDivide(Real6 x, Real6 y, std::source_location place = std::source_location::current());
RealOrder RealCompare(Real6 x, Real6 y);
Real6 RealIntPart(Real6 x);
Real6 RealFracPart(Real6 x);
std::int32_t RealRound(Real6 x, std::source_location place = std::source_location::current());

enum : std::uint8_t { ErrorDivisionByZero = 200, ErrorOverflow = 205, ErrorInvalidOperation = 207 };
using RealErrorHook = void (*)(std::uint8_t errorNumber, std::source_location place);
// Returns the hook that was set before.
RealErrorHook SetRealErrorHook(RealErrorHook hook);

} // namespace real6

// The operations on unitfrac's hot path are defined inline, in one header
// each; only their error path lives in the library.
#include "real6/real6_detail/add.h"
#include "real6/real6_detail/compare.h"
#include "real6/real6_detail/divide.h"
