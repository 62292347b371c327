// SPDX-License-Identifier: MIT
// The top groups: the residue each must reach, the fewest terms that reach
// it (TopGroupMemo, a memo for the pass) and what a run value needs below
// the run.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "unitfrac/internal/sum_rounding_room.h"
#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {

// TopGroupResidue. Let Q = s^e be the largest power of the prime s up to
// `high`, the largest value the terms can take. A term that Q divides is Q j
// with s not dividing j (s Q > high), and no term is a multiple of two such
// top powers (Q(s) Q(t) > high: each is above high/s and high/t, and
// s t <= high for two primes up to the square root, one of them above it
// otherwise). Every other term has fewer than e factors s, so Q times their
// sum is 0 modulo s, while Q times the sum of the group is the sum of its
// 1/j: the j of the group satisfy sum of 1/j = c_s (mod s), with
// c_s = a / (b / Q) mod s. Requires that Q divide b exactly (the searches
// place only such groups; with more factors s there is no holder,
// PrimePowerHasAHolder). Then a and b / Q are prime to s, so c_s != 0.
std::int64_t TopGroupResidue(const Ratio& rest, std::int64_t s, std::int64_t topPower);

// TopGroupsFitTheCount. As c_s != 0 the group of s is not empty, and it
// holds at least the fewest distinct j in range whose 1/j sum to c_s modulo
// s (TopGroupMemo). The groups of different primes share no term
// (TopGroupResidue), so where these least sizes together exceed the count of
// terms to come, they hold nothing.
inline bool TopGroupsFitTheCount(int leastSizes, int count) { return leastSizes <= count; }

// GroupRoom. The members of a top group are among the terms still to come,
// so their reciprocals sum to at most r (less, where terms follow the
// group). A placement follows their sum in doubles, at most nine
// reciprocals, so every group that fits has its sum in doubles below r in
// doubles times 1 + SumRoundingRoom, and a larger sum holds nothing.
inline double GroupRoom(const Ratio& rest)
{
    return static_cast<double>(rest.numerator) / static_cast<double>(rest.denominator) * (1 + SumRoundingRoom);
}

// The fewest distinct j in [1, jmax] whose unit fractions sum to a residue
// modulo a prime s: a lower bound on the size of a top group.
class TopGroupMemo {
public:
    // The fewest j, for s above jmax, reaching `residue` != 0 (a group's
    // residue, or what cancels a run value's); Unreachable where
    // none do. A jmax up to 8 is counted from its 2^jmax subsets; a larger
    // one says 1 where some 1/j is the residue itself and 2 otherwise.
    int FewestTerms(std::int64_t s, std::int64_t jmax, std::int64_t residue);
    static constexpr int Unreachable = 255;

    // The fewest distinct j in [1, jmax] whose unit fractions sum to -1/j0
    // modulo s (RunValueNeeds), for s above jmax and j0, read as above for a
    // larger jmax; Unreachable where none do. 1/j0 plus a sum of 1/j is N/D
    // with D made of primes below s, so s must divide N: the primes that
    // divide some N are listed once per (j0, jmax), with the fewest j for
    // each, so that a large s costs a look-up.
    int FewestToCancel(std::int64_t s, std::int64_t j0, std::int64_t jmax);

private:
    using PrimeWithFewest = std::pair<std::int64_t, int>;
    const std::vector<PrimeWithFewest>& CancellingPrimes(std::int64_t j0, std::int64_t jmax);

    // The j0 and jmax of a list of cancelling primes.
    struct CancellingKey {
        std::int64_t j0;
        std::int64_t jmax;
        friend bool operator<(const CancellingKey& x, const CancellingKey& y)
        {
            return x.j0 != y.j0 ? x.j0 < y.j0 : x.jmax < y.jmax;
        }
    };
    std::map<CancellingKey, std::vector<PrimeWithFewest>> cancelling_;
};

// RunValueNeeds. A prime s of a run value t = s j0 that nothing else of the
// sum holds (not in the denominator of what the bounded values must sum to,
// and s > r, so no other run value) must be cancelled by the values below
// the run that s divides. Where s^2 > t (s the largest prime of t), none of
// them holds s twice, they are s j with j <= (v - 1)/s = j0 - 1 (s > r), and
// their 1/j must sum to -1/j0 modulo s (TopGroupResidue on what is left
// without the run's 1/t). So at least this many values below the run hold
// s: the fewest j in [1, j0 - 1] with that sum (TopGroupMemo), where every
// run value with such a prime needs a group of its own: together more than
// the values below the run leave nothing. 0 where s^2 <= t (the rule says
// nothing), Unreachable where no j reach the sum.
struct RunValueNeed {
    std::int32_t prime = 0; // s, the largest prime of t
    int values = 0;
};
RunValueNeed RunValueNeeds(TopGroupMemo& tables, std::int32_t t);

// RunValueNeeds of each value met, kept for the pass.
class RunValueNeedMemo {
public:
    RunValueNeed Of(TopGroupMemo& tables, std::int32_t t);

private:
    std::vector<RunValueNeed> needs_; // by value; a prime of 0 where not yet known
};

} // namespace unitfrac
