// Placing a piece on the work board and turning the lines it closes.
#pragma once

#include <cstdint>

#include "board.h"

namespace reversi {

// Puts a piece of the colour to move on (column, line) of the work board,
// overwriting whatever is there, and turns every run of opponent pieces that
// it closes against a piece of its own. Checks nothing else: a move that
// turns nothing is placed all the same. Both coordinates must be 1 to 8.
void PlayMove(Game& game, std::uint8_t column, std::uint8_t line);

} // namespace reversi
