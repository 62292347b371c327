#include "turns.h"

#include "play_move.h"
#include "strategy.h"

namespace reversi {
namespace {

void CountMove(Game& game)
{
    game.MoveCount = static_cast<std::int16_t>(static_cast<std::uint16_t>(game.MoveCount) + 1U);
}

bool IsPlayingCoordinate(std::uint8_t coordinate)
{
    return coordinate >= FirstCoordinate && coordinate <= LastCoordinate;
}

} // namespace

void PlayOnMainBoard(Game& game, std::uint8_t column, std::uint8_t line)
{
    game.SearchLevel = 1;
    game.WorkBoard = game.MainBoard;
    PlayMove(game, column, line);
    game.MainBoard = game.WorkBoard;
}

void FillLastCell(Game& game)
{
    for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line) {
        for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column) {
            if (game.MainBoard[CellIndex(column, line)] != CellEmpty) continue;
            PlayMove(game, column, line);
            game.MainBoard = game.WorkBoard;
            game.EmptyCells = 0;
            return;
        }
    }
}

void PlayComputerRun(Game& game, std::int16_t movesRequested)
{
    for (std::int16_t move = 0; move < movesRequested; ++move) {
        ChooseComputerMove(game);
        if (game.BestScore == NoBestScore) {
            // Nothing played; counted all the same, so that the turn does
            // not end the game on a board without any piece.
            CountEmptyCells(game);
            return;
        }
        PlayOnMainBoard(game, game.BestColumn, game.BestLine);
        CountMove(game);
        CountEmptyCells(game);
        if (game.EmptyCells == 1) {
            FillLastCell(game);
            return;
        }
    }
}

void PlayUserMove(Game& game, std::optional<MoveTarget> target)
{
    if (!target || !IsPlayingCoordinate(target->MoveColumn) || !IsPlayingCoordinate(target->MoveLine)) {
        // Nothing played; counted all the same, so that a mistyped first
        // move does not end the game as if the board were full.
        CountEmptyCells(game);
        return;
    }
    PlayOnMainBoard(game, target->MoveColumn, target->MoveLine);
    // Level 0 hands a last-cell fill to the side that has just moved.
    game.SearchLevel = 0;
    CountMove(game);
    CountEmptyCells(game);
    if (game.EmptyCells == 1) FillLastCell(game);
}

PieceCounts CountPieces(const Board& board)
{
    return {CountCells(board, CellWhite), CountCells(board, CellBlack)};
}

} // namespace reversi
