// SPDX-License-Identifier: MIT
// The count and the move digits of a turn, each kept in the width the game reads.
#include "reversi/internal/turn_input.h"

namespace reversi {

std::int16_t MovesRequestedOf(std::int32_t convertedValue)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(convertedValue)));
}

bool IsIgnoredCount(std::int16_t movesRequested) { return movesRequested <= -2; }

Move TypedMoveOf(std::int32_t columnValue, std::int32_t rowValue)
{
    const auto column = static_cast<std::uint8_t>(static_cast<std::uint32_t>(columnValue));
    const auto row = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rowValue));
    return {column, static_cast<std::uint8_t>(9U - row)};
}

} // namespace reversi
