// SPDX-License-Identifier: MIT
// The screen model on a terminal that takes no escape sequences (TERM=dumb,
// or no TERM): the terminal is driven as a teletype, with glyphs, CR, LF, BS
// and BEL only, so that it shows what the piped transcript would, as the
// program writes it. A cursor move within the cursor's row returns the
// carriage and types the row again up to the new column; a move down types
// the rows passed on lines of their own; a move up, and a clear, start a new
// line, as a teletype cannot go back.
#pragma once

#include <cstdint>

#include "console/internal/screen.h"
#include "console/internal/terminal_output.h"

namespace console {

class TeletypeView {
public:
    explicit TeletypeView(TerminalOutput& output) : output_(output) {}

    // Called before the model takes each code, then after a clear or a
    // cursor move.
    void ShowCode(std::uint8_t code, const Screen& screen) { output_.SendCodeAtCursor(code, screen); }
    void ShowCleared();
    void ShowCursorMoved(const Screen& screen);
    // After each flush: the carriage stands where the model's cursor does.
    void Settle(const Screen& screen);
    // After a stop: the cursor's row typed again on a new line, up to the cursor.
    void Redraw(const Screen& screen);

private:
    void NewLine();
    void TypeRow(const Screen& screen, int row, int count);

    TerminalOutput& output_;
    int row_ = 1;
    int column_ = 1;
};

} // namespace console
