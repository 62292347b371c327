// SPDX-License-Identifier: MIT
// The board of the Reversi player, its cells and the two colours.
//
// A board is 10 x 10 cells indexed by 10 * column + line; columns and lines
// 1 to 8 are the playing area and the ring around it stays empty, so a walk
// from any playing cell can read one step past the edge without leaving the
// array. Column 1 is leftmost on the screen, line 1 the top line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace reversi {

using Cell = std::uint8_t;
using Board = std::array<Cell, 100>;

inline constexpr Cell CellWhite = 0;
inline constexpr Cell CellBlack = 1;
inline constexpr Cell CellMarkedWhite = 3; // a piece's code plus 3, only inside PlayMove
inline constexpr Cell CellMarkedBlack = 4;
inline constexpr Cell CellEmpty = 9;

// The colour of a side is the code of its pieces.
enum class Colour : Cell { White = CellWhite, Black = CellBlack };

constexpr Cell PieceOf(Colour colour) { return static_cast<Cell>(colour); }
constexpr Colour OpponentOf(Colour colour) { return colour == Colour::White ? Colour::Black : Colour::White; }

inline constexpr std::uint8_t FirstCoordinate = 1;
inline constexpr std::uint8_t LastCoordinate = 8;

constexpr std::size_t CellIndex(std::uint8_t column, std::uint8_t line) { return std::size_t{10} * column + line; }

// A cell named by column and line: a move to play, chosen or typed. A typed
// one may name no playing cell.
struct Move {
    std::uint8_t column;
    std::uint8_t line;
    friend constexpr bool operator==(const Move&, const Move&) = default;
};

constexpr bool IsPlayingCell(Move move)
{
    return move.column >= FirstCoordinate && move.column <= LastCoordinate && move.line >= FirstCoordinate &&
           move.line <= LastCoordinate;
}

// Coordinates as a small set, one bit per value 0 to 15.
struct CoordinateSet {
    std::uint16_t bits = 0;
    constexpr bool Contains(int coordinate) const
    {
        return coordinate >= 0 && coordinate < 16 && ((bits >> coordinate) & 1U) != 0;
    }
};
// The columns and lines of the border ring.
inline constexpr CoordinateSet EdgeCoordinates{(1U << 0) | (1U << 9)};

// Every cell empty, border included: the board the position is entered on.
constexpr Board EmptyBoard()
{
    Board board{};
    board.fill(CellEmpty);
    return board;
}

// Counts over the 64 playing cells; the border is never counted.
std::uint8_t CountCells(const Board& board, Cell code);
std::uint8_t CountEmptyCells(const Board& board);

bool HasOccupiedNeighbour(const Board& board, std::uint8_t column, std::uint8_t line);

} // namespace reversi
