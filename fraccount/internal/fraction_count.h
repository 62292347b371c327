// SPDX-License-Identifier: MIT
// Counting the different fractions a/b with 0 < a < b < 1000: the pairs in
// lowest terms.
#pragma once

#include <cstdint>

namespace fraccount {

// Whether a and b (0 < a < b) have no common divisor above 1, by the
// remainder form of Euclid's algorithm.
bool InLowestTerms(std::int16_t a, std::int16_t b);

// The pairs 0 < a < b < denominatorLimit in lowest terms.
std::int32_t CountReducedFractions(std::int16_t denominatorLimit = 1000);

} // namespace fraccount
