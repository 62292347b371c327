// SPDX-License-Identifier: MIT
// The game: the state kept from one turn to the next, and what a turn does
// to it (a run of computer moves, a typed move, the fill of the last empty
// cell). There is no human side and no pass: every move, typed or computed,
// goes to the side whose turn the move count gives.
#pragma once

#include <cstdint>

#include "reversi/internal/board.h"

namespace reversi {

struct Game {
    Board mainBoard = EmptyBoard();
    // Moves played, 16 bits wide and wrapping; even: White to move.
    std::int16_t moveCount = 0;
    // The empty playing cells as last counted: after every move, and by a
    // turn that tried one but played nothing. 0 until the first count, so
    // that a game ended before it counts as over and ends with the result
    // of the entered position.
    std::uint8_t emptyCells = 0;
};

// The game on the entered position: no move played, nothing counted yet.
Game StartGame(const Board& enteredPosition);

// White when the move count is even, Black when it is odd.
Colour SideToMove(const Game& game);

// No empty cell was left when they were last counted (see emptyCells).
bool GameIsOver(const Game& game);

// Up to movesRequested computer moves, for both sides in turn, each counted
// as a move. When a move leaves one empty cell, the cell is filled for the
// side to move next and the run ends. A board where the computer finds no
// move (one without any piece) gets none: the run ends with nothing played.
// The empty cells are counted in every case.
void PlayComputerRun(Game& game, std::int16_t movesRequested);

// The typed move, placed for the side to move without any check and counted
// as a move. When it leaves one empty cell, the cell is filled for the side
// that has just moved, not for the side to move next. A move naming no
// playing cell plays nothing and is not counted; the empty cells are counted
// in every case.
void PlayUserMove(Game& game, Move move);

// Plays the one empty cell left for the given colour, even when it turns
// nothing, and sets the empty cells to 0. The fill does not count as a move.
void FillLastCell(Game& game, Colour colour);

struct PieceCounts {
    std::uint8_t whiteCount;
    std::uint8_t blackCount;
};
PieceCounts CountPieces(const Board& board);

} // namespace reversi
