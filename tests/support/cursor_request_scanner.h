// SPDX-License-Identifier: MIT
// Spotting the program's cursor position requests in its terminal output, so
// that the harness can answer them as a terminal would.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace testing_support {

// Finds the cursor position request ESC [ 6 n in a terminal output stream that
// arrives in arbitrary pieces; a request may straddle two pieces.
class CursorRequestScanner {
public:
    // The offset in `piece` just past the first request that ends within it, scanning
    // from the start of `piece` onwards; nothing if no request ends there.
    std::optional<std::size_t> FindRequestEnd(std::string_view piece);

private:
    enum class Progress { None, Escape, Introducer, Six };
    Progress progress_ = Progress::None;
};

} // namespace testing_support
