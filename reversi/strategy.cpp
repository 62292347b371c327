// SPDX-License-Identifier: MIT
// The two-ply look-ahead: each candidate against every reply of the opponent.
#include "reversi/internal/strategy.h"

#include "reversi/internal/play_move.h"

namespace reversi {
namespace {

// Below any count, so that the first candidate with a reply is taken.
constexpr int NoBestScore = -10000;

} // namespace

bool IsCandidate(const Board& board, std::uint8_t column, std::uint8_t line)
{
    return board[CellIndex(column, line)] == CellEmpty && HasOccupiedNeighbour(board, column, line);
}

std::optional<std::uint8_t> EvaluateMove(const Board& board, Colour mover, Move candidate)
{
    const Board replyBase = PlayMove(board, mover, candidate);
    const Colour replier = OpponentOf(mover);
    std::optional<std::uint8_t> replyMinimum;
    for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line) {
        for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column) {
            if (!IsCandidate(replyBase, column, line)) continue;
            const std::uint8_t kept = CountCells(PlayMove(replyBase, replier, {column, line}), PieceOf(mover));
            if (!replyMinimum || kept < *replyMinimum) replyMinimum = kept;
        }
    }
    return replyMinimum;
}

std::optional<Move> ChooseComputerMove(const Board& board, Colour mover)
{
    std::optional<Move> best;
    int bestScore = NoBestScore;
    for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line) {
        for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column) {
            if (!IsCandidate(board, column, line)) continue;
            const std::optional<std::uint8_t> score = EvaluateMove(board, mover, {column, line});
            // Equality admitted: of equal candidates the last in scan order wins.
            if (score && *score >= bestScore) {
                bestScore = *score;
                best = Move{column, line};
            }
        }
    }
    return best;
}

} // namespace reversi
