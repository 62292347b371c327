// SPDX-License-Identifier: MIT
// WideInt: the signed 128-bit integer of the searches' exact arithmetic. The
// fast search's remainders are below 2^79 (a 16-bit part of the fraction
// times a 64-bit part of the literal's prefix, twice), so their products
// with a 32-bit value stay within 127 bits; the completion search's are
// worked out at its Width (completion_search.h).
#pragma once

namespace unitfrac {

__extension__ typedef __int128 WideInt;

} // namespace unitfrac
