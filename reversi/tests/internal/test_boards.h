// SPDX-License-Identifier: MIT
// Boards written as a person sees them: eight rows for lines 1 to 8, top
// to bottom, of eight symbols for columns 1 to 8 ("0" White, "*" Black,
// "." empty), and the positions that several tests start from.
#pragma once

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>

#include "reversi/internal/board.h"
#include "reversi/internal/game.h"

namespace reversi {

// GoogleTest prints a move as its column and line.
inline void PrintTo(const Move& move, std::ostream* out)
{
    *out << "column " << int(move.column) << " line " << int(move.line);
}

inline void PrintTo(Colour colour, std::ostream* out) { *out << (colour == Colour::White ? "White" : "Black"); }

namespace test_boards {

using BoardRows = std::array<std::string, 8>;

inline Board BoardFromRows(const BoardRows& rows)
{
    Board board = EmptyBoard();
    for (std::uint8_t line = 1; line <= 8; ++line) {
        const std::string& row = rows[line - 1U];
        if (row.size() != 8) throw std::invalid_argument("a board row has 8 symbols: " + row);
        for (std::uint8_t column = 1; column <= 8; ++column) {
            const char symbol = row[column - 1U];
            Cell code = CellEmpty;
            if (symbol == '0')
                code = CellWhite;
            else if (symbol == '*')
                code = CellBlack;
            else if (symbol != '.')
                throw std::invalid_argument("unknown board symbol in " + row);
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

// clang-format off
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
// White's first computer move from the opening, column 4 line 6.
inline const BoardRows AfterWhitesFirstMove{
    "........", "........", "........", "...0*...", "...00...", "...0....", "........", "........"};
// Black's computer reply to it, column 3 line 6.
inline const BoardRows AfterBlacksReply{
    "........", "........", "........", "...0*...", "...*0...", "..*0....", "........", "........"};
inline const BoardRows NoPieceRows{
    "........", "........", "........", "........", "........", "........", "........", "........"};
// clang-format on

// A game ready for its first turn on the given position, with the side to
// move given by the move count.
inline Game GameOn(const BoardRows& rows, std::int16_t moveCount = 0)
{
    Game game = StartGame(BoardFromRows(rows));
    game.moveCount = moveCount;
    return game;
}

} // namespace test_boards
} // namespace reversi
