// The moves of one turn on the game position: a run of computer moves, a
// typed move, the fill of the last empty cell, and the final count.
#pragma once

#include <cstdint>
#include <optional>

#include "board.h"

namespace reversi {

struct MoveTarget {
    std::uint8_t MoveColumn;
    std::uint8_t MoveLine;
};

// Plays (column, line) at level 1 on a copy of the main board, which the
// copy then replaces.
void PlayOnMainBoard(Game& game, std::uint8_t column, std::uint8_t line);

// Plays the one empty cell left, for the colour that the current level and
// move count give, from the work board (which holds the position), and
// empties the count. Does not count as a move.
void FillLastCell(Game& game);

// Up to movesRequested computer moves, for both sides in turn. Ends early
// when the last cell has been filled, or when no cell is a candidate (a
// board without any piece), in which case nothing is played. The empty
// cells are counted in every case.
void PlayComputerRun(Game& game, std::int16_t movesRequested);

// The typed move, placed for the side to move without any check. A target
// that names no playing cell plays nothing; only the empty cells are counted.
void PlayUserMove(Game& game, std::optional<MoveTarget> target);

struct PieceCounts {
    std::uint8_t WhiteCount;
    std::uint8_t BlackCount;
};
PieceCounts CountPieces(const Board& board);

} // namespace reversi
