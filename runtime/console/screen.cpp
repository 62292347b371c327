// SPDX-License-Identifier: MIT
// The screen model's rules for each code, for clearing and for scrolling.
#include "console/internal/screen.h"

#include <algorithm>

namespace console {

// Scans back from the right edge, so blanks inside the text still count: "A B" in a row of 5
// columns gives 3, an all-blank row 0.
int TextLength(const Cell* cells, int columns)
{
    int length = columns;
    while (length > 0 && (cells[length - 1].code == ' ' || cells[length - 1].code == 0)) --length;
    return length;
}

void Screen::Reset(int columns, int rows, std::uint8_t attribute, ScrollListener* listener)
{
    columns_ = std::clamp(columns, 1, MaxColumns);
    rows_ = std::clamp(rows, 1, MaxRows);
    attribute_ = attribute;
    listener_ = listener;
    // Must come last: it blanks with the sizes and attribute just set.
    Clear();
}

void Screen::Put(std::uint8_t code)
{
    switch (code) {
    case 7: // the bell; nothing on the screen changes
        return;
    case 8:
        if (cursorColumn_ > 1) --cursorColumn_;
        return;
    case 13: cursorColumn_ = 1; return;
    case 10: LineFeed(); return;
    default:
        cells_[Index(cursorColumn_, cursorRow_)] = Cell{code, attribute_};
        // The wrap is immediate: with 80 columns, a code put in column 80 leaves the cursor at
        // column 1 of the next row, scrolling if that was the last row.
        if (++cursorColumn_ > columns_) {
            cursorColumn_ = 1;
            LineFeed();
        }
    }
}

void Screen::Clear()
{
    // The listener is not told of rows lost here, only of those scrolled off.
    for (int row = 1; row <= rows_; ++row) BlankRow(row);
    cursorColumn_ = 1;
    cursorRow_ = 1;
}

bool Screen::MoveCursor(int column, int row)
{
    if (column < 1 || column > columns_ || row < 1 || row > rows_) return false;
    cursorColumn_ = column;
    cursorRow_ = row;
    return true;
}

void Screen::LineFeed()
{
    // The column stays as it is.
    if (cursorRow_ < rows_)
        ++cursorRow_;
    else
        ScrollUp();
}

void Screen::ScrollUp()
{
    // Before the copying below, which overwrites row 1.
    if (listener_) listener_->RowScrolledOff(RowCells(1), columns_);
    for (int row = 1; row < rows_; ++row) std::copy_n(RowCells(row + 1), columns_, &cells_[Index(1, row)]);
    BlankRow(rows_);
}

void Screen::BlankRow(int row) { std::fill_n(&cells_[Index(1, row)], columns_, Cell{' ', attribute_}); }

} // namespace console
