// SPDX-License-Identifier: MIT
// Addition: the operand with the smaller exponent keeps its bits down to a
// guard byte below the other's last bit (there is no sticky bit), and the two
// are then added exactly and rounded once.
//
// Why one exact sum and one rounding give the same bits as working on 48-bit
// values (significand and guard byte, the smaller one shifted into line):
// - Shifting a guard-byte-extended significand right by the exponent gap and
//   losing what falls out cuts the value, toward zero, to a multiple of the
//   unit u = 2^(e_larger - 176): its lowest gap - 8 bits are cleared. The
//   larger operand is a multiple of u already, so the 48-bit sum or
//   difference is the exact sum of the two cut values, counted in u.
// - Without a carry that sum is normalised by exact shifts to 48 bits, and
//   adding 128 and cutting 8 bits rounds it half up at its 40th bit. With a
//   carry to 49 bits v, losing the lowest bit first changes nothing either:
//   floor((floor(v / 2) + 128) / 256) = floor((v + 256) / 512).
// - A rounded 48-bit value of 2^48 becomes 2^47 one exponent up: the next
//   power of two, as the shared rounding step gives it.
// - Normalisation that runs the exponent down to 0 gives zero before any
//   rounding: the binade of the exact sum tells it.
// - The cut values and their sum are multiples of u below 2^49 u, exact in a
//   double, so the hardware's sum is exact.
#pragma once

#include <array>
#include <cstddef>

#include "real6/real6_detail/round_and_pack.h"

namespace real6 {
namespace detail {

inline constexpr int GuardBits = 8;
inline constexpr int FarthestAlignment = 40;  // one more and the smaller operand is dropped
inline constexpr int LargestGap = 255;

using GapTable = std::array<std::uint64_t, 2 * LargestGap + 1>;

// By how far an operand's exponent lies below the other's (-255 to 255): the
// fraction bits it keeps in the sum. All of them up to 8 below, none beyond
// 40; the leading 1 is the exponent field's.
inline constexpr GapTable KeptBitsBelow = [] {
    GapTable masks{};
    for (int below = -LargestGap; below <= FarthestAlignment; ++below) {
        const int cut = below > GuardBits ? below - GuardBits : 0;
        masks[static_cast<std::size_t>(below + LargestGap)] = FractionMask & ~((std::uint64_t{1} << cut) - 1);
    }
    return masks;
}();

// The same by how far it lies above: both operands look up one difference.
inline constexpr GapTable KeptBitsAbove = [] {
    GapTable masks{};
    for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = KeptBitsBelow[masks.size() - 1 - i];
    return masks;
}();

// By sign and exponent: the sign and exponent field of an operand's double.
// A zero gets the field of the least normal double, 2^-1022: whatever its
// fraction, it then vanishes when rounded into a sum with any Real6, and in
// a sum with another zero it stays far below exponent 1.
inline constexpr std::array<std::array<std::uint64_t, 256>, 2> SignAndExponentFields = [] {
    std::array<std::array<std::uint64_t, 256>, 2> fields{};
    fields[0][0] = fields[1][0] = std::uint64_t{1} << DoubleFractionBits;
    for (std::size_t exponent = 1; exponent <= 255; ++exponent) {
        fields[0][exponent] = (std::uint64_t{exponent} + ExponentFieldOffset) << DoubleFractionBits;
        fields[1][exponent] = DoubleSign | fields[0][exponent];
    }
    return fields;
}();

// x as it takes part in a sum, with the fraction bits `keptBits` keeps. An
// operand more than 40 exponents below the other keeps only its leading 1,
// at most a quarter of the other's last place: that never moves the rounded
// sum off the other operand (a power of two less a quarter of its last place
// lies half way in the binade below and rounds back up), and the other's
// exponent is then at least 42, far from vanishing.
//
// Tables rather than branches: the operands of unitfrac's search make
// data-dependent jumps unpredictable.
inline double PartInSum(Real6 x, std::uint64_t keptBits)
{
    const std::uint64_t kept = x.significand & keptBits;
    return std::bit_cast<double>((kept << BitsBelowSignificand) | SignAndExponentFields[x.negative][x.exponent]);
}

} // namespace detail

inline Real6 RealAdd(Real6 x, Real6 y, std::source_location place)
{
    using namespace detail;
    // Worked out in 64 bits and from the middle of each table, the index
    // needs neither widening nor offset.
    const std::ptrdiff_t yBelowX = std::ptrdiff_t{x.exponent} - std::ptrdiff_t{y.exponent};
    const std::uint64_t xKeeps = (KeptBitsAbove.data() + LargestGap)[yBelowX];
    const std::uint64_t yKeeps = (KeptBitsBelow.data() + LargestGap)[yBelowX];
    const auto sum = std::bit_cast<std::uint64_t>(PartInSum(x, xKeeps) + PartInSum(y, yKeeps));
    // A sum that normalisation runs below exponent 1 gives zero even where
    // rounding would carry it back up; so does a zero sum.
    return RoundAndPack(sum, Underflow::BeforeRounding, place);
}

inline Real6 RealSubtract(Real6 x, Real6 y, std::source_location place)
{
    y.negative = !y.negative;
    return RealAdd(x, y, place);
}

} // namespace real6
