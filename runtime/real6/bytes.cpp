// SPDX-License-Identifier: MIT
// Real6 from and to its six bytes.
#include "real6/real6.h"

namespace real6 {

// Both directions work by shifts: byte 1 holds the lowest fraction bits and byte 5 the top seven
// plus the sign, while the leading 1 is dropped on packing and put back on unpacking.
Real6 RealFromBytes(const Bytes& bytes)
{
    if (bytes[0] == 0) return Real6{};
    std::uint64_t fraction = bytes[5] & 0x7Fu;
    for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[static_cast<std::size_t>(i)];
    return Real6{detail::LeadingOne | fraction, bytes[0], (bytes[5] & 0x80u) != 0};
}

Bytes RealToBytes(Real6 x)
{
    Bytes bytes{};
    // A stored exponent of 0 gives six zero bytes, dropping leftover sign or fraction bits.
    if (x.exponent == 0) return bytes;
    const std::uint64_t fraction = x.significand & detail::FractionMask;
    bytes[0] = x.exponent;
    for (std::size_t i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (x.negative) bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80u);
    return bytes;
}

} // namespace real6
