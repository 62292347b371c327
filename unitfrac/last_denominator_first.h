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
#include "unitfrac/literal_search.h"
#include "unitfrac/number_theory/ratio.h"
#include "unitfrac/pruning_rules.h"
#include "unitfrac/unit_set_search.h"

namespace unitfrac {

// Where FirstTermCut first acts, found as far as asked: the first
// denominators are scanned in increasing order.
class FirstTermCutScan {
public:
    // Whether FirstTermCut ends the pass before the first denominator
    // `first` comes (StartsAfterTheFirstTermCut).
    bool EndsBefore(const PassSetting& pass, std::int32_t first);

private:
    std::int32_t scanned_ = 2; // FirstTermCut is known below this first denominator
    std::optional<std::int32_t> cutAt_;
};

// What the whole walk shares: the report, the best so far and where
// FirstTermCut ends the pass.
struct PassProgress {
    DecompositionReport report;
    BestChangeFilter best;
    FirstTermCutScan firstTermCut;
};

// The most bounded positions below a node that the step takes on: the set
// search's cost grows fast with them, and where they are many stepping the
// next position is cheaper.
//
// The tuning constants of the search were measured with
// `taskset -c 13 build-bench/unitfrac/bench/unitfrac_series_timer
// unitfrac/bench/slow_sample.txt`, four to ten runs a value on cores 12 and
// 13 of a loaded machine, where the runs of one build lie 20 % apart: the
// mean total of the 59 slow fractions, 20.0 s with the values kept. Here 4,
// 5, 6: 18.2, 20.0, 24.3 s (with 6, 23750/26953 also takes 5 s instead of 2
// s in time_sample.sh).
inline constexpr int MostBoundedForLastFirst = 5;
static_assert(MostBoundedForLastFirst <= MaxUnitSetCount, "the set search finds the bounded positions");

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
    // A scratch path below the node for the sets the set search finds: their
    // positions entered as the literal computes them, each depth up to
    // `entered_` valid, so that a set that begins as the one before keeps
    // those positions.
    class ReplayPath {
    public:
        explicit ReplayPath(const PassSetting& pass) : path_(pass) {}
        void StartBelow(const LiteralPath& from, int n);
        void Forget() { entered_ = node_; }
        // How many of `values`, for the positions after the node, stand
        // entered; what was entered after them is forgotten.
        std::size_t KeepCommonStart(std::span<const std::int32_t> values);
        bool Enter(int j, std::int32_t value);
        const LiteralPath& Path() const { return path_; }

    private:
        LiteralPath path_;
        int node_ = 0;
        int entered_ = 0;
    };

    // Positions n + 1..k - 1 and the last denominator, compared in that
    // order: the literal order of the node's leaves.
    using Completion = std::array<std::int32_t, MaxUnitSetCount + 1>;
    static_assert(MostBoundedForLastFirst + 1 <= std::tuple_size_v<Completion>);

    std::optional<Ratio> RemainderIfWorthIt(const LiteralPath& path, int n, std::span<const std::int32_t> primes,
                                            std::int64_t children, std::int64_t largestLast, LastWindow& window);
    void CompleteWithLast(int n, const Ratio& rest, std::span<const std::int32_t> primes, std::int32_t x,
                          FirstTermCutScan& firstTermCut);
    bool KeepIfLiteralReaches(int n, std::span<const std::int32_t> set, std::int32_t x);
    bool LiteralMayReach(int n, std::span<const std::int32_t> prefix, std::int32_t x, FirstTermCutScan& firstTermCut);
    void KeepLeftmostLeaf(int n, int j, std::int32_t x);
    void ReportInLiteralOrder(const LiteralPath& path, int n, PassProgress& progress);
    WideInt ProductOfLargestBoundedBelow(int n, std::int32_t x) const;

    const PassSetting* pass_;
    ReplayPath replay_;
    std::vector<ResidueClass> classes_;
    std::vector<std::int32_t> lastPrimes_; // the primes of the node and of x
    std::vector<Completion> completions_;
    std::array<std::int32_t, MaxPassTerms> reported_{};
};

} // namespace unitfrac
