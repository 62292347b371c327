// SPDX-License-Identifier: MIT
// The pair search: the divisors d <= last of b, each with its few e.
#include "unitfrac/internal/unit_pair_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "unitfrac/internal/divisor_walk.h"
#include "unitfrac/internal/pruning_rules.h"
#include "unitfrac/number_theory/internal/common_factors.h"
#include "unitfrac/number_theory/internal/factored_number.h"

namespace unitfrac {
namespace {

// What one divisor of b costs against one step of v: about the same, a
// division in doubles each; 1 keeps stepping where b has more divisors than
// the range values. Instructions (callgrind of unitfrac_series_timer on
// slow_sample.txt, docs/performance.md) for 0.5, 1, 2: 18.43, 18.86,
// 20.21 G.
constexpr double DivisorCostInSteps = 1;

using Unsigned = WideUnsigned;

// y with p y = 1 modulo 2^64, for odd p: Newton's step doubles the number of
// low bits that are right, and p itself is right in 3.
std::uint64_t InverseModuloWord(std::uint64_t p)
{
    std::uint64_t y = p;
    for (int i = 0; i < 5; ++i) y *= 2 - p * y;
    return y;
}

// The walker of WalkDivisorsUpTo over the divisors d <= last of b, in 64
// bits where a and b are below 2^62 (t / p by a multiplication with p's
// inverse) and in 128 bits otherwise.
template <class Number>
class DivisorPairs {
public:
    DivisorPairs(Number a, Number b, std::span<const PrimeFactor> factors, std::int32_t first, std::int32_t last,
                 std::vector<std::int32_t>& choices)
        : a_(a), factors_(factors), first_(first), last_(last), choices_(choices),
          leastProduct_(static_cast<Unsigned>(a) * static_cast<Unsigned>(first) - b)
    {
        for (std::size_t i = 0; i < factors.size(); ++i)
            inverses_[i] = factors[i].prime == 2 ? 0 : InverseModuloWord(static_cast<std::uint64_t>(factors[i].prime));
        // The whole powers of the primes from each index on, up to last.
        wholeFrom_[factors.size()] = 1;
        const auto beyond = static_cast<std::uint64_t>(last) + 1;
        for (std::size_t i = factors.size(); i-- > 0;) {
            Unsigned power = wholeFrom_[i + 1];
            for (int e = 0; e < factors[i].exponent && power < beyond; ++e)
                power *= static_cast<Unsigned>(factors[i].prime);
            wholeFrom_[i] = static_cast<std::uint64_t>(std::min<Unsigned>(power, beyond));
        }
        WalkDivisorsUpTo<Walked>(factors, last, *this, 0, 1, Walked{b, 1});
    }

private:
    template <class State, class Walker>
    friend bool unitfrac::WalkDivisorsUpTo(std::span<const PrimeFactor>, std::int64_t, Walker&, std::size_t,
                                           std::int64_t, State);

    // What goes with d: t = b / d, and the part of d made of the primes
    // that d takes whole.
    struct Walked {
        Number t;
        std::uint64_t whole;
    };

    // What the rest can add: a factor m of both d and its whole part, with m
    // at most the whole powers left and d m at most last.
    bool MayHold(std::size_t index, std::int64_t d, const Walked& walked) const
    {
        const auto dd = static_cast<std::uint64_t>(d);
        const Unsigned more = std::min<std::uint64_t>(wholeFrom_[index], static_cast<std::uint64_t>(last_) / dd);
        return static_cast<Unsigned>(dd) * walked.whole * more * more >= leastProduct_;
    }
    Walked Taken(const Walked& walked, std::int64_t power, bool whole) const
    {
        return {walked.t, whole ? walked.whole * static_cast<std::uint64_t>(power) : walked.whole};
    }
    Walked Divided(const Walked& walked, std::size_t index) const { return {Divided(walked.t, index), walked.whole}; }
    bool Visit(std::int64_t d, const Walked& walked)
    {
        AddChoicesWith(static_cast<std::uint64_t>(d), walked.t, walked.whole);
        return true;
    }

    Number Divided(Number t, std::size_t index) const
    {
        if constexpr (sizeof(Number) == sizeof(std::uint64_t)) {
            if (factors_[index].prime == 2) return t >> 1;
            return t * inverses_[index];
        } else {
            return t / static_cast<Number>(factors_[index].prime);
        }
    }

