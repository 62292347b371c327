// The game state across turns: who moves, computer runs, typed moves, the last cell and the result.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "reversi/game.h"
#include "reversi/strategy.h"
#include "reversi/tests/test_boards.h"
#include "reversi/turn_input.h"

namespace reversi {
namespace {

using test_boards::AfterBlacksReply;
using test_boards::AfterWhitesFirstMove;
using test_boards::BoardFromRows;
using test_boards::BoardRows;
using test_boards::GameOn;
using test_boards::NoPieceRows;
using test_boards::OpeningRows;
using test_boards::RowsOf;

TEST(GameState, TheMoveCountsParityGivesTheSideToMoveAcrossTheWrap)
{
    const std::vector<std::pair<std::int16_t, Colour>> cases{
        {0, Colour::White},     {1, Colour::Black},      {2, Colour::White},  {59, Colour::Black},
        {32767, Colour::Black}, {-32768, Colour::White}, {-1, Colour::Black},
    };
    for (const auto& [moveCount, expected] : cases)
        EXPECT_EQ(SideToMove(GameOn(OpeningRows, moveCount)), expected) << moveCount;

    Game game = GameOn(OpeningRows, 32767);
    PlayUserMove(game, {3, 4}); // Black
    EXPECT_EQ(game.moveCount, -32768);
    EXPECT_EQ(SideToMove(game), Colour::White);
    PlayUserMove(game, {3, 5}); // White
    EXPECT_EQ(game.moveCount, -32767);
    // clang-format off
    EXPECT_EQ(RowsOf(game.mainBoard),
              (BoardRows{"........", "........", "........", "..***...", "..000...", "........", "........", "........"}));
    // clang-format on
}

TEST(GameState, ANewGameCountsAsOverUntilItsFirstMoveCountsTheCells)
{
    Game game = StartGame(BoardFromRows(OpeningRows));
    EXPECT_EQ(RowsOf(game.mainBoard), OpeningRows);
    EXPECT_EQ(game.moveCount, 0);
    EXPECT_EQ(game.emptyCells, 0);
    EXPECT_TRUE(GameIsOver(game)) << "a -1 as the first count writes the result of the entered position";
    PlayComputerRun(game, 1);
    EXPECT_FALSE(GameIsOver(game));
}

TEST(ComputerRun, OneMovePlaysForWhiteAndCountsIt)
{
    Game game = GameOn(OpeningRows);
    PlayComputerRun(game, 1);
    EXPECT_EQ(RowsOf(game.mainBoard), AfterWhitesFirstMove);
    EXPECT_EQ(game.moveCount, 1);
    EXPECT_EQ(game.emptyCells, 59);
}

TEST(ComputerRun, TwoMovesPlayBothSidesInTurn)
{
    Game game = GameOn(OpeningRows);
    PlayComputerRun(game, 2);
    EXPECT_EQ(RowsOf(game.mainBoard), AfterBlacksReply);
    EXPECT_EQ(game.moveCount, 2);
    EXPECT_EQ(game.emptyCells, 58);
}

TEST(ComputerRun, AHundredMovesFromTheOpeningFillTheBoardForBlack)
{
    Game game = GameOn(OpeningRows);
    PlayComputerRun(game, 100);
    EXPECT_EQ(game.moveCount, 59);
    EXPECT_EQ(game.emptyCells, 0);
    EXPECT_TRUE(GameIsOver(game));
    const PieceCounts counts = CountPieces(game.mainBoard);
    EXPECT_EQ(counts.blackCount, 52);
    EXPECT_EQ(counts.whiteCount, 12);
    EXPECT_TRUE(test_boards::BorderIsEmpty(game.mainBoard));

    // The same game in two runs: 58 moves leave two cells, then one computer
    // move for White and the fill of the other cell for Black.
    Game split = GameOn(OpeningRows);
    PlayComputerRun(split, 58);
    ASSERT_EQ(split.emptyCells, 2);
    std::vector<Move> lastTwo;
    for (std::uint8_t line = 1; line <= 8; ++line)
        for (std::uint8_t column = 1; column <= 8; ++column)
            if (split.mainBoard[CellIndex(column, line)] == CellEmpty) lastTwo.push_back({column, line});
    ASSERT_EQ(lastTwo.size(), 2U);
    const std::optional<Move> chosen = ChooseComputerMove(split.mainBoard, Colour::White);
    ASSERT_TRUE(chosen.has_value());
    PlayComputerRun(split, 1);
    EXPECT_EQ(split.mainBoard, game.mainBoard);
    EXPECT_EQ(split.moveCount, 59);
    const Move filled = lastTwo[0] == *chosen ? lastTwo[1] : lastTwo[0];
    EXPECT_EQ(split.mainBoard[CellIndex(filled.column, filled.line)], CellBlack);
}

TEST(ComputerRun, ABoardWithoutPiecesPlaysNothing)
{
    Game game = GameOn(NoPieceRows);
    PlayComputerRun(game, 3);
    EXPECT_EQ(RowsOf(game.mainBoard), NoPieceRows);
    EXPECT_EQ(game.moveCount, 0);
    EXPECT_EQ(game.emptyCells, 64) << "counted, so the turn does not end the game";
    EXPECT_FALSE(GameIsOver(game));
    EXPECT_TRUE(test_boards::BorderIsEmpty(game.mainBoard));
}

TEST(UserMove, PlacesForTheSideToMoveAndHandsTheTurnOver)
{
    Game game = GameOn(AfterWhitesFirstMove, 1);
    PlayUserMove(game, TypedMoveOf(3, 3));
    EXPECT_EQ(RowsOf(game.mainBoard), AfterBlacksReply);
    EXPECT_EQ(game.moveCount, 2);
    EXPECT_EQ(game.emptyCells, 58);
}

TEST(UserMove, AnOccupiedCellTakesTheMoversColourAndTheCountStays)
{
    Game game = GameOn(OpeningRows);
    PlayComputerRun(game, 1);
    PlayUserMove(game, TypedMoveOf(5, 4)); // column 5 line 5, a White piece; Black to move
    // clang-format off
    EXPECT_EQ(RowsOf(game.mainBoard),
              (BoardRows{"........", "........", "........", "...0*...", "...0*...", "...0....", "........", "........"}));
    // clang-format on
    EXPECT_EQ(game.emptyCells, 59);
    EXPECT_EQ(game.moveCount, 2);
    const Board beforeWhite = game.mainBoard;
    const std::optional<Move> chosen = ChooseComputerMove(beforeWhite, Colour::White);
    ASSERT_TRUE(chosen.has_value());
    PlayComputerRun(game, 1);
    const std::size_t played = CellIndex(chosen->column, chosen->line);
    EXPECT_EQ(beforeWhite[played], CellEmpty);
    EXPECT_EQ(game.mainBoard[played], CellWhite) << "the next move is White's";
}

TEST(UserMove, AMoveNamingNoPlayingCellChangesNothing)
{
    // clang-format off
    const std::vector<Move> moves{
        {0, 4}, {9, 4}, {4, 0}, {4, 9}, {255, 4}, {4, 255}, {0, 9}, {0, 0},
        TypedMoveOf(3, 0), TypedMoveOf(3, 9), TypedMoveOf(0, 3), TypedMoveOf(9, 3),
    };
    // clang-format on
    for (const Move move : moves) {
        Game game = GameOn(AfterWhitesFirstMove, 1);
        game.emptyCells = 59;
        PlayUserMove(game, move);
        EXPECT_EQ(RowsOf(game.mainBoard), AfterWhitesFirstMove) << testing::PrintToString(move);
        EXPECT_TRUE(test_boards::BorderIsEmpty(game.mainBoard)) << testing::PrintToString(move);
        EXPECT_EQ(game.moveCount, 1) << testing::PrintToString(move);
        EXPECT_EQ(game.emptyCells, 59) << testing::PrintToString(move);
    }
}

TEST(UserMove, AnUnplayedFirstMoveStillCountsTheEmptyCells)
{
    Game game = GameOn(OpeningRows);
    ASSERT_EQ(game.emptyCells, 0) << "nothing has counted them yet";
    PlayUserMove(game, {0, 0});
    EXPECT_EQ(game.emptyCells, 60);
    EXPECT_EQ(game.moveCount, 0);
    EXPECT_FALSE(GameIsOver(game));
}

// All Black but two opposite corners: whichever side fills the second corner
// closes the long diagonal against a White piece in the first one, or not.
// clang-format off
const BoardRows TwoCornersLeft{
    ".*******", "********", "********", "********", "********", "********", "********", "*******."};
// clang-format on

TEST(LastCellFill, AfterAUserMoveTheLastCellGoesToTheUsersColour)
{
    Game game = GameOn(TwoCornersLeft, 0);
    PlayUserMove(game, TypedMoveOf(1, 8)); // column 1 line 1, White
    // clang-format off
    EXPECT_EQ(RowsOf(game.mainBoard),
              (BoardRows{"0*******", "*0******", "**0*****", "***0****", "****0***", "*****0**", "******0*", "*******0"}));
    // clang-format on
    EXPECT_EQ(game.emptyCells, 0);
    EXPECT_EQ(game.moveCount, 1) << "the fill is not a move";
}

TEST(LastCellFill, AfterAComputerMoveTheLastCellGoesToTheSideToMoveNext)
{
    Game game = GameOn(TwoCornersLeft, 0);
    PlayComputerRun(game, 5);
    // Both corners keep White one piece; the later in scan order is played.
    // clang-format off
    EXPECT_EQ(RowsOf(game.mainBoard),
              (BoardRows{"********", "********", "********", "********", "********", "********", "********", "*******0"}));
    // clang-format on
    EXPECT_EQ(game.emptyCells, 0);
    EXPECT_EQ(game.moveCount, 1);
}

TEST(LastCellFill, TurnsPiecesLikeAnyMoveAndIsPlayedWhenItTurnsNothing)
{
    struct Case {
        const char* name;
        BoardRows before;
        Colour colour;
        BoardRows after;
    };
    // clang-format off
    const Case cases[]{
        {"a fill that turns nothing is placed", {"0000000.", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}, Colour::White,
         {"00000000", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}},
        {"runs reaching the border stay", {"0000000.", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}, Colour::Black,
         {"0000000*", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}},
        {"a closed run turns", {"*000000.", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}, Colour::Black,
         {"********", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
        {"the empty cell is found anywhere", {"********", "********", "********", "***.****", "********", "********", "********", "********"}, Colour::White,
         {"********", "********", "********", "***0****", "********", "********", "********", "********"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Game game = GameOn(c.before, 7);
        game.emptyCells = 1;
        FillLastCell(game, c.colour);
        EXPECT_EQ(RowsOf(game.mainBoard), c.after) << c.name;
        EXPECT_EQ(game.emptyCells, 0) << c.name;
        EXPECT_EQ(game.moveCount, 7) << c.name;
    }
}

TEST(TurnInput, TheCountKeepsItsLow16Bits)
{
    // clang-format off
    const std::vector<std::pair<std::int32_t, std::int16_t>> cases{
        {1, 1}, {0, 0}, {-1, -1}, {-5, -5}, {65535, -1}, {65536, 0}, {99999, -31073}, {32768, -32768}, {100, 100},
        {-2147483647 - 1, 0},
    };
    // clang-format on
    for (const auto& [value, expected] : cases) EXPECT_EQ(MovesRequestedOf(value), expected) << value;
    EXPECT_FALSE(IsIgnoredCount(EndRequested));
    EXPECT_FALSE(IsIgnoredCount(0));
    EXPECT_TRUE(IsIgnoredCount(-2));
    EXPECT_TRUE(IsIgnoredCount(-32768));
}

TEST(TurnInput, TheMoveLineIsNineMinusTheRowDigit)
{
    struct Case {
        std::int32_t columnValue, rowValue;
        Move move;
    };
    // clang-format off
    const std::vector<Case> cases{
        {4, 3, {4, 6}}, {1, 1, {1, 8}}, {8, 8, {8, 1}}, {0, 0, {0, 9}}, {9, 9, {9, 0}}, {268, 268, {12, 253}},
        {-1, -1, {255, 10}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(TypedMoveOf(c.columnValue, c.rowValue), c.move) << c.columnValue << "," << c.rowValue;
}

} // namespace
} // namespace reversi
