// SPDX-License-Identifier: MIT
// The way out of every operation's error path: the hook lives in the library, not inline.
#pragma once

#include <cstdint>
#include <source_location>

namespace real6::detail {

// Hands the error to the installed hook; returns only if the hook does.
[[gnu::cold]] void RaiseRealError(std::uint8_t errorNumber, std::source_location place);

} // namespace real6::detail
