// What the numbers typed at a turn mean once converted.
#pragma once

#include <cstdint>

#include "turns.h"

namespace reversi {

// The count keeps the low 16 bits of its converted value: 65535 is -1.
std::int16_t MovesRequestedOf(std::int32_t convertedValue);

// Counts of -2 and below are ignored and read again.
bool IsIgnoredCount(std::int16_t movesRequested);

// The move line's column and row digits, each the low 8 bits of its
// converted value; the row counts from the bottom, so the line is 9 - row.
// The result may lie outside the playing area; PlayUserMove then plays nothing.
MoveTarget MoveTargetOf(std::int32_t columnValue, std::int32_t rowValue);

} // namespace reversi
