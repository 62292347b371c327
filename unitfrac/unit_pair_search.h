// The values v of the last pair 1/v + 1/x = a/b that the searches test
// exactly: 1/v + 1/x = a/b means (a v - b)(a x - b) = b^2, so a v - b is a
// divisor of b^2, found from the prime factors of b instead of stepping v
// through its whole range where those are fewer; where they are more, the
// range is stepped with a quick test in doubles (PairLastMayBeWhole).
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

// Fills `scratch.choices`, in increasing order, with a superset of the v in
// [first, last] for which a/b - 1/v is 1/x with a whole x <= largestLast:
// none where PairMayFitBelow fails, the choices above where they are found,
// otherwise each v of the range for which PairLastMayBeWhole holds. Requires
// what FindUnitPairChoices requires.
void FindPairCandidates(WideInt a, WideInt b, std::span<const std::int32_t> primes, std::int32_t first,
                        std::int32_t last, std::int64_t largestLast, UnitPairScratch& scratch);

} // namespace unitfrac
