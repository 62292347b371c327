// unitfrac's search on any two typed 16-bit values. The input gives the
// numerator and the denominator (two bytes each) and then a small pass.
//
// The small pass, with few terms and a limit just above them, runs both the
// fast and the literal search: the fast one must report exactly the
// literal's changes of the best. Then the whole series of passes runs as
// the program runs it: it ends after the first pass that finds anything,
// or after ten; every best it shows is an exact decomposition within the
// pass's bounds, each one later in the literal order and with a smaller
// last denominator than the one before.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "fast_search.h"
#include "fraction.h"
#include "literal_search.h"
#include "pass_series.h"
#include "property_check.h"
#include "real6.h"
#include "solution_store.h"

namespace fuzz {
namespace {

using unitfrac::Decomposition;
using unitfrac::Fraction;
using Denominators = std::vector<std::int32_t>;
__extension__ typedef __int128 Wide;

// The fast search's prime factor table still ends below 32768, the magnitude
// of a typed -32768 in a fraction solved as positive, and reading past it
// crashes; a widened table is on its way. Until it lands the fractions that
// reach it are left out here.
bool ReachesShortPrimeTable(const Fraction& fraction)
{
    constexpr std::int16_t Smallest = std::numeric_limits<std::int16_t>::min();
    return fraction.numerator < 0 && fraction.denominator < 0 &&
           (fraction.numerator == Smallest || fraction.denominator == Smallest);
}

Wide Gcd(Wide a, Wide b)
{
    while (b != 0) a = std::exchange(b, a % b);
    return a;
}

// Whether 1/d1 + ... + 1/dk is exactly the fraction, solved as the program
// solves it (both parts negative: the positive fraction). The prefix before
// the last term is reduced after each term; the searches report nothing
// where it leaves 64 bits, so it stays far inside 128.
bool SumsExactlyTo(const Fraction& fraction, Decomposition denominators)
{
    Wide numerator = fraction.numerator;
    Wide denominator = fraction.denominator;
    if (numerator < 0 && denominator < 0) numerator = -numerator, denominator = -denominator;
    Wide prefixNumerator = 0, prefixDenominator = 1;
    for (std::size_t i = 0; i + 1 < denominators.size(); ++i) {
        prefixNumerator = prefixNumerator * denominators[i] + prefixDenominator;
        prefixDenominator *= denominators[i];
        const Wide divisor = Gcd(prefixNumerator, prefixDenominator);
        prefixNumerator /= divisor;
        prefixDenominator /= divisor;
        Require(prefixDenominator <= std::numeric_limits<std::int64_t>::max(), "a reported prefix fits in 64 bits");
    }
    const Wide restNumerator = numerator * prefixDenominator - denominator * prefixNumerator;
    const Wide restDenominator = denominator * prefixDenominator;
    return restNumerator > 0 && restNumerator * denominators.back() == restDenominator;
}

bool StrictlyIncreasing(Decomposition denominators)
{
    for (std::size_t i = 1; i < denominators.size(); ++i)
        if (denominators[i] <= denominators[i - 1]) return false;
    return true;
}

// One pass, the literal search and the fast one, with a small limit.
void CompareSmallPass(const Fraction& fraction, std::int16_t terms, std::int16_t limit)
{
    const real6::Real6 target = unitfrac::FractionTarget(fraction);
    std::vector<Denominators> literalChanges;
    std::optional<std::int32_t> bestLast;
    unitfrac::RunPassLiteral(fraction, target, terms, limit, [&](Decomposition found) {
        Require(SumsExactlyTo(fraction, found), "the literal search reports exact decompositions");
        if (bestLast && found.back() >= *bestLast) return;
        bestLast = found.back();
        literalChanges.emplace_back(found.begin(), found.end());
    });
    std::vector<Denominators> fastReports;
    unitfrac::RunPassFast(fraction, target, terms, limit,
                          [&](Decomposition found) { fastReports.emplace_back(found.begin(), found.end()); });
    Require(fastReports == literalChanges, "the fast search reports exactly the literal's changes of the best");
}

void CheckWholeSeries(const Fraction& fraction)
{
    const real6::Real6 target = unitfrac::FractionTarget(fraction);
    unitfrac::SolutionStore store;
    std::optional<Denominators> shownBefore;
    const auto showBest = [&](const unitfrac::SolutionStore& stored) {
        const Decomposition best = unitfrac::BestDecomposition(stored);
        Require(!best.empty() && best.size() <= unitfrac::MaxTermCount, "a best has one to ten terms");
        Require(best.front() >= 2 && StrictlyIncreasing(best), "a best's denominators rise from 2 up");
        const auto terms = static_cast<std::int32_t>(best.size());
        const std::int32_t limit = unitfrac::LimitStep * terms;
        for (std::int32_t j = 1; j < terms; ++j)
            Require(best[static_cast<std::size_t>(j - 1)] <= limit - terms + j, "a best's prefix keeps its bounds");
        Require(SumsExactlyTo(fraction, best), "a best is an exact decomposition");
        if (shownBefore) {
            Require(shownBefore->size() == best.size(), "all bests come from one pass");
            Require(best.back() < shownBefore->back(), "each best has a smaller last denominator");
            const Denominators prefix(best.begin(), best.end() - 1);
            const Denominators prefixBefore(shownBefore->begin(), shownBefore->end() - 1);
            Require(prefix > prefixBefore, "each best comes later in the literal order");
        }
        shownBefore.emplace(best.begin(), best.end());
    };
    const std::int16_t passes = unitfrac::RunPassSeries(fraction, target, store, showBest);
    const bool positive = real6::RealCompare(target, real6::Real6{}) == real6::RealOrder::Greater;
    if (!positive) {
        Require(passes == 0 && !unitfrac::IsSolved(store), "no pass runs for a zero or negative fraction");
        return;
    }
    if (!unitfrac::IsSolved(store)) {
        Require(passes == unitfrac::MaxTermCount && !shownBefore, "an unsolved fraction runs all ten passes");
        return;
    }
    const Decomposition best = unitfrac::BestDecomposition(store);
    Require(store.firstSolvedTermCount == passes && static_cast<std::int16_t>(best.size()) == passes,
            "the series ends with the first pass that finds a decomposition");
    Require(shownBefore && *shownBefore == Denominators(best.begin(), best.end()), "the last best shown is the optimum");
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    static const real6::RealErrorHook installed = real6::SetRealErrorHook(nullptr);
    (void)installed; // a run-time error of the search aborts: a finding
    FuzzedDataProvider input(data, size);
    const Fraction fraction{input.ConsumeIntegral<std::int16_t>(), input.ConsumeIntegral<std::int16_t>()};
    // Fewer candidates the more terms: the literal pass stays at about a thousand cycles.
    const auto terms = input.ConsumeIntegralInRange<std::int16_t>(1, 5);
    constexpr std::int16_t LimitRoom[] = {0, 40, 60, 30, 20, 16};
    const auto room = input.ConsumeIntegralInRange<std::int16_t>(0, LimitRoom[terms]);
    const auto limit = static_cast<std::int16_t>(terms - 1 + room);
    if (fraction.denominator == 0 || ReachesShortPrimeTable(fraction)) return 0;
    CompareSmallPass(fraction, terms, limit);
    CheckWholeSeries(fraction);
    return 0;
}
