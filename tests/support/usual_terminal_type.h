// SPDX-License-Identifier: MIT
// The TERM a started program sees where a test names no other.
#pragma once

namespace testing_support {

inline constexpr const char* UsualTerminalType = "xterm-256color";

} // namespace testing_support
