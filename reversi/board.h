// The board and the game state of the Reversi player.
//
// A board is 10 x 10 cells indexed by 10 * column + line; columns and lines
// 1 to 8 are the playing area and the ring around it stays empty, so a walk
// from any playing cell can read one step past the edge without leaving the
// array.
#pragma once

#include <array>
#include <cstdint>

namespace reversi {

using Cell = std::uint8_t;
using Board = std::array<Cell, 100>;

inline constexpr Cell CellWhite = 0;
inline constexpr Cell CellBlack = 1;
inline constexpr Cell CellMarkedWhite = 3; // a piece's code plus 3, only inside PlayMove
inline constexpr Cell CellMarkedBlack = 4;
inline constexpr Cell CellEmpty = 9;

inline constexpr std::uint8_t FirstCoordinate = 1;
inline constexpr std::uint8_t LastCoordinate = 8;

constexpr std::size_t CellIndex(std::uint8_t column, std::uint8_t line)
{
    return std::size_t{10} * column + line;
}

// Coordinates as a small set, one bit per value 0 to 15.
struct CoordinateSet {
    std::uint16_t bits = 0;
    constexpr bool Contains(int coordinate) const
    {
        return coordinate >= 0 && coordinate < 16 && ((bits >> coordinate) & 1U) != 0;
    }
};
inline constexpr CoordinateSet BorderCoordinates{(1U << 0) | (1U << 9)};

// Everything the game keeps for the whole run. A value-initialised Game is
// the state before the program's first statement: every field zero.
struct Game {
    Board MainBoard{};
    Board WorkBoard{};
    Board ReplyBase{};
    std::int16_t MoveCount = 0;     // even: White to move
    std::uint8_t SearchLevel = 0;   // 1 top-level move, 2 reply in the look-ahead, 0 after a user move
    std::uint8_t EmptyCells = 0;    // recounted only after a move
    CoordinateSet EdgeCoordinates{};
    std::int16_t BestScore = 0;
    std::int16_t ReplyMinimum = 0;
    std::uint8_t BestColumn = 0;
    std::uint8_t BestLine = 0;
};

// Every cell of the main board, border included, becomes empty.
void ClearMainBoard(Game& game);
// The state the turns start from: the edges known and no move played yet.
void BeginTurns(Game& game);

// The colour that the next PlayMove places, from the level and the move count.
Cell MoverColour(const Game& game);

std::uint8_t CountCells(const Board& board, Cell code);
void CountEmptyCells(Game& game);
bool HasOccupiedNeighbour(const Board& board, std::uint8_t column, std::uint8_t line);

} // namespace reversi
