// SPDX-License-Identifier: MIT
// A condition as a mask rather than a jump: the operands of unitfrac's
// search make data-dependent branches unpredictable.
#pragma once

#include <cstdint>

namespace real6::detail {

inline std::uint64_t MaskOf(bool condition) { return std::uint64_t{0} - static_cast<std::uint64_t>(condition); }

} // namespace real6::detail
