// SPDX-License-Identifier: MIT
// Splitting a program's output into lines.
#include "tests/support/pty_session.h"

namespace testing_support {

// Cuts text at each '\n' and drops the separators: "a\n\nb" gives "a", "" and "b". A final line
// end adds no empty line, and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace testing_support
