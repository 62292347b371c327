#include "play_move.h"

#include <array>

namespace reversi {
namespace {

struct Direction {
    int column;
    int line;
};

// Down, up, right, left, then the four diagonals.
constexpr std::array<Direction, 8> WalkDirections{{
    {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1},
}};

constexpr Cell MarkOf(Cell piece) { return static_cast<Cell>(piece + 3); }
constexpr Cell PieceOfMark(Cell mark) { return static_cast<Cell>(mark - 3); }

// The walk would step onto the border next: stop before reading it.
bool NextStepIsOnEdge(const Game& game, int column, int line, Direction direction)
{
    return (direction.column != 0 && game.EdgeCoordinates.Contains(column)) ||
           (direction.line != 0 && game.EdgeCoordinates.Contains(line));
}

// Marks the opponent pieces of one direction and then settles them: turned
// when the walk ended on the mover's own piece, restored otherwise. Marks
// only ever lie on the cells this walk passed, so only those are settled.
void WalkAndSettle(Game& game, std::uint8_t column, std::uint8_t line, Direction direction, Cell mover)
{
    const auto opponent = static_cast<Cell>(1 - mover);
    std::array<std::size_t, 8> passed{};
    std::size_t passedCount = 0;
    Cell lastCode = CellEmpty;

    for (int steps = 1;; ++steps) {
        const int walkColumn = column + steps * direction.column;
        const int walkLine = line + steps * direction.line;
        const auto index = static_cast<std::size_t>(10 * walkColumn + walkLine);
        lastCode = game.WorkBoard[index];
        if (lastCode != opponent) break; // the mover's piece or an empty cell
        game.WorkBoard[index] = MarkOf(lastCode);
        passed[passedCount++] = index;
        // An opponent piece never lies on the empty ring, so even without the
        // edge test the next step would stay inside the 10 x 10 array.
        if (NextStepIsOnEdge(game, walkColumn + direction.column, walkLine + direction.line, direction)) break;
    }

    const bool closed = lastCode == mover;
    for (std::size_t i = 0; i < passedCount; ++i) {
        Cell& cell = game.WorkBoard[passed[i]];
        cell = closed ? mover : PieceOfMark(cell);
    }
}

} // namespace

void PlayMove(Game& game, std::uint8_t column, std::uint8_t line)
{
    const Cell mover = MoverColour(game);
    for (const Direction direction : WalkDirections)
        WalkAndSettle(game, column, line, direction, mover);
    game.WorkBoard[CellIndex(column, line)] = mover;
}

} // namespace reversi
