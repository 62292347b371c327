// SPDX-License-Identifier: MIT
// The fast search's last-denominator-first step at one node. Where a prime
// power of the remainder's denominator can sit in no bounded position, the
// last denominator x must hold it and lies in a few residue classes
// (FindLastDenominatorClasses); where those leave few values of x against
// the node's children, the step takes each x and lets the completion search
// (completion_search.h) find the bounded positions that complete it.
//
// Each x is taken in increasing order, and for it only the first completion
// in the literal order below the first completions of every smaller x: a
// decomposition changes the best (BestChangeFilter) exactly where every one
// before it in the literal order has a larger last denominator, so what the
// node reports are these, in the reverse of the order found. Each found set
// goes through LiteralReach. With four or more bounded positions the
// completions are sought in the two cases of a tested leaf: the free leaves,
// whose bounded values are at most LargestFreeLast(x), and the leftmost
// leaves of a first cut, which end in a run v, ..., v + r from a RunWindow,
// the other bounded values below v (runs sorted out value by value by
// PrimePowerHasAHolder and RunValueNeeds first); with fewer, the runs
// would cost more than the halved range saves, and the whole range is
// searched, its leftmost leaves offered by LiteralReach.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "unitfrac/internal/best_change_filter.h"
#include "unitfrac/internal/completion_search.h"
#include "unitfrac/internal/literal_path.h"
#include "unitfrac/internal/literal_reach.h"
#include "unitfrac/internal/literal_search.h"
#include "unitfrac/internal/pruning_rules.h"
#include "unitfrac/number_theory/internal/ratio.h"

namespace unitfrac {

// What the whole walk shares: the report, the best so far and where
// FirstTermCut ends the pass.
struct PassProgress {
    DecompositionReport report;
    BestChangeFilter best;
    FirstTermCutScan firstTermCut;
};

// The bounded positions below a node that the step takes on: with one left
// the pair search (FindPairCandidates) costs less than taking x first; the
// completion search takes up to MaxCompletionCount, and each position fewer
// leaves more nodes to the literal steps. Instructions (callgrind of
// unitfrac_series_timer on slow_sample.txt, docs/performance.md) with the
// fewest at 1, 2, 3: 35.67, 18.86, 40.86 G; with the most at 7, 8, 9: 162.5,
// 20.93, 18.86 G.
inline constexpr int FewestBoundedForLastFirst = 2;
inline constexpr int MostBoundedForLastFirst = MaxCompletionCount;

// The product of the largest values that positions n + 1..k - 1 can take
// below x, saturated: what the bounded part of the remainder's denominator
// can be (RemainderFitsLargestValues).
WideInt ProductOfLargestBoundedBelow(const PassSetting& pass, int n, std::int32_t x);

// The storage the step reuses from node to node, so that a node allocates
// only where a list outgrows what an earlier node needed. Nothing in it
// outlives one TryAt: each list is filled and read by one step of it, and
// the path of the sets entered is started at the node and handed to each
// verdict on them.
struct LastFirstStorage {
    explicit LastFirstStorage(const PassSetting& pass) : entered(pass) {}
    EnteredPath entered; // the sets found below the node, for LiteralReach
    std::vector<ResidueClass> classes;
    std::vector<std::int32_t> lasts;      // the values of x, in increasing order
    std::vector<std::int32_t> lastPrimes; // the primes of the node and of x
    std::vector<std::array<std::int32_t, MaxCompletionCount + 1>>
        changes; // the first completion of each x that had one
    std::vector<std::vector<std::int32_t>> sparsePowers; // the multiples of each sparse prime power
    std::vector<std::uint8_t> primeMarks; // the primes of the sum, while a run is tried
    std::vector<std::int32_t> run;
    std::vector<std::int32_t> runPrimes;
    std::vector<std::int32_t> completion;
    CompletionBound firstCompletion;  // over the x taken at the node
    CompletionBound boundBelowTheRun; // of the values below a run, from firstCompletion
    CompletionStorage search;         // of every completion search the step makes
};

class LastDenominatorFirst {
public:
    explicit LastDenominatorFirst(const PassSetting& pass);

    // At the node of depth n on `path`, with every prime of its remainder's
    // denominator in `primes` and `children` values for its next position:
    // where the step is worth it, takes it, reports through `progress` what
    // the literal reports below the node, and returns true; false, with
    // nothing done, where stepping the next position is cheaper or a value
    // would leave 128 bits.
    bool TryAt(const LiteralPath& path, int n, std::span<const std::int32_t> primes, std::int64_t children,
               PassProgress& progress);

private:
    const PassSetting* pass_;
    LiteralReach reach_;
    TopGroupMemo groupTables_;      // memo for the pass
    RunValueNeedMemo runValueNeeds_; // memo for the pass
    LastFirstStorage storage_;
};

} // namespace unitfrac
