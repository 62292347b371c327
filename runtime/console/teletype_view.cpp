// SPDX-License-Identifier: MIT
// The teletype's moves, made of carriage returns, line feeds and the glyphs of the model's rows.
#include "console/internal/teletype_view.h"

namespace console {

// Follows the model's cursor on a device that cannot move up or jump to a column. row_ and column_
// hold where the device was last left; a move is worked out from them, rows are retyped to reach
// the target, and Settle records the new place.
void TeletypeView::ShowCleared()
{
    if (column_ > 1) NewLine();
    row_ = column_ = 1;
}

void TeletypeView::ShowCursorMoved(const Screen& screen)
{
    const int row = screen.CursorRow();
    const int column = screen.CursorColumn();
    if (row > row_) {
        for (int passed = row_ + 1; passed < row; ++passed) {
            NewLine();
            TypeRow(screen, passed, TextLength(screen.RowCells(passed), screen.Columns()));
        }
        NewLine();
    } else if (row < row_ && (column_ > 1 || TextLength(screen.RowCells(row_), screen.Columns()) > 0)) {
        // There is no way up, so the target row is typed again on a new line, unless the present
        // line is still blank and can be reused.
        NewLine();
    } else {
        output_.Send("\r");
    }
    TypeRow(screen, row, column - 1);
    Settle(screen);
}

void TeletypeView::Settle(const Screen& screen)
{
    row_ = screen.CursorRow();
    column_ = screen.CursorColumn();
}

void TeletypeView::Redraw(const Screen& screen)
{
    NewLine();
    TypeRow(screen, screen.CursorRow(), screen.CursorColumn() - 1);
    Settle(screen);
}

void TeletypeView::NewLine() { output_.Send("\r\n"); }

void TeletypeView::TypeRow(const Screen& screen, int row, int count)
{
    const Cell* cells = screen.RowCells(row);
    for (int i = 0; i < count; ++i) output_.SendGlyph(cells[i].code);
}

} // namespace console
