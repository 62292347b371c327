// The last-denominator-first step where more bounded positions are left
// than the set search takes (6 to 9): stepping them one by one costs far
// more, and the classes of x (FindLastDenominatorClasses) are the way in.
//
// Each x is taken in increasing order, and for it only the first completion
// in the literal order below the first completions of every smaller x: a
// decomposition changes the best (BestChangeFilter) exactly where every one
// before it in the literal order has a larger last denominator, so what the
// node reports are these, in the reverse of the order found. The completion
// search (completion_search.h) finds them under that bound, in the two cases
// of a tested leaf: the free leaves, whose bounded values are at most
// LargestFreeLast(x), and the leftmost leaves of a first cut, which end in a
// run v, ..., v + r from a RunWindow, the other bounded values below v
// (those also sorted out, value by value, by PrimePowerHasAHolder and
// RunValueMayCancel); each found set goes through LiteralReach.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "unitfrac/completion_search.h"
#include "unitfrac/last_denominator_first.h"
#include "unitfrac/literal_path.h"
#include "unitfrac/literal_reach.h"
#include "unitfrac/number_theory/ratio.h"
#include "unitfrac/pruning_rules.h"

namespace unitfrac {

// The most bounded positions below a node that the step takes on.
inline constexpr int MostBoundedWithRuns = MaxCompletionCount;

class LastDenominatorFirstWithRuns {
public:
    explicit LastDenominatorFirstWithRuns(const PassSetting& pass);

    // As LastDenominatorFirst::TryAt, for a node with more than
    // MostBoundedForLastFirst bounded positions below it.
    bool TryAt(const LiteralPath& path, int n, std::span<const std::int32_t> primes, std::int64_t children,
               PassProgress& progress);

private:
    bool ListLasts(const Ratio& rest, std::int32_t current, int n, std::span<const std::int32_t> primes,
                   std::int64_t children, std::int64_t largestLast);
    bool CompleteWithLast(int n, const Ratio& rest, std::span<const std::int32_t> primes, std::int32_t x,
                          FirstTermCutScan& firstTermCut);
    bool CompleteWithRuns(int n, const Ratio& sum, std::int32_t x, std::int32_t free, std::int32_t top,
                          FirstTermCutScan& firstTermCut);
    bool FindSparsePowers(const Ratio& sum, std::int32_t current, std::int32_t top);
    bool RunHoldsSparsePowers(std::int64_t v, int r) const;
    bool RunMayComplete(std::int32_t v, int r, int before);
    bool CompleteRun(int n, const Ratio& sum, std::int32_t x, std::int32_t v, int r, FirstTermCutScan& firstTermCut);
    bool TakeIfBelowRecords(std::span<const std::int32_t> completion, std::int32_t x);

    const PassSetting* pass_;
    LiteralReach reach_;
    TopGroupTables tables_;
    double margin_; // SlackMargin of the pass
    std::vector<ResidueClass> classes_;
    std::vector<std::int32_t> lasts_;      // the values of x, in increasing order
    std::vector<std::int32_t> lastPrimes_; // the primes of the node and of x
    CompletionBound records_;               // the first completion so far, for the x taken
    bool foundForLast_ = false;
    std::vector<std::vector<std::int32_t>> found_; // bounded values and x, in the order found
    std::vector<std::vector<std::int32_t>> sparse_; // the few multiples of a prime power the bounded values must hold
    std::vector<std::int32_t> run_;
    std::vector<std::int32_t> runPrimes_;
    std::vector<std::int32_t> completion_;
    std::vector<std::int32_t> reported_;
};

} // namespace unitfrac
