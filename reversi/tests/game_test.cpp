// SPDX-License-Identifier: MIT
// The game state across turns: who moves, computer runs, typed moves, the last cell and the result.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "reversi/internal/game.h"
#include "reversi/internal/strategy.h"
#include "reversi/internal/turn_input.h"
#include "reversi/tests/internal/test_boards.h"
#include "tests/support/case_names.h"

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

// Drives the game through its turns and checks the board, the move count and the empty-cell count
// they leave. A test sets up a Game with GameOn or StartGame, hands it to PlayComputerRun,
// PlayUserMove or FillLastCell, and reads the changed state back. The parity of the move count
// links the turns: it picks the colour of the next move and, after a computer run, of the
// last-cell fill. The tables at the end cover the conversion of typed numbers into the counts and
// moves those functions take.
struct SideCase {
    // GoogleTest accepts only letters, digits and underscores in the name of a case, and no name
    // twice in one table.
    const char* name;
    std::int16_t moveCount;
    Colour side;
};

void PrintTo(const SideCase& c, std::ostream* out) { *out << c.name; }

class GameStateTest : public testing::TestWithParam<SideCase> {};

TEST_P(GameStateTest, TheMoveCountsParityGivesTheSideToMoveAcrossTheWrap)
{
    // Only the parity of the count matters here; the position is the opening in every case and has
    // no say in whose turn it is.
    EXPECT_EQ(SideToMove(GameOn(OpeningRows, GetParam().moveCount)), GetParam().side);
}

// The negative counts matter because the count wraps. In C++ -1 % 2 is -1, so a parity test
// written as a comparison with 1 would take MinusOne for White's turn.
INSTANTIATE_TEST_SUITE_P(Counts, GameStateTest,
                         testing::Values(SideCase{"Zero", 0, Colour::White}, SideCase{"One", 1, Colour::Black},
                                         SideCase{"Two", 2, Colour::White}, SideCase{"FiftyNine", 59, Colour::Black},
                                         SideCase{"Largest", 32767, Colour::Black},
                                         SideCase{"Smallest", -32768, Colour::White},
                                         SideCase{"MinusOne", -1, Colour::Black}),
                         testing_support::NameOfCase<SideCase>);

TEST(GameState, AMoveAtTheLargestCountWrapsItToTheSmallest)
{
    // 32767 is the largest 16-bit count and odd, so Black moves first here and the next increment
    // has to wrap.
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
    // The run counts the cells after its move, which replaces the initial 0 by 59 and so ends the
    // state in which the game counts as over.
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
    // The opening leaves 60 empty cells and each computer move takes one. After move 59 a single
    // cell is left; the fill takes it without being counted and ends the run, so the other 41
    // requested moves are not played.
    EXPECT_EQ(game.moveCount, 59);
    EXPECT_EQ(game.emptyCells, 0);
    EXPECT_TRUE(GameIsOver(game));
    // The count of 59 is odd, so the fill goes to Black. The two totals must add up to 64 on a
    // full board.
    const PieceCounts counts = CountPieces(game.mainBoard);
    EXPECT_EQ(counts.blackCount, 52);
    EXPECT_EQ(counts.whiteCount, 12);
    EXPECT_TRUE(test_boards::BorderIsEmpty(game.mainBoard));

    // The same game in two runs: 58 moves leave two cells, then one computer
    // move for White and the fill of the other cell for Black.
    Game split = GameOn(OpeningRows);
    PlayComputerRun(split, 58);
    // The search below expects exactly two cells, so a different number has to stop the test
    // before lastTwo is indexed.
    ASSERT_EQ(split.emptyCells, 2);
    std::vector<Move> lastTwo;
    for (std::uint8_t line = 1; line <= 8; ++line)
        for (std::uint8_t column = 1; column <= 8; ++column)
            if (split.mainBoard[CellIndex(column, line)] == CellEmpty) lastTwo.push_back({column, line});
    ASSERT_EQ(lastTwo.size(), 2U);
    // Asked before the run changes the board, so that the test knows which of the two cells White
    // takes. The same position and colour give the same choice inside PlayComputerRun.
    const std::optional<Move> chosen = ChooseComputerMove(split.mainBoard, Colour::White);
    ASSERT_TRUE(chosen.has_value());
    PlayComputerRun(split, 1);
    EXPECT_EQ(split.mainBoard, game.mainBoard);
    EXPECT_EQ(split.moveCount, 59);
    // The cell White did not choose is the one the fill must have taken. It is looked up instead
    // of written down, so the check does not depend on which of the two cells the strategy
    // prefers.
    const Move filled = lastTwo[0] == *chosen ? lastTwo[1] : lastTwo[0];
    EXPECT_EQ(split.mainBoard[CellIndex(filled.column, filled.line)], CellBlack);
}

