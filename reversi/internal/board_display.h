// SPDX-License-Identifier: MIT
// Where the board meets the screen: the typed starting position and the
// display of the playing area.
#pragma once

#include "reversi/internal/board.h"

namespace reversi {

// Clears the screen and reads the 16 keys of the starting position onto an
// empty board, echoing each one, four to an output line.
Board EnterPosition();

// The eight lines of the playing area, each followed by a blank. The cursor
// is not placed: the lines follow whatever is on the screen.
void ShowBoard(const Board& board);

} // namespace reversi
