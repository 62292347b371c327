// SPDX-License-Identifier: MIT
// The characters of the board: the symbol each cell shows, and what each key
// of the typed starting position sets.
#pragma once

#include <cstdint>
#include <optional>

#include "reversi/internal/board.h"

namespace reversi {

inline constexpr std::uint8_t PositionKeyCount = 16;

// "0" White, "*" Black, "." empty; none for any other code.
std::optional<std::uint8_t> SymbolOf(Cell code);

// Key number 0 to 15 of the position entry sets its cell of the centre
// block, columns 3 to 6 of lines 3 to 6 in reading order: "0", "*" and "."
// set a piece or empty it; any other key leaves the cell as it is.
void PlacePositionKey(Board& board, std::uint8_t keyNumber, std::uint8_t key);

} // namespace reversi
