// SPDX-License-Identifier: MIT
// The divisors g of b, each with its multiples g j.
#include "unitfrac/internal/children_within_denominator.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "unitfrac/internal/divisor_walk.h"

namespace unitfrac {

namespace {

// Generating the survivors stops where they would be more than this share
// of the range: testing each d is then cheaper. Instructions (callgrind of
// unitfrac_series_timer on slow_sample.txt, docs/performance.md) for 2, 4,
// 8: 18.68, 18.86, 19.12 G.
constexpr std::int64_t RangePerChildWithinDenominator = 4;

// The walker of WalkDivisorsUpTo over the divisors g of b, the largest
// prime first; it needs no state beside g.
class ChildrenFromDivisors {
public:
    ChildrenFromDivisors(WideInt b, const FactoredNumber& factored, std::int32_t first, std::int32_t last, WideInt most,
                         std::vector<std::int32_t>& out)
        : b_(b), count_(factored.count), first_(first), last_(last), most_(most), out_(out),
          room_(std::max<std::int64_t>(1, (std::int64_t{last} - first + 1) / RangePerChildWithinDenominator))
    {
        std::copy(factored.factors.begin(), factored.factors.begin() + static_cast<std::ptrdiff_t>(count_),
                  factors_.begin());
        std::sort(factors_.begin(), factors_.begin() + static_cast<std::ptrdiff_t>(count_),
                  [](const PrimeFactor& x, const PrimeFactor& y) { return x.prime > y.prime; });
        powersFrom_[count_] = 1;
        for (std::size_t i = count_; i-- > 0;) {
            std::int64_t product = powersFrom_[i + 1];
            for (int e = 0; e < factors_[i].exponent && product <= last; ++e) product *= factors_[i].prime;
            powersFrom_[i] = std::min<std::int64_t>(product, std::int64_t{last} + 1);
        }
        WideInt bFirst = 0;
        if (!MultiplicationOverflows(b, WideInt{first}, bFirst)) smallestSquare_ = (bFirst + most - 1) / most;
    }

    // The divisors g of b up to last; false where the survivors are too many.
    bool Collect() { return WalkDivisorsUpTo<NoState>({factors_.data(), count_}, last_, *this); }

private:
    struct NoState {};

    template <class State, class Walker>
    friend bool unitfrac::WalkDivisorsUpTo(std::span<const PrimeFactor>, std::int64_t, Walker&, std::size_t,
                                           std::int64_t, State);

    // A survivor d = g j >= first has b first / g <= b j <= most g, so
    // g^2 >= b first / most: where every divisor from here, g times the
    // powers still to come, stays below that, none is a survivor.
    bool MayHold(std::size_t index, std::int64_t g, NoState) const
    {
        const WideInt largest = std::min<WideInt>(WideInt{g} * powersFrom_[index], last_);
        return largest * largest >= smallestSquare_;
    }
    NoState Taken(NoState, std::int64_t, bool) const { return {}; }
    NoState Divided(NoState, std::size_t) const { return {}; }
    bool Visit(std::int64_t g, NoState) { return !MayHold(count_, g, {}) || AddMultiples(g); }

    // d = g j in [first, last] with (b/g) j <= most, that is b j <= most g
    // (b j < 2^126; where most g leaves 128 bits, every j passes).
    bool AddMultiples(std::int64_t g)
    {
        WideInt mostTimesG = 0;
        const bool unbounded = MultiplicationOverflows(most_, WideInt{g}, mostTimesG);
        const std::int64_t highest = last_ / g;
        for (std::int64_t j = (first_ + g - 1) / g; j <= highest; ++j) {
            if (!unbounded && b_ * j > mostTimesG) return true;
            if (static_cast<std::int64_t>(out_.size()) >= room_) return false;
            out_.push_back(static_cast<std::int32_t>(g * j));
        }
        return true;
    }

    WideInt b_;
    std::size_t count_;
    std::array<PrimeFactor, MostPrimeFactors> factors_{}; // the largest prime first
    std::array<std::int64_t, MostPrimeFactors + 1> powersFrom_{}; // their product from each on, up to last + 1
    WideInt smallestSquare_ = 0;
    std::int32_t first_;
    std::int32_t last_;
    WideInt most_;
    std::vector<std::int32_t>& out_;
    std::int64_t room_;
};

} // namespace

bool FindChildrenWithinDenominator(WideInt b, const FactoredNumber& factored, std::int32_t first, std::int32_t last,
                                   WideInt most, std::vector<std::int32_t>& out)
{
    out.clear();
    if (first > last) return true;
    if (!ChildrenFromDivisors(b, factored, first, last, most, out).Collect()) return false;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

} // namespace unitfrac
