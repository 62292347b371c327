#include "strategy.h"

#include "play_move.h"

namespace reversi {

bool IsCandidate(const Board& board, std::uint8_t column, std::uint8_t line)
{
    return board[CellIndex(column, line)] == CellEmpty && HasOccupiedNeighbour(board, column, line);
}

void ChooseComputerMove(Game& game)
{
    game.BestScore = NoBestScore;
    for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line) {
        for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column) {
            game.SearchLevel = 1;
            game.ReplyMinimum = NoReplyTried;
            if (IsCandidate(game.MainBoard, column, line)) EvaluateMove(game, column, line);
            // Equality admitted: of equal candidates the last in scan order wins.
            if (game.ReplyMinimum >= game.BestScore && game.ReplyMinimum != NoReplyTried) {
                game.BestScore = game.ReplyMinimum;
                game.BestColumn = column;
                game.BestLine = line;
            }
        }
    }
    game.SearchLevel = 1;
}

void EvaluateMove(Game& game, std::uint8_t column, std::uint8_t line)
{
    if (game.SearchLevel == 1) game.WorkBoard = game.MainBoard;
    if (game.SearchLevel == 2) game.WorkBoard = game.ReplyBase;
    const Cell placed = MoverColour(game);
    PlayMove(game, column, line);
    if (game.SearchLevel == 1) game.ReplyBase = game.WorkBoard;
    if (game.SearchLevel == 2) {
        // The side the computer plays for is the one that moved at level 1.
        const auto kept = static_cast<std::int16_t>(CountCells(game.WorkBoard, static_cast<Cell>(1 - placed)));
        if (kept < game.ReplyMinimum) game.ReplyMinimum = kept;
    }
    if (game.SearchLevel < 2) {
        for (std::uint8_t replyLine = FirstCoordinate; replyLine <= LastCoordinate; ++replyLine) {
            for (std::uint8_t replyColumn = FirstCoordinate; replyColumn <= LastCoordinate; ++replyColumn) {
                game.SearchLevel = 2;
                if (IsCandidate(game.ReplyBase, replyColumn, replyLine)) EvaluateMove(game, replyColumn, replyLine);
            }
        }
    }
    game.SearchLevel = 1;
}

} // namespace reversi
