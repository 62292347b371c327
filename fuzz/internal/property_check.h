// SPDX-License-Identifier: MIT
// How a fuzz target reports a broken property: a line naming the property
// and its place, then abort, which libFuzzer takes as a finding and saves
// the input for.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace fuzz {

inline void Require(bool holds, const char* property, std::source_location place = std::source_location::current())
{
    if (holds) return;
    std::fprintf(stderr, "property broken at %s:%u: %s\n", place.file_name(), static_cast<unsigned>(place.line()),
                 property);
    std::abort();
}

} // namespace fuzz
