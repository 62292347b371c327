// WideInt: the signed 128-bit integer of the searches' exact arithmetic. A
// remainder's denominator stays below 2^100 where the searches reason on it,
// so its products with a 16-bit value or a count stay well within 127 bits.
#pragma once

namespace unitfrac {

__extension__ typedef __int128 WideInt;

} // namespace unitfrac
