// SPDX-License-Identifier: MIT
// The edge operands and the seeded random ones.
#include "real6/tests/internal/operand_patterns.h"

#include <algorithm>
#include <cstddef>

namespace real6::tests {
namespace {

// Builds six-byte operands from a sign, an exponent and a 40-bit significand. The fixed lists
// cross edge significands with exponents, and the random source draws from the same zeros and edge
// exponents among wider values. Every nonzero operand is packed by BytesOf. All random choices
// take numbers from one engine, so adding, dropping or reordering a draw changes every later
// operand of a given seed.
constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }
constexpr std::uint64_t One = Bit(39);
constexpr std::uint64_t Limit = Bit(40);

constexpr int EdgeExponents[] = {1, 2, 128, 129, 254, 255};

} // namespace

// Subtracting One drops the implied leading 1, and the remaining 39 bits go low byte first into
// bytes 1 to 5, leaving the top bit of byte 5 for the sign. One + Bit(38) gives 0x40 in byte 5, or
// 0xC0 when negative. A significand of 2^40 or more would spill into the sign bit.
Bytes BytesOf(bool negative, int exponent, std::uint64_t significand)
{
    Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(exponent);
    const std::uint64_t fraction = significand - One;
    for (std::size_t i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (negative) bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80u);
    return bytes;
}

const std::vector<std::uint64_t>& EdgeSignificands()
{
    static const std::vector<std::uint64_t> significands = {
        One,           One + 1,          One + 2,          One + Bit(7),      One + Bit(8),
        One + Bit(31), One + Bit(32),    One + Bit(38),    One + Bit(7) + 1,  One + 0x7F,
        One + 0x180,   One + Bit(8) - 1, One + Bit(9) - 1, One + Bit(33) - 1, Limit - 1,
        Limit - 2,     Limit - Bit(8),   Limit - Bit(9),   Limit - Bit(32),   Limit - Bit(38),
        0xAAAAAAAAAA,  0xAAAAAAAAAB,     0xD555555555,     0xC000000000,      0xFFFFFFFF80,
    };
    return significands;
}

std::vector<Bytes> ZerosWithStrayBits()
{
    return {Bytes{}, Bytes{0, 0, 0, 0, 0, 0x80}, Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
            Bytes{0, 0x01, 0x00, 0x00, 0x00, 0x40}, Bytes{0, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}};
}

std::vector<Bytes> EdgeOperands()
{
    std::vector<Bytes> operands = ZerosWithStrayBits();
    for (const int exponent : EdgeExponents)
        for (const std::uint64_t significand : EdgeSignificands())
            for (const bool negative : {false, true}) operands.push_back(BytesOf(negative, exponent, significand));
    return operands;
}

std::vector<Bytes> OperandsOfEveryExponent()
{
    std::vector<Bytes> operands;
    for (int exponent = 1; exponent <= 255; ++exponent)
        for (const std::uint64_t significand : EdgeSignificands())
            for (const bool negative : {false, true}) operands.push_back(BytesOf(negative, exponent, significand));
    return operands;
}

Bytes RandomOperands::Next()
{
    switch (Below(16)) {
    // The bounds 5 here and 6 below are the lengths of the two lists and must change with them.
    case 0: return ZerosWithStrayBits()[static_cast<std::size_t>(Below(5))];
    case 1: return WithExponent(EdgeExponents[static_cast<std::size_t>(Below(6))]);
    default: return WithExponent(static_cast<int>(1 + Below(255)));
    }
}

Bytes RandomOperands::NextNear(const Bytes& near)
{
    // A zero has no exponent to stay close to; otherwise one draw in four ignores near altogether.
    if (near[0] == 0 || Below(4) == 0) return Next();
    // The offset runs from -42 to 42. Near exponent 250 a draw of 84 gives 292, which the clamp
    // brings to 255; at the low end it keeps the exponent off 0, which would mean zero.
    const int exponent = near[0] + static_cast<int>(Below(85)) - 42;
    return WithExponent(std::clamp(exponent, 1, 255));
}

Bytes RandomOperands::WithExponent(int exponent)
{
    std::uint64_t fraction = 0;
    switch (Below(4)) {
    case 0: {  // a run of ones somewhere in the fraction
        const auto low = static_cast<int>(Below(39));
        const auto high = low + static_cast<int>(Below(static_cast<std::uint64_t>(40 - low)));
        // Sets bits low to high - 1: low 4 and high 8 give 0xF0. Equal values give an empty run,
        // and high never exceeds 39, so the run stays inside the fraction.
        fraction = (Bit(high) - 1) & ~(Bit(low) - 1);
        break;
    }
    // A bit survives three ANDs one time in eight; the ORs below set it seven times in eight.
    case 1: fraction = engine_() & engine_() & engine_(); break;  // sparse
    case 2: fraction = engine_() | engine_() | engine_(); break;  // dense
    default: fraction = engine_(); break;
    }
    // The mask and the forced leading 1 keep any draw within the range BytesOf needs.
    return BytesOf(Below(2) == 1, exponent, One | (fraction & (One - 1)));
}

} // namespace real6::tests
