// SPDX-License-Identifier: MIT
// Placing a piece and turning the lines it closes.
#pragma once

#include "reversi/internal/board.h"

namespace reversi {

// The board after a piece of the mover's colour is put on the move's cell,
// overwriting whatever is there, with every run of opponent pieces that it
// closes against a piece of its own turned. Checks nothing else: a move that
// turns nothing is placed all the same. The move must name a playing cell.
Board PlayMove(const Board& board, Colour mover, Move move);

} // namespace reversi
