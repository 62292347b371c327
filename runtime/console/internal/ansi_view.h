// SPDX-License-Identifier: MIT
// The screen model drawn on a terminal with ANSI sequences (listed in
// ansi_view.cpp).
//
// Where the terminal is at least as large as the screen, each change is sent
// as it happens and the terminal's cursor follows the model's. Where it is
// smaller, it shows a window of the model: as many rows and columns as fit,
// the rows chosen so that the cursor's row is among them and moving only as
// far as the cursor makes them; before each flush the rows of the window
// that changed are drawn again and the cursor placed on its cell.
#pragma once

#include <array>
#include <cstdint>

#include "console/internal/screen.h"
#include "console/internal/terminal_output.h"

namespace console {

class AnsiView {
public:
    explicit AnsiView(TerminalOutput& output) : output_(output) {}
    // The terminal as large as the screen, as at start.
    void Reset() { windowed_ = false; }

    // Called before the model takes each code, then after a clear or a
    // cursor move.
    void ShowCode(std::uint8_t code, const Screen& screen);
    void ShowCleared();
    void ShowCursorMoved(const Screen& screen);
    // Before each flush.
    void UpdateWindow(const Screen& screen);
    // The whole model drawn again for a terminal of this size.
    void Redraw(const Screen& screen, int terminalColumns, int terminalRows);

private:
    void DrawWindowRow(const Screen& screen, int windowRow);

    TerminalOutput& output_;
    bool windowed_ = false;
    int windowColumns_ = 0;
    int windowRows_ = 0;
    int top_ = 1; // the model's row on the window's first
    bool windowChanged_ = false;
    // The codes the window shows, row after row of MaxColumns; filled as
    // the window opens.
    std::array<std::uint8_t, std::size_t{Screen::MaxColumns} * Screen::MaxRows> shown_;
};

} // namespace console
