// SPDX-License-Identifier: MIT
// Sent to the terminal:
//   ESC [ H ESC [ 2 J   clear the screen, cursor to the top left corner
//   ESC [ row ; col H   place the cursor
//   BEL, BS, CR, LF     the bell, one column left, column 1, one row down
//                       (scrolling on the bottom row)
//   a glyph in UTF-8    a code shown in its cell (see SendCodeAtCursor)
// To draw the screen again (after a stop, or when the terminal is resized):
//   ESC [ H ESC [ 2 J, then for each row that holds text ESC [ row ; 1 H and
//   its glyphs up to its last one that is not blank, then ESC [ row ; col H
//   for the cursor. A window row is drawn as ESC [ row ; 1 H and the glyphs
//   of all its columns.
#include "console/internal/ansi_view.h"

#include <algorithm>

namespace console {
namespace {

constexpr char ClearSequence[] = "\x1b[H\x1b[2J";

} // namespace

void AnsiView::ShowCode(std::uint8_t code, const Screen& screen)
{
    if (!windowed_) {
        output_.SendCodeAtCursor(code, screen);
        return;
    }
    if (code == 7) output_.Send("\a");
    windowChanged_ = true;
}

void AnsiView::ShowCleared()
{
    if (windowed_)
        windowChanged_ = true;
    else
        output_.Send(ClearSequence);
}

void AnsiView::ShowCursorMoved(const Screen& screen)
{
    if (windowed_)
        windowChanged_ = true;
    else
        output_.SendPlacement(screen.CursorColumn(), screen.CursorRow());
}

void AnsiView::UpdateWindow(const Screen& screen)
{
    if (!windowed_ || !windowChanged_) return;
    windowChanged_ = false;
    const int cursorRow = screen.CursorRow();
    top_ = std::clamp(top_, std::max(1, cursorRow - windowRows_ + 1),
                      std::min(cursorRow, screen.Rows() - windowRows_ + 1));
    for (int windowRow = 1; windowRow <= windowRows_; ++windowRow) DrawWindowRow(screen, windowRow);
    output_.SendPlacement(std::min(screen.CursorColumn(), windowColumns_), cursorRow - top_ + 1);
}

void AnsiView::DrawWindowRow(const Screen& screen, int windowRow)
{
    const Cell* cells = screen.RowCells(top_ + windowRow - 1);
    std::uint8_t* shown = &shown_[static_cast<std::size_t>(windowRow - 1) * Screen::MaxColumns];
    const auto columns = static_cast<std::size_t>(windowColumns_);
    bool same = true;
    for (std::size_t i = 0; i < columns && same; ++i) same = shown[i] == cells[i].code;
    if (same) return;
    output_.SendPlacement(1, windowRow);
    for (std::size_t i = 0; i < columns; ++i) {
        output_.SendGlyph(cells[i].code);
        shown[i] = cells[i].code;
    }
}

void AnsiView::Redraw(const Screen& screen, int terminalColumns, int terminalRows)
{
    output_.Send(ClearSequence);
    windowed_ = terminalColumns < screen.Columns() || terminalRows < screen.Rows();
    if (windowed_) {
        windowColumns_ = std::min(terminalColumns, screen.Columns());
        windowRows_ = std::min(terminalRows, screen.Rows());
        shown_.fill(' ');
        top_ = 1;
        windowChanged_ = true;
        UpdateWindow(screen);
        return;
    }
    for (int row = 1; row <= screen.Rows(); ++row) {
        const Cell* cells = screen.RowCells(row);
        const int length = TextLength(cells, screen.Columns());
        if (length == 0) continue;
        output_.SendPlacement(1, row);
        for (int i = 0; i < length; ++i) output_.SendGlyph(cells[i].code);
    }
    ShowCursorMoved(screen);
}

} // namespace console
