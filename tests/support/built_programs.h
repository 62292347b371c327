// SPDX-License-Identifier: MIT
// The programs a test runs, as the build tells it: use_built_programs
// (cmake/folder_targets.cmake) defines PROGRAM_NAMES, the names of the
// programs this configuration builds, comma-separated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline std::vector<std::string> BuiltPrograms()
{
    std::vector<std::string> names;
    const std::string_view all = PROGRAM_NAMES;
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t comma = std::min(all.find(',', start), all.size());
        names.emplace_back(all.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

} // namespace testing_support
