// SPDX-License-Identifier: MIT
// The terminal the harness shows a program's output on, emulated by libvterm.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace testing_support {

// A terminal emulated by libvterm: takes a program's output bytes and shows the
// resulting screen as text. It answers nothing back to the program.
class VirtualScreen {
public:
    VirtualScreen(int columns, int rows);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    void Feed(std::string_view bytes);
    // As a terminal window resized: libvterm keeps what fits.
    void Resize(int columns, int rows);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // Row from 1, UTF-8; the trimmed form drops trailing blanks.
    std::string RowText(int row) const;
    std::string TrimmedRowText(int row) const;
    int CursorColumn() const;  // from 1
    int CursorRow() const;     // from 1
    int BellCount() const { return bellCount_; }
    // Rows pushed off the top by scrolling, oldest first, trimmed.
    const std::vector<std::string>& ScrolledOffRows() const { return scrolledOffRows_; }

private:
    struct Callbacks;  // libvterm's C callbacks, defined beside the implementation

    int columns_;
    int rows_;
    VTerm* terminal_;
    VTermScreen* screen_;
    VTermState* state_;
    int bellCount_ = 0;
    std::vector<std::string> scrolledOffRows_;
};

} // namespace testing_support
