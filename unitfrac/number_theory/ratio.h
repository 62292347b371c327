// Ratio: an exact fraction in lowest terms in 128 bits, the form in which the
// searches reason on what is left of the fraction.
#pragma once

#include <cstdint>
#include <optional>

#include "unitfrac/number_theory/wide_int.h"

namespace unitfrac {

// a/b in lowest terms, b > 0.
struct Ratio {
    WideInt numerator = 0;
    WideInt denominator = 1;
};

// a/b in lowest terms; nothing for b <= 0.
std::optional<Ratio> Reduced(WideInt a, WideInt b);

// r - 1/d in lowest terms; nothing where a product leaves 128 bits.
std::optional<Ratio> LessUnit(const Ratio& r, std::int64_t d);

} // namespace unitfrac
