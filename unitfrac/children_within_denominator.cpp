// Survivors of the denominator rule, from the divisors of b or one by one.
#include "unitfrac/children_within_denominator.h"

#include <algorithm>
#include <cstddef>

namespace unitfrac {
namespace {

// Divisor generation stops where it would give more than this share of the
// range: then testing each c is cheaper.
constexpr std::int64_t RangePerGenerated = 4;

class DivisorChildren {
public:
    DivisorChildren(const FactoredNumber& factored, std::int32_t first, std::int32_t last, WideInt most,
                    std::vector<std::int32_t>& out)
        : factors_(factored.Factors()), first_(first), last_(last), most_(most), out_(out),
          room_(std::max<std::int64_t>(1, (std::int64_t{last} - first + 1) / RangePerGenerated))
    {
    }

    // False where the survivors are too many to be worth generating.
    bool Collect(std::size_t index, std::int64_t g, WideInt cofactor)
    {
        if (index == factors_.size()) return AddMultiples(g, cofactor);
        const PrimeFactor& factor = factors_[index];
        for (int i = 0;; ++i) {
            if (!Collect(index + 1, g, cofactor)) return false;
            if (i == factor.exponent || g > last_ / factor.prime) return true;
            g *= factor.prime;
            cofactor /= factor.prime;
        }
    }

private:
    // c = g j for j with (b/g) j <= most.
    bool AddMultiples(std::int64_t g, WideInt cofactor)
    {
        const WideInt byMost = most_ / cofactor;
        const std::int64_t lowest = (first_ + g - 1) / g;
        const auto highest = static_cast<std::int64_t>(std::min<WideInt>(last_ / g, byMost));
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

bool FindChildrenFromDivisors(WideInt b, const FactoredNumber& factored, std::int32_t first, std::int32_t last,
                              WideInt most, std::vector<std::int32_t>& out)
{
    out.clear();
    if (first > last) return true;
    if (!DivisorChildren(factored, first, last, most, out).Collect(0, 1, b)) return false;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

bool StaysWithinDenominator(WideInt b, const FactoredNumber& factored, std::int32_t c, WideInt most)
{
    // b c <= most g^2; a bound beyond 2^127 is more than b c < 2^126.
    const std::int64_t g = CommonFactorOfFactored(factored, c);
    WideInt bound;
    if (__builtin_mul_overflow(most, WideInt{g} * g, &bound)) return true;
    return b * c <= bound;
}

} // namespace unitfrac
