// Boards written as a person sees them: eight rows for lines 1 to 8, top
// to bottom, of eight symbols for columns 1 to 8 ("0" White, "*" Black,
// "." empty).
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "board.h"

namespace reversi::testing {

using BoardRows = std::array<std::string, 8>;

inline Board BoardFromRows(const BoardRows& rows)
{
    Board board;
    board.fill(CellEmpty);
    for (std::uint8_t line = 1; line <= 8; ++line) {
        const std::string& row = rows[line - 1U];
        if (row.size() != 8) throw std::invalid_argument("a board row has 8 symbols: " + row);
        for (std::uint8_t column = 1; column <= 8; ++column) {
            const char symbol = row[column - 1U];
            Cell code = CellEmpty;
            if (symbol == '0') code = CellWhite;
            else if (symbol == '*') code = CellBlack;
            else if (symbol != '.') throw std::invalid_argument("unknown board symbol in " + row);
            board[CellIndex(column, line)] = code;
        }
    }
    return board;
}

// Any code other than the three shows as "?", so a stray mark is visible.
inline BoardRows RowsOf(const Board& board)
{
    BoardRows rows;
    for (std::uint8_t line = 1; line <= 8; ++line)
        for (std::uint8_t column = 1; column <= 8; ++column) {
            const Cell code = board[CellIndex(column, line)];
            rows[line - 1U] += code == CellWhite ? '0' : code == CellBlack ? '*' : code == CellEmpty ? '.' : '?';
        }
    return rows;
}

inline bool BorderIsEmpty(const Board& board)
{
    for (std::uint8_t i = 0; i < 10; ++i) {
        const auto edge = static_cast<std::uint8_t>(9);
        if (board[CellIndex(i, 0)] != CellEmpty || board[CellIndex(i, edge)] != CellEmpty ||
            board[CellIndex(0, i)] != CellEmpty || board[CellIndex(edge, i)] != CellEmpty)
            return false;
    }
    return true;
}

inline const BoardRows OpeningRows{
    "........",
    "........",
    "........",
    "...0*...",
    "...*0...",
    "........",
    "........",
    "........",
};

// A game ready for its first turn on the given position.
inline Game GameOn(const BoardRows& rows, std::int16_t moveCount = 0)
{
    Game game{};
    game.MainBoard = BoardFromRows(rows);
    BeginTurns(game);
    game.MoveCount = moveCount;
    return game;
}

} // namespace reversi::testing