    // s = e a - t in [1, whole] and below t, v = e d in [first, last]. The
    // quotient t / a is below first (t <= b and b / a < first), so in
    // doubles it is off by at most one, and the remainder puts it right.
    void AddChoicesWith(std::uint64_t d, Number t, std::uint64_t whole)
    {
        // v = (b + s d)/a >= first needs s d >= a first - b, and s <= whole.
        if (static_cast<Unsigned>(d) * whole < leastProduct_) return;
        const std::uint64_t quotient = QuotientByA(t);
        if (t - static_cast<Number>(quotient) * a_ + whole < a_) return; // no multiple of a in (t, t + whole]
        const Unsigned wideT = t;
        const Unsigned wideA = a_;
        const auto dd = static_cast<std::int64_t>(d);
        const std::int64_t lowest =
            std::max<std::int64_t>((first_ + dd - 1) / dd, static_cast<std::int64_t>(quotient) + 1);
        const auto byWhole = static_cast<std::int64_t>((wideT + whole) / wideA);
        const auto belowT = static_cast<std::int64_t>((2 * wideT - 1) / wideA);
        const std::int64_t highest = std::min({std::int64_t{last_} / dd, byWhole, belowT});
        for (std::int64_t e = lowest; e <= highest; ++e) {
            const auto s = static_cast<std::uint64_t>(static_cast<Unsigned>(e) * wideA - wideT);
            if (whole % s == 0) choices_.push_back(static_cast<std::int32_t>(e * dd));
        }
    }

    // t / a, below first (t <= b and b / a < first): in doubles it is off by
    // at most one, and the remainder, within 2a of zero, puts it right.
    std::uint64_t QuotientByA(Number t) const
    {
        auto quotient = static_cast<std::uint64_t>(static_cast<double>(t) / static_cast<double>(a_));
        if constexpr (sizeof(Number) == sizeof(std::uint64_t)) {
            // Modulo 2^64 the remainder is exact, and a < 2^62 keeps it signed.
            auto rest = static_cast<std::int64_t>(t - quotient * a_);
            for (; rest < 0; rest += static_cast<std::int64_t>(a_)) --quotient;
            for (; rest >= static_cast<std::int64_t>(a_); rest -= static_cast<std::int64_t>(a_)) ++quotient;
        } else {
            while (static_cast<Number>(quotient) * a_ > t) --quotient;
            while (static_cast<Number>(quotient + 1) * a_ <= t) ++quotient;
        }
        return quotient;
    }

    Number a_;
    std::span<const PrimeFactor> factors_;
    std::array<std::uint64_t, MostPrimeFactors> inverses_{};
    std::int32_t first_;
    std::int32_t last_;
    std::vector<std::int32_t>& choices_;
    Unsigned leastProduct_; // a first - b
    std::array<std::uint64_t, MostPrimeFactors + 1> wholeFrom_{};
};

double DivisorCount(const FactoredNumber& factored)
{
    double count = 1;
    for (const PrimeFactor& f : factored.Factors()) count *= f.exponent + 1;
    return count;
}

} // namespace

std::optional<WideInt> PairPartner(const Ratio& rest, std::int64_t v)
{
    const WideInt excess = rest.numerator * v - rest.denominator;
    if (excess <= 0 || (rest.denominator * v) % excess != 0) return std::nullopt;
    return rest.denominator * v / excess;
}

bool FindUnitPairChoices(const Ratio& rest, std::span<const std::int32_t> primes, std::int32_t first, std::int32_t last,
                         UnitPairScratch& scratch)
{
    const WideInt a = rest.numerator;
    const WideInt b = rest.denominator;
    FactoredNumber factored;
    if (!FactorOverPrimes(b, primes, factored)) return false;
    if (DivisorCount(factored) * DivisorCostInSteps > static_cast<double>(last - first + 1)) return false;
    scratch.choices.clear();
    // In 64 bits where a remainder modulo a stays signed there.
    if (b < WideInt{1} << 62 && a < WideInt{1} << 62)
        DivisorPairs<std::uint64_t>(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b), factored.Factors(),
                                    first, last, scratch.choices);
    else
        DivisorPairs<Unsigned>(static_cast<Unsigned>(a), static_cast<Unsigned>(b), factored.Factors(), first, last,
                               scratch.choices);
    std::sort(scratch.choices.begin(), scratch.choices.end());
    scratch.choices.erase(std::unique(scratch.choices.begin(), scratch.choices.end()), scratch.choices.end());
    return true;
}

void FindPairCandidates(const Ratio& rest, std::span<const std::int32_t> primes, std::int32_t first, std::int32_t last,
                        std::int64_t largestLast, UnitPairScratch& scratch)
{
    scratch.choices.clear();
    const WideInt a = rest.numerator;
    const WideInt b = rest.denominator;
    if (!PairMayFitBelow(b, last, largestLast)) return;
    if (FindUnitPairChoices(rest, primes, first, last, scratch)) return;
    const auto wideB = static_cast<double>(b);
    WideInt excess = a * first - b;
    for (std::int32_t v = first; v <= last; ++v, excess += a)
        if (PairLastMayBeWhole(wideB, v, static_cast<double>(excess))) scratch.choices.push_back(v);
}

} // namespace unitfrac
