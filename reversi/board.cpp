// SPDX-License-Identifier: MIT
// Counting cells of the playing area and looking at a cell's neighbours.
#include "reversi/internal/board.h"

namespace reversi {

// The count cannot overflow its 8 bits, since at most 64 cells are visited.
std::uint8_t CountCells(const Board& board, Cell code)
{
    std::uint8_t count = 0;
    for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column)
        for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line)
            if (board[CellIndex(column, line)] == code) ++count;
    return count;
}

std::uint8_t CountEmptyCells(const Board& board) { return CountCells(board, CellEmpty); }

bool HasOccupiedNeighbour(const Board& board, std::uint8_t column, std::uint8_t line)
{
    // The offsets are int because they can be -1. Column and line must be 1 to 8: cell (1, 1) then
    // reaches down to index 0 and cell (8, 8) up to 99, the two ends of the array.
    const auto occupied = [&](int dColumn, int dLine) {
        const auto index = static_cast<std::size_t>(10 * (column + dColumn) + (line + dLine));
        return board[index] != CellEmpty;
    };
    return occupied(-1, -1) || occupied(0, -1) || occupied(1, -1) || occupied(-1, 1) || occupied(0, 1) ||
           occupied(1, 1) || occupied(1, 0) || occupied(-1, 0);
}

} // namespace reversi
