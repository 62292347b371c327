// SPDX-License-Identifier: MIT
// The turns of the game: computer runs, typed moves and the fill of the last cell.
#include "reversi/internal/game.h"

#include <optional>

#include "reversi/internal/play_move.h"
#include "reversi/internal/strategy.h"

namespace reversi {
namespace {

void CountMove(Game& game)
{
    game.moveCount = static_cast<std::int16_t>(static_cast<std::uint16_t>(game.moveCount) + 1U);
}

void RecountEmptyCells(Game& game) { game.emptyCells = CountEmptyCells(game.mainBoard); }

bool OneEmptyCellIsLeft(const Game& game) { return game.emptyCells == 1; }

// Who takes the last empty cell, asked once the move has been counted: after
// a computer move the side to move next, after a typed move the side that
// has just moved.
Colour FillColourAfterComputerMove(const Game& game) { return SideToMove(game); }
Colour FillColourAfterUserMove(const Game& game) { return OpponentOf(SideToMove(game)); }

} // namespace

Game StartGame(const Board& enteredPosition) { return Game{enteredPosition, 0, 0}; }

Colour SideToMove(const Game& game)
{
    // Wrapping by 2^16 keeps the parity, so the unsigned view gives it.
    return static_cast<std::uint16_t>(game.moveCount) % 2U == 0 ? Colour::White : Colour::Black;
}

bool GameIsOver(const Game& game) { return game.emptyCells == 0; }

void PlayComputerRun(Game& game, std::int16_t movesRequested)
{
    for (std::int16_t move = 0; move < movesRequested; ++move) {
        const Colour mover = SideToMove(game);
        const std::optional<Move> chosen = ChooseComputerMove(game.mainBoard, mover);
        if (!chosen) {
            // Counted all the same, so that the turn does not end the game
            // on a board without any piece.
            RecountEmptyCells(game);
            return;
        }
        game.mainBoard = PlayMove(game.mainBoard, mover, *chosen);
        CountMove(game);
        RecountEmptyCells(game);
        if (OneEmptyCellIsLeft(game)) {
            FillLastCell(game, FillColourAfterComputerMove(game));
            return;
        }
    }
}

void PlayUserMove(Game& game, Move move)
{
    if (!IsPlayingCell(move)) {
        // Counted all the same, so that a mistyped first move does not end
        // the game as if the board were full.
        RecountEmptyCells(game);
        return;
    }
    const Colour mover = SideToMove(game);
    game.mainBoard = PlayMove(game.mainBoard, mover, move);
    CountMove(game);
    RecountEmptyCells(game);
    if (OneEmptyCellIsLeft(game)) FillLastCell(game, FillColourAfterUserMove(game));
}

void FillLastCell(Game& game, Colour colour)
{
    for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line) {
        for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column) {
            if (game.mainBoard[CellIndex(column, line)] != CellEmpty) continue;
            game.mainBoard = PlayMove(game.mainBoard, colour, {column, line});
            game.emptyCells = 0;
            return;
        }
    }
}

PieceCounts CountPieces(const Board& board) { return {CountCells(board, CellWhite), CountCells(board, CellBlack)}; }

} // namespace reversi
