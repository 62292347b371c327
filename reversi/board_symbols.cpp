// SPDX-License-Identifier: MIT
// Cell codes to symbols, and the keys of the position entry to cells.
#include "reversi/internal/board_symbols.h"

namespace reversi {

std::optional<std::uint8_t> SymbolOf(Cell code)
{
    switch (code) {
    case CellWhite: return '0';
    case CellBlack: return '*';
    case CellEmpty: return '.';
    default: return std::nullopt;
    }
}

void PlacePositionKey(Board& board, std::uint8_t keyNumber, std::uint8_t key)
{
    const auto column = static_cast<std::uint8_t>(keyNumber % 4 + 3);
    const auto line = static_cast<std::uint8_t>(keyNumber / 4 + 3);
    Cell& cell = board[CellIndex(column, line)];
    if (key == '0') cell = CellWhite;
    if (key == '*') cell = CellBlack;
    if (key == '.') cell = CellEmpty;
}

} // namespace reversi
