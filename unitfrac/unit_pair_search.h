// The choices of the last enumerated denominator v that can complete a
// remainder a/b with one more unit fraction: 1/v + 1/x = a/b means
// (a v - b)(a x - b) = b^2, so a v - b is a divisor of b^2, found from the
// prime factors of b instead of stepping v through its whole range.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "unitfrac/number_theory/wide_int.h"

namespace unitfrac {

struct UnitPairScratch {
    std::vector<WideInt> divisors;
    std::vector<std::uint64_t> narrowDivisors;
    std::vector<std::int32_t> choices;
};

// Fills `scratch.choices`, in increasing order, with every v in [first, last]
// for which, with a/b in lowest terms, a v - b divides b^2: a superset of the
// v that complete a/b. Requires a, b > 0, b < 2^80 and
// b / a < first <= last < 2 b / a. False where b has a prime factor not in
// `primes` or stepping v through the range is cheaper.
bool FindUnitPairChoices(WideInt a, WideInt b, std::span<const std::int32_t> primes, std::int32_t first,
                         std::int32_t last, UnitPairScratch& scratch);

} // namespace unitfrac
