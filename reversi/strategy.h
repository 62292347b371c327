// The computer's move: a two-ply look-ahead that keeps as many of the
// mover's own pieces as the opponent's best reply allows.
#pragma once

#include <cstdint>

#include "board.h"

namespace reversi {

inline constexpr std::int16_t NoBestScore = -10000;
inline constexpr std::int16_t NoReplyTried = 10000;

// An empty playing cell next to at least one piece.
bool IsCandidate(const Board& board, std::uint8_t column, std::uint8_t line);

// Leaves the chosen cell in BestColumn and BestLine and its guaranteed count
// in BestScore; NoBestScore there means no cell was chosen and the best cell
// is still the one from before. The main board is left as it was.
void ChooseComputerMove(Game& game);

// One tentative move at the current SearchLevel: at level 1 from the main
// board, followed by every reply; at level 2 from ReplyBase, lowering
// ReplyMinimum to the mover's pieces left after it.
void EvaluateMove(Game& game, std::uint8_t column, std::uint8_t line);

} // namespace reversi
