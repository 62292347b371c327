#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "board_picture.h"
#include "play_move.h"
#include "strategy.h"

namespace reversi {
namespace {

using testing::BoardRows;
using testing::GameOn;
using testing::OpeningRows;
using testing::RowsOf;

using CellName = std::pair<int, int>; // column, line
using Scores = std::map<CellName, int>;

// The guaranteed count of every candidate of the main board, each
// evaluated as the choice evaluates it.
Scores GuaranteedCounts(Game game)
{
    Scores scores;
    for (std::uint8_t line = 1; line <= 8; ++line)
        for (std::uint8_t column = 1; column <= 8; ++column) {
            if (!IsCandidate(game.MainBoard, column, line)) continue;
            game.SearchLevel = 1;
            game.ReplyMinimum = NoReplyTried;
            EvaluateMove(game, column, line);
            scores[{column, line}] = game.ReplyMinimum;
        }
    return scores;
}

TEST(Strategy, OpeningCandidatesAndTheirGuaranteedCounts)
{
    const Scores expected{
        {{3, 3}, 2}, {{4, 3}, 1}, {{5, 3}, 3}, {{6, 3}, 2}, {{3, 4}, 1}, {{6, 4}, 3},
        {{3, 5}, 3}, {{6, 5}, 1}, {{3, 6}, 2}, {{4, 6}, 3}, {{5, 6}, 1}, {{6, 6}, 2},
    };
    EXPECT_EQ(GuaranteedCounts(GameOn(OpeningRows, 0)), expected);
}

TEST(Strategy, ChoosesTheLastCellOfTheBestCountInScanOrder)
{
    struct Case {
        const char* name;
        BoardRows rows;
        std::int16_t moveCount;
        std::uint8_t column, line;
        std::int16_t score;
    };
    const Case cases[]{
        {"opening, White to move", OpeningRows, 0, 4, 6, 3},
        {"opening, Black to move", OpeningRows, 1, 5, 6, 3},
        {"after White's column 4 line 6",
         {"........", "........", "........", "...0*...", "...00...", "...0....", "........", "........"}, 1, 3, 6, 2},
        {"lone pieces in the corners, a move that turns nothing",
         {"0.......", "........", "........", "........", "........", "........", "........", ".......*"}, 0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        Game game = GameOn(c.rows, c.moveCount);
        ChooseComputerMove(game);
        EXPECT_EQ(game.BestColumn, c.column) << c.name;
        EXPECT_EQ(game.BestLine, c.line) << c.name;
        EXPECT_EQ(game.BestScore, c.score) << c.name;
        EXPECT_EQ(game.SearchLevel, 1) << c.name;
        EXPECT_EQ(RowsOf(game.MainBoard), c.rows) << c.name << ": the position is left as it was";
        EXPECT_EQ(game.MoveCount, c.moveCount) << c.name;
    }
}

TEST(Strategy, AfterWhitesFirstMoveFourteenCandidatesOfWhichTwoKeepTwo)
{
    const Scores scores = GuaranteedCounts(
        GameOn({"........", "........", "........", "...0*...", "...00...", "...0....", "........", "........"}, 1));
    EXPECT_EQ(scores.size(), 14U);
    int best = -1;
    for (const auto& [cell, score] : scores) best = std::max(best, score);
    EXPECT_EQ(best, 2);
    std::vector<CellName> keepingTwo;
    for (const auto& [cell, score] : scores)
        if (score == 2) keepingTwo.push_back(cell);
    EXPECT_EQ(keepingTwo, (std::vector<CellName>{{3, 4}, {3, 6}}));
}

TEST(Strategy, LonePiecesScoreByWhatTheReplyCanClose)
{
    const Scores expected{
        {{2, 1}, 2}, {{1, 2}, 2}, {{2, 2}, 2}, // next to White: nothing to close
        {{7, 7}, 1}, {{8, 7}, 1}, {{7, 8}, 1}, // next to Black: a reply closes the new piece
    };
    EXPECT_EQ(GuaranteedCounts(GameOn(
                  {"0.......", "........", "........", "........", "........", "........", "........", ".......*"}, 0)),
              expected);
}

TEST(Strategy, ABoardWithoutPiecesHasNoCandidateAndKeepsTheEarlierCell)
{
    Game game = GameOn({"........", "........", "........", "........", "........", "........", "........", "........"});
    game.BestColumn = 5;
    game.BestLine = 7;
    ChooseComputerMove(game);
    EXPECT_EQ(game.BestScore, NoBestScore);
    EXPECT_EQ(game.BestColumn, 5);
    EXPECT_EQ(game.BestLine, 7);
    EXPECT_EQ(game.SearchLevel, 1);
}

TEST(Strategy, TheLastEmptyCellHasNoReplyAndIsNeverChosen)
{
    const BoardRows rows{"0*0*0*0*", "*0*0*0*0", "0*0*0*0*", "*0*0*0*0", "0*0*0*0*", "*0*0*0*0", "0*0*0*0*", "*0*0*0*."};
    Game game = GameOn(rows);
    game.BestColumn = 1;
    game.BestLine = 1;
    ChooseComputerMove(game);
    EXPECT_EQ(game.BestScore, NoBestScore);
    EXPECT_EQ(game.BestColumn, 1);
    EXPECT_EQ(game.BestLine, 1);
}

} // namespace
} // namespace reversi
