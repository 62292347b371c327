// SPDX-License-Identifier: MIT
// The changes of the best decomposition within one pass: the first
// decomposition found, then each later one whose last denominator is
// strictly smaller than that of the one kept before. Only these change what
// the progress line shows, since the best keeps the first of equal ones; the
// fast search reports exactly these, and the tests, the compare tool and the
// fuzz targets compare the searches by them.
#pragma once

#include <cstdint>
#include <optional>

namespace unitfrac {

class BestChangeFilter {
public:
    // Whether a decomposition with this last denominator changes the best.
    bool Changes(std::int32_t last) const { return !bestLast_ || last < *bestLast_; }

    // Changes(last), and where it does, the decomposition becomes the best.
    bool Admit(std::int32_t last)
    {
        if (!Changes(last)) return false;
        bestLast_ = last;
        return true;
    }

    // The last denominator of the best so far; nothing before the first.
    std::optional<std::int32_t> BestLast() const { return bestLast_; }

private:
    std::optional<std::int32_t> bestLast_;
};

} // namespace unitfrac
