// SPDX-License-Identifier: MIT
// unitfrac_bench: the whole series of passes, as the program runs it, timed
// with the literal and with the fast search on one set of fractions, and the
// fast search alone on fractions the literal search takes minutes or hours
// for. Prints each time, the ratio of the totals and the decompositions.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "unitfrac/internal/fast_search.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/literal_search.h"
#include "unitfrac/internal/pass_series.h"
#include "unitfrac/internal/solution_store.h"

namespace unitfrac {
namespace {

// best holds each denominator followed by a space, as in "2 3 ", so two searches are compared by
// comparing strings.
struct TimedSeries {
    double seconds = 0;
    std::int16_t passes = 0;
    std::string best;
};

// Runs passes of 1, 2, 3 and more terms through runPass until the store counts as solved or
// MaxTermCount is reached. The limit grows with the pass: pass 3 gets 3 x LimitStep. The target is
// computed inside the timed part, as in TimeProgramSeries, so that both times cover the same work.
template <class PassFunction>
TimedSeries TimeSeries(Fraction fraction, PassFunction runPass)
{
    const auto start = std::chrono::steady_clock::now();
    const real6::Real6 target = FractionTarget(fraction);
    SolutionStore store;
    TimedSeries timed;
    for (std::int16_t terms = 1; terms <= MaxTermCount && !IsSolved(store); ++terms) {
        runPass(fraction, target, terms, static_cast<std::int16_t>(LimitStep * terms),
                [&](Decomposition found) { RecordSolution(store, terms, found); });
        // Ends as the number of the last pass run, whether or not that pass solved the fraction.
        timed.passes = terms;
    }
    // The clock is read before the text is built, so formatting is not counted.
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::int32_t d : BestDecomposition(store)) timed.best.append(std::to_string(d)).append(" ");
    return timed;
}

// The program's own series, with the fast search.
TimedSeries TimeProgramSeries(Fraction fraction)
{
    const auto start = std::chrono::steady_clock::now();
    SolutionStore store;
    TimedSeries timed;
    // The callback does nothing, so no progress output enters the time.
    timed.passes = RunPassSeries(fraction, FractionTarget(fraction), store, [](const SolutionStore&) {});
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::int32_t d : BestDecomposition(store)) timed.best.append(std::to_string(d)).append(" ");
    return timed;
}

constexpr Fraction ComparedSet[] = {{31, 311}, {7, 4}, {5, 3}, {50, 103}, {28, 59}};
// These never reach the literal search, so their rows show no ratio and cannot change the exit
// code.
constexpr Fraction FastOnlySet[] = {{596, 829}, {616, 863}, {732, 733}};

int Run()
{
    std::printf("%-10s %12s %12s %9s  %s\n", "fraction", "literal s", "fast s", "ratio", "decomposition");
    double literalTotal = 0;
    double fastTotal = 0;
    bool same = true;
    for (const Fraction& fraction : ComparedSet) {
        const TimedSeries literal = TimeSeries(fraction, RunPassLiteral);
        const TimedSeries fast = TimeProgramSeries(fraction);
        literalTotal += literal.seconds;
        fastTotal += fast.seconds;
        // Agreement needs the same text and the same number of passes. The row's mark looks at the
        // text alone, so a difference in passes shows only in the exit code.
        same = same && literal.best == fast.best && literal.passes == fast.passes;
        std::printf("%4d/%-5d %12.4f %12.6f %9.1f  %s%s\n", fraction.numerator, fraction.denominator, literal.seconds,
                    fast.seconds, literal.seconds / fast.seconds, fast.best.c_str(),
                    literal.best == fast.best ? "" : "(literal differs!)");
    }
    // This is the ratio of the sums, so slow fractions weigh most: literal times of 100 and 1
    // against fast times of 1 and 1 give 101 / 2 = 50.5.
    std::printf("%-10s %12.4f %12.6f %9.1f\n", "total", literalTotal, fastTotal, literalTotal / fastTotal);
    std::printf("\n%-10s %12s  %s\n", "fraction", "fast s", "decomposition (passes)");
    for (const Fraction& fraction : FastOnlySet) {
        const TimedSeries fast = TimeProgramSeries(fraction);
        std::printf("%4d/%-5d %12.6f  %s(%d)\n", fraction.numerator, fraction.denominator, fast.seconds,
                    fast.best.c_str(), fast.passes);
    }
    return same ? 0 : 1;
}

} // namespace
} // namespace unitfrac

int main() { return unitfrac::Run(); }
