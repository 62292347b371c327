#include "board.h"

namespace reversi {

void ClearMainBoard(Game& game)
{
    game.MainBoard.fill(CellEmpty);
}

void BeginTurns(Game& game)
{
    game.EdgeCoordinates = BorderCoordinates;
    game.MoveCount = 0;
}

Cell MoverColour(const Game& game)
{
    // The sum may be negative once the 16-bit count has wrapped; its parity is
    // what counts, and that survives the unsigned conversion.
    const auto sum = static_cast<std::uint32_t>(game.SearchLevel) +
                     static_cast<std::uint32_t>(static_cast<std::uint16_t>(game.MoveCount)) + 1U;
    return static_cast<Cell>(sum % 2U);
}

std::uint8_t CountCells(const Board& board, Cell code)
{
    std::uint8_t count = 0;
    for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column)
        for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line)
            if (board[CellIndex(column, line)] == code) ++count;
    return count;
}

void CountEmptyCells(Game& game)
{
    game.EmptyCells = CountCells(game.MainBoard, CellEmpty);
}

bool HasOccupiedNeighbour(const Board& board, std::uint8_t column, std::uint8_t line)
{
    const auto occupied = [&](int dColumn, int dLine) {
        const auto index = static_cast<std::size_t>(10 * (column + dColumn) + (line + dLine));
        return board[index] != CellEmpty;
    };
    return occupied(-1, -1) || occupied(0, -1) || occupied(1, -1) ||
           occupied(-1, 1) || occupied(0, 1) || occupied(1, 1) ||
           occupied(1, 0) || occupied(-1, 0);
}

} // namespace reversi
