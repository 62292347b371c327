// SPDX-License-Identifier: MIT
// A small state machine over ESC [ 6 n that survives a request cut in two.
#include "tests/support/cursor_request_scanner.h"

namespace testing_support {

std::optional<std::size_t> CursorRequestScanner::FindRequestEnd(std::string_view piece)
{
    for (std::size_t index = 0; index < piece.size(); ++index) {
        const char byte = piece[index];
        if (byte == '\x1b') {
            progress_ = Progress::Escape;
            continue;
        }
        switch (progress_) {
        case Progress::Escape: progress_ = byte == '[' ? Progress::Introducer : Progress::None; break;
        case Progress::Introducer: progress_ = byte == '6' ? Progress::Six : Progress::None; break;
        case Progress::Six:
            progress_ = Progress::None;
            if (byte == 'n') {
                return index + 1;
            }
            break;
        case Progress::None: break;
        }
    }
    return std::nullopt;
}

} // namespace testing_support
