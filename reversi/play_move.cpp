// SPDX-License-Identifier: MIT
// Placing a piece and turning, in each of the eight directions, the run it closes.
#include "reversi/internal/play_move.h"

#include <array>

namespace reversi {
namespace {

struct Direction {
    int column;
    int line;
};

// Down, up, right, left, then the four diagonals.
constexpr std::array<Direction, 8> WalkDirections{
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}}};

constexpr Cell MarkOf(Cell piece) { return static_cast<Cell>(piece + 3); }
constexpr Cell PieceOfMark(Cell mark) { return static_cast<Cell>(mark - 3); }

// The walk would step onto the border next: stop before reading it.
bool NextStepIsOnEdge(int column, int line, Direction direction)
{
    return (direction.column != 0 && EdgeCoordinates.Contains(column)) ||
           (direction.line != 0 && EdgeCoordinates.Contains(line));
}

// Marks the opponent pieces of one direction and then settles them: turned
// when the walk ended on the mover's own piece, restored otherwise. Marks
// only ever lie on the cells this walk passed, so only those are settled.
void WalkAndSettle(Board& board, Move move, Direction direction, Colour moverColour)
{
    const Cell mover = PieceOf(moverColour);
    const Cell opponent = PieceOf(OpponentOf(moverColour));
    std::array<std::size_t, 8> passed{};
    std::size_t passedCount = 0;
    Cell lastCode = CellEmpty;

    for (int steps = 1;; ++steps) {
        const int walkColumn = move.column + steps * direction.column;
        const int walkLine = move.line + steps * direction.line;
        const auto index = static_cast<std::size_t>(10 * walkColumn + walkLine);
        lastCode = board[index];
        if (lastCode != opponent) break; // the mover's piece or an empty cell
        board[index] = MarkOf(lastCode);
        passed[passedCount++] = index;
        // An opponent piece never lies on the empty ring, so even without the
        // edge test the next step would stay inside the 10 x 10 array.
        if (NextStepIsOnEdge(walkColumn + direction.column, walkLine + direction.line, direction)) break;
    }

    const bool closed = lastCode == mover;
    for (std::size_t i = 0; i < passedCount; ++i) {
        Cell& cell = board[passed[i]];
        cell = closed ? mover : PieceOfMark(cell);
    }
}

} // namespace

Board PlayMove(const Board& board, Colour mover, Move move)
{
    Board after = board;
    for (const Direction direction : WalkDirections) WalkAndSettle(after, move, direction, mover);
    after[CellIndex(move.column, move.line)] = PieceOf(mover);
    return after;
}

} // namespace reversi
