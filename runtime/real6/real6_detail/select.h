// Choosing between two values with masks rather than jumps: the operands of
// unitfrac's search make data-dependent branches unpredictable.
#pragma once

#include <cstdint>

namespace real6::detail {

inline std::uint64_t MaskOf(bool condition) { return std::uint64_t{0} - static_cast<std::uint64_t>(condition); }

inline std::uint64_t Select(bool condition, std::uint64_t ifTrue, std::uint64_t ifFalse) {
    const std::uint64_t mask = MaskOf(condition);
    return (ifTrue & mask) | (ifFalse & ~mask);
}

inline bool Select(bool condition, bool ifTrue, bool ifFalse) { return ifFalse != ((ifTrue != ifFalse) && condition); }

} // namespace real6::detail
