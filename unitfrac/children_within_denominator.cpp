// SPDX-License-Identifier: MIT
// The divisors g of b, each with its multiples g j.
#include "unitfrac/internal/children_within_denominator.h"

#include <algorithm>
#include <span>

#include "unitfrac/internal/divisor_walk.h"

namespace unitfrac {

namespace {

// Generating the survivors stops where they would be more than this share
// of the range: testing each d is then cheaper. Instructions (callgrind of
// unitfrac_series_timer on slow_sample.txt, docs/performance.md) for 2, 4,
// 8: 18.68, 18.86, 19.12 G.
constexpr std::int64_t RangePerChildWithinDenominator = 4;

// The walker of WalkDivisorsUpTo over the divisors g of b, its state b/g.
class ChildrenFromDivisors {
public:
    ChildrenFromDivisors(std::span<const PrimeFactor> factors, std::int32_t first, std::int32_t last, WideInt most,
                         std::vector<std::int32_t>& out)
        : factors_(factors), first_(first), last_(last), most_(most), out_(out),
          room_(std::max<std::int64_t>(1, (std::int64_t{last} - first + 1) / RangePerChildWithinDenominator))
    {
    }

private:
    template <class State, class Walker>
    friend bool unitfrac::WalkDivisorsUpTo(std::span<const PrimeFactor>, std::int64_t, Walker&, std::size_t,
                                           std::int64_t, State);

    bool MayHold(std::size_t, std::int64_t, WideInt) const { return true; }
    WideInt Taken(WideInt cofactor, std::int64_t, bool) const { return cofactor; }
    WideInt Divided(WideInt cofactor, std::size_t index) const { return cofactor / factors_[index].prime; }

    // d = g j in [first, last] with (b/g) j <= most; false where the
    // survivors are too many.
    bool Visit(std::int64_t g, WideInt cofactor)
    {
        const std::int64_t lowest = (first_ + g - 1) / g;
        const auto highest = static_cast<std::int64_t>(std::min<WideInt>(last_ / g, most_ / cofactor));
        for (std::int64_t j = lowest; j <= highest; ++j) {
            if (static_cast<std::int64_t>(out_.size()) >= room_) return false;
            out_.push_back(static_cast<std::int32_t>(g * j));
        }
        return true;
    }

    std::span<const PrimeFactor> factors_;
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
    ChildrenFromDivisors walker(factored.Factors(), first, last, most, out);
    if (!WalkDivisorsUpTo<WideInt>(factored.Factors(), last, walker, 0, 1, b)) return false;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

} // namespace unitfrac
