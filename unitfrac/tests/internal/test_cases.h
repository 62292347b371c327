// SPDX-License-Identifier: MIT
// What the solver's table tests share: a decomposition kept as a vector, each
// case's name as the name of its test, and the primes of a denominator.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/case_names.h"
#include "unitfrac/number_theory/internal/prime_factors.h"

namespace unitfrac {

using Denominators = std::vector<std::int32_t>;

// The distinct primes of 1 <= b < 2^31.
inline std::vector<std::int32_t> PrimesOf(std::int64_t b)
{
    std::vector<std::int32_t> primes;
    AddPrimeFactors(b, primes);
    return primes;
}

} // namespace unitfrac
