// SPDX-License-Identifier: MIT
// The screen as a PC text console holds it: cells of a code and a colour
// attribute, and a cursor. Every code written goes through Put, which applies
// the console's rules for bell, backspace, carriage return, line feed, the
// wrap after the last column and the scroll on the bottom row.
#pragma once

#include <array>
#include <cstdint>

namespace console {

// Left unwritten until the screen blanks it, as Reset does for every cell
// that the screen shows.
struct Cell {
    std::uint8_t code;
    std::uint8_t attribute;
};

// How many of a row's cells its text takes: up to the last one that is not
// blank (a blank or code 0, which shows as one). A transcript line and a
// row drawn again show that much.
int TextLength(const Cell* cells, int columns);

// Told of each row just before a scroll takes it off the top.
class ScrollListener {
public:
    virtual void RowScrolledOff(const Cell* row, int columns) = 0;

protected:
    ~ScrollListener() = default;
};

class Screen {
public:
    static constexpr int MaxColumns = 255; // cursor coordinates are 8-bit
    static constexpr int MaxRows = 255;

    // A screen of blanks, the cursor at the top left corner.
    void Reset(int columns, int rows, std::uint8_t attribute, ScrollListener* listener = nullptr);
    void Put(std::uint8_t code);
    void Clear();
    // Only a cell on the screen is taken; returns whether the cursor moved there.
    bool MoveCursor(int column, int row);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int CursorColumn() const { return cursorColumn_; }
    int CursorRow() const { return cursorRow_; }
    std::uint8_t Attribute() const { return attribute_; }
    const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
    const Cell* RowCells(int row) const { return &cells_[Index(1, row)]; }

private:
    static constexpr std::size_t Index(int column, int row)
    {
        return static_cast<std::size_t>((row - 1) * MaxColumns + (column - 1));
    }
    void LineFeed();
    void ScrollUp();
    void BlankRow(int row);

    std::array<Cell, std::size_t{MaxColumns} * MaxRows> cells_; // blanked by Reset
    int columns_ = 80;
    int rows_ = 25;
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    std::uint8_t attribute_ = 0x07;
    ScrollListener* listener_ = nullptr;
};

} // namespace console
