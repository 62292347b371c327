// SPDX-License-Identifier: MIT
// The pair loops and the remainder test of Euclid's algorithm.
#include "fraccount/internal/fraction_count.h"

namespace fraccount {

bool InLowestTerms(std::int16_t a, std::int16_t b)
{
    std::int16_t x = a;
    std::int16_t y = b;
    // a < b, and each remainder is smaller than its divisor: x and y never
    // meet while both are nonzero, and nothing is divided by zero.
    do {
        if (x > y)
            x = static_cast<std::int16_t>(x % y);
        else if (y > x)
            y = static_cast<std::int16_t>(y % x);
    } while (x != 0 && y != 0);
    return x == 1 || y == 1;
}

std::int32_t CountReducedFractions(std::int16_t denominatorLimit)
{
    std::int32_t fractionCount = 0;
    for (std::int16_t b = 2; b < denominatorLimit; ++b)
        for (std::int16_t a = 1; a < b; ++a)
            if (InLowestTerms(a, b)) ++fractionCount;
    return fractionCount;
}

} // namespace fraccount