TEST(ComputerRun, ABoardWithoutPiecesPlaysNothing)
{
    Game game = GameOn(NoPieceRows);
    // Without a piece no cell has an occupied neighbour, so there is no candidate and the run
    // stops at its first move, whatever number was requested.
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
    // Overwriting a piece is still a played move: the turn passes on although no empty cell was
    // used up.
    EXPECT_EQ(game.moveCount, 2);
    // A copy is needed because the run below changes the game's board; the choice and the check
    // for an empty cell both refer to the position before it.
    const Board beforeWhite = game.mainBoard;
    const std::optional<Move> chosen = ChooseComputerMove(beforeWhite, Colour::White);
    ASSERT_TRUE(chosen.has_value());
    PlayComputerRun(game, 1);
    const std::size_t played = CellIndex(chosen->column, chosen->line);
    EXPECT_EQ(beforeWhite[played], CellEmpty);
    // Two moves have been counted, so White is due again. A typed move that left the count alone
    // would have given this one to Black.
    EXPECT_EQ(game.mainBoard[played], CellWhite) << "the next move is White's";
}

struct NoCellCase {
    const char* name;
    Move move;
};

void PrintTo(const NoCellCase& c, std::ostream* out) { *out << c.name; }

class UserMoveTest : public testing::TestWithParam<NoCellCase> {};

// The empty cells are counted all the same: the count starts at 0 here.
TEST_P(UserMoveTest, AMoveNamingNoPlayingCellChangesNothing)
{
    // GameOn sets the position and the move count but leaves the empty cells at 0, so the 59
    // expected below can only come from PlayUserMove itself.
    Game game = GameOn(AfterWhitesFirstMove, 1);
    PlayUserMove(game, GetParam().move);
    EXPECT_EQ(RowsOf(game.mainBoard), AfterWhitesFirstMove);
    // A move with a 0 or 9 in it names a ring cell, which is inside the array and would take a
    // piece without any error. The rows alone would not show that.
    EXPECT_TRUE(test_boards::BorderIsEmpty(game.mainBoard));
    EXPECT_EQ(game.moveCount, 1);
    EXPECT_EQ(game.emptyCells, 59);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, UserMoveTest,
    testing::Values(NoCellCase{"ColumnZero", {0, 4}}, NoCellCase{"ColumnNine", {9, 4}}, NoCellCase{"LineZero", {4, 0}},
                    NoCellCase{"LineNine", {4, 9}}, NoCellCase{"Column255", {255, 4}}, NoCellCase{"Line255", {4, 255}},
                    NoCellCase{"ColumnZeroLineNine", {0, 9}}, NoCellCase{"ColumnZeroLineZero", {0, 0}},
                    NoCellCase{"TypedRowZero", TypedMoveOf(3, 0)}, NoCellCase{"TypedRowNine", TypedMoveOf(3, 9)},
                    NoCellCase{"TypedColumnZero", TypedMoveOf(0, 3)}, NoCellCase{"TypedColumnNine", TypedMoveOf(9, 3)}),
    testing_support::NameOfCase<NoCellCase>);

