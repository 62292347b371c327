// SPDX-License-Identifier: MIT
// The prime powers of n up to the range's end, and a block of common factors
// marked by their multiples.
#include "unitfrac/number_theory/internal/common_factor_walk.h"

#include <algorithm>

namespace unitfrac {

void CommonFactorWalk::ListPowers()
{
    listed_ = true;
    for (const PrimeFactor& factor : n_.Factors()) {
        if (factor.prime > last_) continue;
        const auto prime = static_cast<std::int32_t>(factor.prime);
        std::int32_t power = prime;
        for (int k = 1; k <= factor.exponent; ++k) {
            // The first multiple of the power at or after first.
            powers_[powerCount_++] = {prime, power, (first_ + power - 1) / power * power};
            if (power > last_ / prime) break;
            power *= prime;
        }
    }
}

void CommonFactorWalk::MarkBlockFrom(std::int32_t start)
{
    if (!listed_) ListPowers();
    // d may skip blocks: a multiple left behind moves up to start.
    blockStart_ = start;
    blockEnd_ = start + std::min(BlockSize, last_ - start + 1);
    std::fill(common_.begin(), common_.begin() + (blockEnd_ - start), 1);
    for (std::size_t i = 0; i < powerCount_; ++i) {
        Power& p = powers_[i];
        if (p.next < start) p.next += (start - p.next + p.power - 1) / p.power * p.power;
        for (; p.next < blockEnd_; p.next += p.power) common_[static_cast<std::size_t>(p.next - start)] *= p.prime;
    }
}

} // namespace unitfrac
