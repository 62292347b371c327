// SPDX-License-Identifier: MIT
// The computer's move: a two-ply look-ahead that keeps as many of the
// mover's own pieces as the opponent's best reply allows.
#pragma once

#include <cstdint>
#include <optional>

#include "reversi/internal/board.h"

namespace reversi {

// An empty playing cell next to at least one piece. It need not turn anything.
bool IsCandidate(const Board& board, std::uint8_t column, std::uint8_t line);

// The fewest of the mover's pieces left on the board after any reply of the
// opponent to the mover's piece on the candidate: the count the candidate
// guarantees. None when no reply is possible, which happens only when the
// candidate is the last empty cell.
std::optional<std::uint8_t> EvaluateMove(const Board& board, Colour mover, Move candidate);

// The candidate with the largest guaranteed count; of equal ones the last in
// scan order (by line, then column), that is the lowest line on the screen
// and on it the rightmost cell. None when no candidate has a reply: a board
// without any piece, or one with a single empty cell.
std::optional<Move> ChooseComputerMove(const Board& board, Colour mover);

} // namespace reversi