TEST(UserMove, AnUnplayedFirstMoveStillCountsTheEmptyCells)
{
    Game game = GameOn(OpeningRows);
    ASSERT_EQ(game.emptyCells, 0) << "nothing has counted them yet";
    // Had the refused move left the count of cells at 0, GameIsOver would be true after the first
    // turn of a game that has hardly begun.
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
    // This piece turns nothing: the diagonal run of Black pieces ends at the other, still empty
    // corner. The fill then puts a second White piece there, and the six Black pieces between the
    // two corners turn.
    PlayUserMove(game, TypedMoveOf(1, 8)); // column 1 line 1, White
    // clang-format off
    EXPECT_EQ(RowsOf(game.mainBoard),
              (BoardRows{"0*******", "*0******", "**0*****", "***0****", "****0***", "*****0**", "******0*", "*******0"}));
    // clang-format on
    EXPECT_EQ(game.emptyCells, 0);
    // The count stays at 1 because only the typed move raises it. Its parity already points to
    // Black, which is why the fill has to use the colour that has just moved.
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

struct FillCase {
    const char* name;
    BoardRows before;
    // Passed to FillLastCell as it is; it need not be the side whose turn the move count gives.
    Colour colour;
    BoardRows after;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class LastCellFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(LastCellFillTest, TurnsPiecesLikeAnyMoveAndIsPlayedWhenItTurnsNothing)
{
    const FillCase& c = GetParam();
    // A count of 7 would make it Black's turn, so the cases that fill for White show that the
    // given colour decides. The same 7 must still be there afterwards.
    Game game = GameOn(c.before, 7);
    // GameOn leaves this at 0, the value expected after the fill. Without the 1 the check below
    // would pass even if the fill never set it.
    game.emptyCells = 1;
    FillLastCell(game, c.colour);
    EXPECT_EQ(RowsOf(game.mainBoard), c.after);
    EXPECT_EQ(game.emptyCells, 0);
    EXPECT_EQ(game.moveCount, 7);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boards, LastCellFillTest,
    testing::Values(
        FillCase{"AFillThatTurnsNothingIsPlaced", {"0000000.", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}, Colour::White,
         {"00000000", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}},
        FillCase{"RunsReachingTheBorderStay", {"0000000.", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}, Colour::Black,
         {"0000000*", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0", "*******0"}},
        FillCase{"AClosedRunTurns", {"*000000.", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}, Colour::Black,
         {"********", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
        FillCase{"TheEmptyCellIsFoundAnywhere", {"********", "********", "********", "***.****", "********", "********", "********", "********"}, Colour::White,
         {"********", "********", "********", "***0****", "********", "********", "********", "********"}}),
    testing_support::NameOfCase<FillCase>);
// clang-format on

struct CountCase {
    const char* name;
    // The number as converted from the typed line, before it is cut to 16 bits.
    std::int32_t value;
    std::int16_t movesRequested;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class TurnInputCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(TurnInputCountTest, TheCountKeepsItsLow16Bits)
{
    EXPECT_EQ(MovesRequestedOf(GetParam().value), GetParam().movesRequested);
}

// Values from 32768 to 65535 come out 65536 lower, and larger ones lose further multiples of it:
// 99999 - 2 * 65536 = -31073. TwoToTheSixteenIsZero therefore asks for a typed move. The smallest
// 32-bit value is written as a subtraction because 2147483648 does not fit a 32-bit int before the
// minus sign is applied.
INSTANTIATE_TEST_SUITE_P(Values, TurnInputCountTest,
                         testing::Values(CountCase{"One", 1, 1}, CountCase{"Zero", 0, 0}, CountCase{"MinusOne", -1, -1},
                                         CountCase{"MinusFive", -5, -5}, CountCase{"Hundred", 100, 100},
                                         CountCase{"AllSixteenBitsSetIsMinusOne", 65535, -1},
                                         CountCase{"TwoToTheSixteenIsZero", 65536, 0},
                                         CountCase{"TwoToTheFifteenIsTheSmallest", 32768, -32768},
                                         CountCase{"FiveDigitsWrap", 99999, -31073},
                                         CountCase{"SmallestInt32IsZero", -2147483647 - 1, 0}),
                         testing_support::NameOfCase<CountCase>);

TEST(TurnInput, OnlyCountsBelowTheEndAreIgnored)
{
    // The end request is itself negative, so a plain test for counts below 0 would swallow it and
    // the dialogue could not be ended with -1.
    EXPECT_FALSE(IsIgnoredCount(EndRequested));
    EXPECT_FALSE(IsIgnoredCount(0));
    EXPECT_TRUE(IsIgnoredCount(-2));
    EXPECT_TRUE(IsIgnoredCount(-32768));
}

struct DigitsCase {
    const char* name;
    std::int32_t columnValue, rowValue;
    // The column and the line from the top, not the row as typed.
    Move move;
};

void PrintTo(const DigitsCase& c, std::ostream* out) { *out << c.name; }

class TurnInputMoveTest : public testing::TestWithParam<DigitsCase> {};

TEST_P(TurnInputMoveTest, TheMoveLineIsNineMinusTheRowDigit)
{
    EXPECT_EQ(TypedMoveOf(GetParam().columnValue, GetParam().rowValue), GetParam().move);
}

INSTANTIATE_TEST_SUITE_P(Digits, TurnInputMoveTest,
                         testing::Values(DigitsCase{"Row3IsLine6", 4, 3, {4, 6}},
                                         DigitsCase{"Row1IsLine8", 1, 1, {1, 8}},
                                         DigitsCase{"Row8IsLine1", 8, 8, {8, 1}},
                                         DigitsCase{"Row0IsLine9", 0, 0, {0, 9}},
                                         DigitsCase{"Row9IsLine0", 9, 9, {9, 0}},
                                         DigitsCase{"EachDigitKeepsItsLow8Bits", 268, 268, {12, 253}},
                                         DigitsCase{"MinusOnesAreColumn255AndLine10", -1, -1, {255, 10}}),
                         testing_support::NameOfCase<DigitsCase>);

} // namespace
} // namespace reversi
