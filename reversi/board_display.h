// Where the board meets the screen: the typed starting position and the
// display of the playing area.
#pragma once

#include <cstdint>
#include <optional>

#include "board.h"

namespace reversi {

inline constexpr std::uint8_t PositionKeyCount = 16;

// The symbol a cell shows: "0" White, "*" Black, "." empty; none for other codes.
std::optional<std::uint8_t> SymbolOf(Cell code);

// Key number 0 to 15 of the position entry sets its cell of the centre
// block, columns 3 to 6 of lines 3 to 6 in reading order: "0", "*" and "."
// set a piece or empty it; any other key leaves the cell as it is.
void PlacePositionKey(Board& board, std::uint8_t keyNumber, std::uint8_t key);

// Clears the screen and reads the 16 keys of the starting position, echoing
// each one, four to an output line.
void EnterPosition(Game& game);

// The eight lines of the playing area, each followed by a blank.
void ShowBoard(const Board& board);

} // namespace reversi
