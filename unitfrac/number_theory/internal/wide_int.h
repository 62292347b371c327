// SPDX-License-Identifier: MIT
// WideInt: the signed 128-bit integer of the searches' exact arithmetic. The
// fast search's remainders are below 2^79 (a 16-bit part of the fraction
// times a 64-bit part of the literal's prefix, twice), so their products
// with a 32-bit value stay within 127 bits; the completion search's are
// worked out at its Width (completion_search.h).
//
// It is the compiler's own 128-bit integer where the target has one (64-bit
// targets), and Abseil's two-word absl::int128 on the 32-bit targets that
// have none; both wrap the same way and give the same results.
// WideUnsigned is its unsigned partner.
#pragma once

#if !defined(__SIZEOF_INT128__)
#include <absl/numeric/int128.h>
#endif

namespace unitfrac {

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 WideInt;
__extension__ typedef unsigned __int128 WideUnsigned;
#else
using WideInt = absl::int128;
using WideUnsigned = absl::uint128;
#endif

// The one overflow check of WideInt's products: true where a b does not fit
// in WideInt, and otherwise false with a b in `product`.
inline bool MultiplicationOverflows(WideInt a, WideInt b, WideInt& product)
{
#if defined(__SIZEOF_INT128__)
    return __builtin_mul_overflow(a, b, &product);
#else
    const bool negative = (a < 0) != (b < 0);
    const WideUnsigned magnitudeA = a < 0 ? -static_cast<WideUnsigned>(a) : static_cast<WideUnsigned>(a);
    const WideUnsigned magnitudeB = b < 0 ? -static_cast<WideUnsigned>(b) : static_cast<WideUnsigned>(b);
    // A negative product may reach -2^127, a positive one 2^127 - 1.
    const WideUnsigned largest = (WideUnsigned{1} << 127) - (negative ? 0 : 1);
    if (magnitudeA != 0 && magnitudeB > largest / magnitudeA) return true;
    const WideUnsigned magnitude = magnitudeA * magnitudeB;
    product = static_cast<WideInt>(negative ? -magnitude : magnitude);
    return false;
#endif
}

} // namespace unitfrac
