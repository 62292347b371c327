// The fast search's last-denominator-first step at one node. Where a prime
// power of the remainder's denominator can sit in no bounded position, the
// last denominator x must hold it and lies in a few residue classes
// (FindLastDenominatorClasses); where those leave fewer values of x than the
// node has children, worth it by the constants below, the step takes each x
// and lets the set search find the bounded positions that complete it, keeps
// what the literal would test, and reports it in the literal order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "unitfrac/best_change_filter.h"
#include "unitfrac/literal_path.h"
#include "unitfrac/literal_reach.h"
#include "unitfrac/literal_search.h"
#include "unitfrac/number_theory/ratio.h"
#include "unitfrac/pruning_rules.h"
#include "unitfrac/unit_set_search.h"

namespace unitfrac {

// What the whole walk shares: the report, the best so far and where
// FirstTermCut ends the pass.
struct PassProgress {
    DecompositionReport report;
    BestChangeFilter best;
    FirstTermCutScan firstTermCut;
};

// The most bounded positions below a node that the step takes on: more cost
// more than stepping the next position. Measured: see
// last_denominator_first.cpp.
inline constexpr int MostBoundedForLastFirst = 5;
// With one bounded position left the pair search (FindPairCandidates) costs
// less than taking x first; measured on the sample's slowest fractions
// (12714/18103: 1.4 s with the step there, 0.33 s without).
inline constexpr int FewestBoundedForLastFirst = 2;
static_assert(MostBoundedForLastFirst <= MaxUnitSetCount, "the set search finds the bounded positions");

// The product of the largest values that positions n + 1..k - 1 can take
// below x, saturated: what the bounded part of the remainder's denominator
// can be (RemainderFitsLargestValues).
WideInt ProductOfLargestBoundedBelow(const PassSetting& pass, int n, std::int32_t x);

class LastDenominatorFirst {
public:
    explicit LastDenominatorFirst(const PassSetting& pass);

    // At the node of depth n on `path`, with every prime of its remainder's
    // denominator in `primes` and `children` values for its next position:
    // where the step is worth it, takes it, reports through `progress` what
    // the literal reports below the node, and returns true; false, with
    // nothing done, where stepping the next position is cheaper.
    bool TryAt(const LiteralPath& path, int n, std::span<const std::int32_t> primes, std::int64_t children,
               PassProgress& progress);

private:
    // Positions n + 1..k - 1 and the last denominator, compared in that
    // order: the literal order of the node's leaves.
    using Completion = std::array<std::int32_t, MaxUnitSetCount + 1>;
    static_assert(MostBoundedForLastFirst + 1 <= std::tuple_size_v<Completion>);

    std::optional<Ratio> RemainderIfWorthIt(const LiteralPath& path, int n, std::span<const std::int32_t> primes,
                                            std::int64_t children, std::int64_t largestLast, LastWindow& window);
    void CompleteWithLast(int n, const Ratio& rest, std::span<const std::int32_t> primes, std::int32_t x,
                          FirstTermCutScan& firstTermCut);
    void Keep(std::span<const std::int32_t> set, std::int32_t x);
    void ReportInLiteralOrder(const LiteralPath& path, int n, PassProgress& progress);

    const PassSetting* pass_;
    LiteralReach reach_;
    std::vector<ResidueClass> classes_;
    std::vector<std::int32_t> lastPrimes_; // the primes of the node and of x
    std::vector<Completion> completions_;
    std::array<std::int32_t, MaxPassTerms> reported_{};
};

} // namespace unitfrac
