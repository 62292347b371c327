#include <gtest/gtest.h>

#include <vector>

#include "board_picture.h"
#include "turn_input.h"
#include "turns.h"

namespace reversi {
namespace {

using testing::BoardRows;
using testing::GameOn;
using testing::OpeningRows;
using testing::RowsOf;

const BoardRows AfterWhitesFirstMove{
    "........", "........", "........", "...0*...", "...00...", "...0....", "........", "........"};
const BoardRows AfterBlacksReply{
    "........", "........", "........", "...0*...", "...*0...", "..*0....", "........", "........"};

TEST(ComputerRun, OneMovePlaysForWhiteAndCountsIt)
{
    Game game = GameOn(OpeningRows);
    PlayComputerRun(game, 1);
    EXPECT_EQ(RowsOf(game.MainBoard), AfterWhitesFirstMove);
    EXPECT_EQ(game.MoveCount, 1);
    EXPECT_EQ(game.EmptyCells, 59);
    EXPECT_EQ(game.SearchLevel, 1);
}

TEST(ComputerRun, TwoMovesPlayBothSidesInTurn)
{
    Game game = GameOn(OpeningRows);
    PlayComputerRun(game, 2);
    EXPECT_EQ(RowsOf(game.MainBoard), AfterBlacksReply);
    EXPECT_EQ(game.MoveCount, 2);
    EXPECT_EQ(game.EmptyCells, 58);
}

// Of the 60 empty cells, 59 are taken by counted moves; the fill of the last one ends the run well
// before 100. At MoveCount 59 and SearchLevel 1 that fill is Black's.
TEST(ComputerRun, AHundredMovesFromTheOpeningFillTheBoardForBlack)
{
    Game game = GameOn(OpeningRows);
    PlayComputerRun(game, 100);
    EXPECT_EQ(game.MoveCount, 59);
    EXPECT_EQ(game.EmptyCells, 0);
    const PieceCounts counts = CountPieces(game.MainBoard);
    EXPECT_EQ(counts.BlackCount, 52);
    EXPECT_EQ(counts.WhiteCount, 12);
    EXPECT_TRUE(testing::BorderIsEmpty(game.MainBoard));

    // The same game in two runs: 58 moves leave two cells, then one computer
    // move for White and the fill of the other cell for Black.
    Game split = GameOn(OpeningRows);
    PlayComputerRun(split, 58);
    // This must stop the test on failure, because lastTwo is indexed at 0 and 1 below.
    ASSERT_EQ(split.EmptyCells, 2);
    std::vector<std::size_t> lastTwo;
    for (std::uint8_t column = 1; column <= 8; ++column)
        for (std::uint8_t line = 1; line <= 8; ++line)
            if (split.MainBoard[CellIndex(column, line)] == CellEmpty) lastTwo.push_back(CellIndex(column, line));
    PlayComputerRun(split, 1);
    EXPECT_EQ(split.MainBoard, game.MainBoard);
    EXPECT_EQ(split.MoveCount, 59);
    // FillLastCell chooses no best move, so BestColumn and BestLine still name White's move, and
    // the other of the two cells must be the fill.
    const std::size_t chosen = CellIndex(split.BestColumn, split.BestLine);
    const std::size_t filled = lastTwo[0] == chosen ? lastTwo[1] : lastTwo[0];
    EXPECT_EQ(split.MainBoard[filled], CellBlack);
}

// The first of the three passes finds NoBestScore and returns before a move is played or counted.
TEST(ComputerRun, ABoardWithoutPiecesPlaysNothing)
{
    const BoardRows noPiece{"........", "........", "........", "........", "........", "........", "........", "........"};
    Game game = GameOn(noPiece);
    PlayComputerRun(game, 3);
    EXPECT_EQ(RowsOf(game.MainBoard), noPiece);
    EXPECT_EQ(game.MoveCount, 0);
    EXPECT_EQ(game.EmptyCells, 64) << "counted, so the turn does not end the game";
    EXPECT_TRUE(testing::BorderIsEmpty(game.MainBoard));
}

TEST(UserMove, PlacesForTheSideToMoveAndHandsTheTurnOver)
{
    Game game = GameOn(AfterWhitesFirstMove, 1);
    game.SearchLevel = 1;
    PlayUserMove(game, MoveTargetOf(3, 3));
    EXPECT_EQ(RowsOf(game.MainBoard), AfterBlacksReply);
    EXPECT_EQ(game.MoveCount, 2);
    EXPECT_EQ(game.SearchLevel, 0);
    EXPECT_EQ(game.EmptyCells, 58);
}

TEST(UserMove, AnOccupiedCellTakesTheMoversColourAndTheCountStays)
{
    Game game = GameOn(OpeningRows);
    PlayComputerRun(game, 1);
    PlayUserMove(game, MoveTargetOf(5, 4)); // column 5 line 5, a White piece; Black to move
    EXPECT_EQ(RowsOf(game.MainBoard),
              (BoardRows{"........", "........", "........", "...0*...", "...0*...", "...0....", "........", "........"}));
    EXPECT_EQ(game.EmptyCells, 59);
    EXPECT_EQ(game.MoveCount, 2);
    const Board beforeWhite = game.MainBoard;
    PlayComputerRun(game, 1);
    const std::size_t played = CellIndex(game.BestColumn, game.BestLine);
    EXPECT_EQ(beforeWhite[played], CellEmpty);
    EXPECT_EQ(game.MainBoard[played], CellWhite) << "the next move is White's";
}

TEST(UserMove, ATargetOutsideThePlayingAreaChangesNothing)
{
    const std::vector<MoveTarget> targets{
        {0, 4}, {9, 4}, {4, 0}, {4, 9}, {255, 4}, {4, 255}, {0, 9},
        MoveTargetOf(3, 0), MoveTargetOf(3, 9), MoveTargetOf(0, 3), MoveTargetOf(9, 3),
    };
    for (const MoveTarget target : targets) {
        Game game = GameOn(AfterWhitesFirstMove, 1);
        game.SearchLevel = 1;
        // 59 is the true number for this drawing, so the recount made when nothing is played
        // leaves it unchanged.
        game.EmptyCells = 59;
        const Game before = game;
        PlayUserMove(game, target);
        EXPECT_EQ(game.MainBoard, before.MainBoard) << int(target.MoveColumn) << "," << int(target.MoveLine);
        EXPECT_EQ(game.MoveCount, 1);
        EXPECT_EQ(game.SearchLevel, 1);
        EXPECT_EQ(game.EmptyCells, 59);
    }
    Game game = GameOn(AfterWhitesFirstMove, 1);
    PlayUserMove(game, std::nullopt);
    EXPECT_EQ(RowsOf(game.MainBoard), AfterWhitesFirstMove);
    EXPECT_EQ(game.MoveCount, 1);
}

TEST(UserMove, AnUnplayedFirstMoveStillCountsTheEmptyCells)
{
    Game game = GameOn(OpeningRows);
    ASSERT_EQ(game.EmptyCells, 0) << "nothing has counted them yet";
    PlayUserMove(game, std::nullopt);
    EXPECT_EQ(game.EmptyCells, 60);
    EXPECT_EQ(game.MoveCount, 0);
}

// All Black but two opposite corners: whichever side fills the second corner
// closes the long diagonal against a White piece in the first one, or not.
const BoardRows TwoCornersLeft{
    ".*******", "********", "********", "********", "********", "********", "********", "*******."};

TEST(LastCellFill, AfterAUserMoveTheLastCellGoesToTheUsersColour)
{
    Game game = GameOn(TwoCornersLeft, 0);
    PlayUserMove(game, MoveTargetOf(1, 8)); // column 1 line 1, White
    EXPECT_EQ(RowsOf(game.MainBoard),
              (BoardRows{"0*******", "*0******", "**0*****", "***0****", "****0***", "*****0**", "******0*", "*******0"}));
    EXPECT_EQ(game.EmptyCells, 0);
    EXPECT_EQ(game.MoveCount, 1) << "the fill is not a move";
}

TEST(LastCellFill, AfterAComputerMoveTheLastCellGoesToTheSideToMoveNext)
{
    Game game = GameOn(TwoCornersLeft, 0);
    PlayComputerRun(game, 5);
    // Both corners keep White one piece; the later in scan order is played.
    EXPECT_EQ(RowsOf(game.MainBoard),
              (BoardRows{"********", "********", "********", "********", "********", "********", "********", "*******0"}));
    EXPECT_EQ(game.EmptyCells, 0);
    EXPECT_EQ(game.MoveCount, 1);
}

TEST(LastCellFill, TurnsPiecesLikeAnyMoveAndIsPlayedWhenItTurnsNothing)
{
    struct Case {
        const char* name;
        BoardRows before;
        std::int16_t moveCount;
        BoardRows after;
    };
    // In the first two drawings the empty cell sees a single colour in each direction as far as
    // the border, so neither side can turn anything. In the third, six White pieces lie between
    // the Black corner and the fill.
    const Case cases[]{
        {"a fill that turns nothing is placed", {"0000000.", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}, 0,
         {"00000000", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}},
        {"runs reaching the border stay", {"0000000.", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}, 1,
         {"0000000*", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}},
        {"a closed run turns", {"*000000.", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}, 1,
         {"********", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
    };
    for (const Case& c : cases) {
        Game game = GameOn(c.before, c.moveCount);
        game.SearchLevel = 1;
        // FillLastCell looks for the empty cell on MainBoard but plays on WorkBoard and copies
        // that back, so both must hold the position beforehand.
        game.WorkBoard = game.MainBoard;
        game.EmptyCells = 1;
        FillLastCell(game);
        EXPECT_EQ(RowsOf(game.MainBoard), c.after) << c.name;
        EXPECT_EQ(game.EmptyCells, 0) << c.name;
        EXPECT_EQ(game.MoveCount, c.moveCount) << c.name;
    }
}

// 99999 - 65536 = 34463, which read as a signed 16-bit number is 34463 - 65536 = -31073. The
// lowest 32-bit value has its low 16 bits clear and gives 0.
TEST(TurnInput, TheCountKeepsItsLow16Bits)
{
    const std::vector<std::pair<std::int32_t, std::int16_t>> cases{
        {1, 1}, {0, 0}, {-1, -1}, {-5, -5}, {65535, -1}, {65536, 0}, {99999, -31073}, {32768, -32768}, {100, 100},
        {-2147483647 - 1, 0},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(MovesRequestedOf(value), expected) << value;
    EXPECT_FALSE(IsIgnoredCount(-1));
    EXPECT_FALSE(IsIgnoredCount(0));
    EXPECT_TRUE(IsIgnoredCount(-2));
    EXPECT_TRUE(IsIgnoredCount(-32768));
}

TEST(TurnInput, TheMoveLineIsNineMinusTheRowDigit)
{
    struct Case {
        std::int32_t columnValue, rowValue;
        std::uint8_t column, line;
    };
    const std::vector<Case> cases{
        {4, 3, 4, 6}, {1, 1, 1, 8}, {8, 8, 8, 1}, {0, 0, 0, 9}, {9, 9, 9, 0}, {268, 268, 12, 253}, {-1, -1, 255, 10},
    };
    for (const Case& c : cases) {
        const MoveTarget target = MoveTargetOf(c.columnValue, c.rowValue);
        EXPECT_EQ(target.MoveColumn, c.column) << c.columnValue;
        EXPECT_EQ(target.MoveLine, c.line) << c.rowValue;
    }
}

} // namespace
} // namespace reversi
