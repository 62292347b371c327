// SPDX-License-Identifier: MIT
// The guaranteed counts of candidates and the move the computer chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "reversi/internal/strategy.h"
#include "reversi/tests/internal/test_boards.h"
#include "tests/support/case_names.h"

namespace reversi {
namespace {

using test_boards::AfterWhitesFirstMove;
using test_boards::BoardFromRows;
using test_boards::BoardRows;
using test_boards::NoPieceRows;
using test_boards::OpeningRows;

using CellName = std::pair<int, int>; // column, line
using Scores = std::map<CellName, int>;

// The guaranteed count of every candidate, for the given mover.
Scores GuaranteedCounts(const BoardRows& rows, Colour mover)
{
    const Board board = BoardFromRows(rows);
    Scores scores;
    for (std::uint8_t line = 1; line <= 8; ++line)
        for (std::uint8_t column = 1; column <= 8; ++column) {
            // Other cells get no entry at all, so comparing the map checks which cells are
            // candidates as well as their counts.
            if (!IsCandidate(board, column, line)) continue;
            const std::optional<std::uint8_t> score = EvaluateMove(board, mover, {column, line});
            // A move without a count is kept as -1, which no unsigned count can equal, so it stays
            // apart from a count of 0.
            scores[{column, line}] = score ? *score : -1;
        }
    // The map sorts by column and then by line, unlike the scan above, which goes line by line.
    return scores;
}

TEST(Strategy, OpeningCandidatesAndTheirGuaranteedCounts)
{
    const Scores expected{
        {{3, 3}, 2}, {{4, 3}, 1}, {{5, 3}, 3}, {{6, 3}, 2}, {{3, 4}, 1}, {{6, 4}, 3},
        {{3, 5}, 3}, {{6, 5}, 1}, {{3, 6}, 2}, {{4, 6}, 3}, {{5, 6}, 1}, {{6, 6}, 2},
    };
    EXPECT_EQ(GuaranteedCounts(OpeningRows, Colour::White), expected);
}

struct ChoiceCase {
    const char* name;
    BoardRows rows;
    Colour mover;
    Move chosen;
    // The count of the chosen move, which tells a wrong evaluation from a wrong choice between
    // equal counts.
    std::uint8_t bestScore;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class StrategyTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(StrategyTest, ChoosesTheLastCellOfTheBestCountInScanOrder)
{
    const ChoiceCase& c = GetParam();
    const Board board = BoardFromRows(c.rows);
    const std::optional<Move> chosen = ChooseComputerMove(board, c.mover);
    // Stops the test here, because reading the move out of an empty optional below would be
    // undefined.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, c.chosen);
    // An empty optional compares unequal to a number, so a missing count fails here without being
    // read.
    EXPECT_EQ(EvaluateMove(board, c.mover, *chosen), c.bestScore);
}

INSTANTIATE_TEST_SUITE_P(Positions, StrategyTest,
                         testing::Values(ChoiceCase{"OpeningWhiteToMove", OpeningRows, Colour::White, {4, 6}, 3},
                                         ChoiceCase{"OpeningBlackToMove", OpeningRows, Colour::Black, {5, 6}, 3},
                                         ChoiceCase{
                                             "AfterWhitesColumn4Line6", AfterWhitesFirstMove, Colour::Black, {3, 6}, 2},
                    // A move that turns nothing is chosen.
                                         ChoiceCase{"LonePiecesInTheCorners",
                                                    {"0.......", "........", "........", "........", "........",
                                                     "........", "........", ".......*"},
                                                    Colour::White,
                                                    {2, 2},
                                                    2}),
                         testing_support::NameOfCase<ChoiceCase>);

TEST(Strategy, AfterWhitesFirstMoveFourteenCandidatesOfWhichTwoKeepTwo)
{
    const Scores scores = GuaranteedCounts(AfterWhitesFirstMove, Colour::Black);
    EXPECT_EQ(scores.size(), 14U);
    // Starts below every real count, at the value that marks a missing one.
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
    EXPECT_EQ(GuaranteedCounts(
                  {"0.......", "........", "........", "........", "........", "........", "........", ".......*"},
                  Colour::White),
              expected);
}

TEST(Strategy, ABoardWithoutPiecesHasNoCandidateAndNoMove)
{
    EXPECT_EQ(GuaranteedCounts(NoPieceRows, Colour::White), Scores{});
    // Asked for both colours, since the absence of a move comes from the board and not from whose
    // turn it is.
    EXPECT_EQ(ChooseComputerMove(BoardFromRows(NoPieceRows), Colour::White), std::nullopt);
    EXPECT_EQ(ChooseComputerMove(BoardFromRows(NoPieceRows), Colour::Black), std::nullopt);
}

TEST(Strategy, TheLastEmptyCellHasNoReplyAndIsNeverChosen)
{
    const Board board =
        BoardFromRows({"0*0*0*0*", "*0*0*0*0", "0*0*0*0*", "*0*0*0*0", "0*0*0*0*", "*0*0*0*0", "0*0*0*0*", "*0*0*0*."});
    // Shows first that the cell does count as a candidate, so the missing score below comes from
    // the missing reply.
    ASSERT_TRUE(IsCandidate(board, 8, 8));
    EXPECT_EQ(EvaluateMove(board, Colour::White, {8, 8}), std::nullopt);
    // A candidate without a count is passed over even when it is the only one, so a caller can get
    // no move while a cell is still empty.
    EXPECT_EQ(ChooseComputerMove(board, Colour::White), std::nullopt);
}

} // namespace
} // namespace reversi
