// SPDX-License-Identifier: MIT
// What the numbers typed at a turn mean once converted.
#pragma once

#include <cstdint>

#include "reversi/internal/board.h"

namespace reversi {

// The count keeps the low 16 bits of its converted value: 65535 is -1.
// 1 or more asks for a computer run, 0 for a typed move, -1 ends the program.
std::int16_t MovesRequestedOf(std::int32_t convertedValue);

inline constexpr std::int16_t EndRequested = -1;

// Counts of -2 and below are ignored and read again.
bool IsIgnoredCount(std::int16_t movesRequested);

// The move line's column and row digits, each the low 8 bits of its
// converted value; the row counts from the bottom, so the line is 9 - row.
// The move may name no playing cell; PlayUserMove then plays nothing.
Move TypedMoveOf(std::int32_t columnValue, std::int32_t rowValue);

} // namespace reversi
