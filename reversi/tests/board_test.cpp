// SPDX-License-Identifier: MIT
// Counting cells, neighbours and the keys of the position entry.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "reversi/internal/board.h"
#include "reversi/internal/board_symbols.h"
#include "reversi/tests/internal/test_boards.h"
#include "tests/support/case_names.h"

namespace reversi {
namespace {

using test_boards::BoardFromRows;
using test_boards::BoardRows;
using test_boards::NoPieceRows;
using test_boards::OpeningRows;
using test_boards::RowsOf;

// Checks the board helpers that the game rests on: counting empty cells, looking for a
// neighbouring piece, and setting the centre block from typed keys. Each table pairs a case struct
// with a parameterised test that builds a board, calls one helper and compares the outcome with
// the expected number, flag or rows. Whole boards are written and compared as rows of symbols,
// through BoardFromRows and RowsOf. Each test builds its own board, so their order does not
// matter.
struct EmptyCountCase {
    const char* name;
    BoardRows rows;
    int expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// message instead of the struct's raw bytes.
void PrintTo(const EmptyCountCase& c, std::ostream* out) { *out << c.name; }

class CountEmptyCellsTest : public testing::TestWithParam<EmptyCountCase> {};

TEST_P(CountEmptyCellsTest, CountsOnlyEmptyPlayingCells)
{
    // The ring around the 64 playing cells is empty as well, so a count over the whole 10 x 10
    // array would be 36 too high: the Full board expects 0, not 36. EdgesOnly has 28 pieces, which
    // leaves 64 - 28 = 36.
    EXPECT_EQ(CountEmptyCells(BoardFromRows(GetParam().rows)), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boards, CountEmptyCellsTest,
    testing::Values(
        EmptyCountCase{"Opening", OpeningRows, 60},
        EmptyCountCase{"NoPiece", NoPieceRows, 64},
        EmptyCountCase{"Full", {"00000000", "********", "00000000", "********", "00000000", "********", "00000000", "********"}, 0},
        EmptyCountCase{"OneCornerLeft", {"0000000.", "********", "00000000", "********", "00000000", "********", "00000000", "********"}, 1},
        EmptyCountCase{"EdgesOnly", {"********", "*......*", "*......*", "*......*", "*......*", "*......*", "*......*", "********"}, 36}),
    testing_support::NameOfCase<EmptyCountCase>);
// clang-format on

struct NeighbourCase {
    const char* name;
    std::uint8_t pieceColumn, pieceLine; // the one piece on the board
    std::uint8_t column, line;           // the cell it is seen from
    bool expected;
};

void PrintTo(const NeighbourCase& c, std::ostream* out) { *out << c.name; }

class HasOccupiedNeighbourTest : public testing::TestWithParam<NeighbourCase> {};

TEST_P(HasOccupiedNeighbourTest, LooksAtTheEightSurroundingCellsOnly)
{
    const NeighbourCase& c = GetParam();
    Board board = EmptyBoard();
    // With a single piece on the board, a true result can only come from that piece, and a false
    // one shows that a cell two steps away, or the cell itself, has no influence.
    board[CellIndex(c.pieceColumn, c.pieceLine)] = CellBlack;
    EXPECT_EQ(HasOccupiedNeighbour(board, c.column, c.line), c.expected);
}

// Line 1 is the top line.
INSTANTIATE_TEST_SUITE_P(
    Pieces, HasOccupiedNeighbourTest,
    testing::Values(NeighbourCase{"AboveLeft", 3, 3, 4, 4, true}, NeighbourCase{"Above", 4, 3, 4, 4, true},
                    NeighbourCase{"AboveRight", 5, 3, 4, 4, true}, NeighbourCase{"BelowLeft", 3, 5, 4, 4, true},
                    NeighbourCase{"Below", 4, 5, 4, 4, true}, NeighbourCase{"BelowRight", 5, 5, 4, 4, true},
                    NeighbourCase{"Left", 3, 4, 4, 4, true}, NeighbourCase{"Right", 5, 4, 4, 4, true},
                    NeighbourCase{"TwoColumnsRight", 6, 4, 4, 4, false},
                    NeighbourCase{"TwoLinesBelow", 4, 6, 4, 4, false},
                    NeighbourCase{"TwoStepsAboveLeft", 2, 2, 4, 4, false},
                    NeighbourCase{"FromTheTopLeftCorner", 2, 2, 1, 1, true},
                    NeighbourCase{"TheOppositeCorner", 8, 8, 1, 1, false},
                    NeighbourCase{"FromTheBottomRightCorner", 7, 7, 8, 8, true},
                    NeighbourCase{"TheCellItselfDoesNotCount", 4, 4, 4, 4, false}),
    testing_support::NameOfCase<NeighbourCase>);

// The keys `first`, then one key for each character of `rest`.
std::vector<std::uint8_t> Keys(std::initializer_list<std::uint8_t> first, const std::string& rest)
{
    // Codes such as 0 have to come through `first`: a 0 inside a string literal would end the
    // std::string made from it, and the keys behind it would be lost.
    std::vector<std::uint8_t> keys(first);
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

struct PositionCase {
    const char* name;
    std::vector<std::uint8_t> keys;
    BoardRows expected;
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

class PositionEntryTest : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionEntryTest, SixteenKeysFillTheCentreBlockInReadingOrder)
{
    const PositionCase& c = GetParam();
    // This has to stop the test, not just report: the loop below reads keys 0 to 15, and a shorter
    // vector would be read past its end.
    ASSERT_EQ(c.keys.size(), PositionKeyCount);
    Board board = EmptyBoard();
    for (std::uint8_t keyNumber = 0; keyNumber < PositionKeyCount; ++keyNumber)
        PlacePositionKey(board, keyNumber, c.keys[keyNumber]);
    EXPECT_EQ(RowsOf(board), c.expected);
    // The expected rows cover the playing cells only, so a key written to the ring would be
    // noticed only here.
    EXPECT_TRUE(test_boards::BorderIsEmpty(board));
}

// In ACursorKeyFillsTwoPlaces the codes 0 and 72 use up keys 0 and 1 and set nothing. The
// opening's first "0" thus arrives as key 6 instead of 5 and lands on column 5, which moves the
// whole block one column to the right.
INSTANTIATE_TEST_SUITE_P(
    Entries, PositionEntryTest,
    testing::Values(
        PositionCase{"TheUsualOpening",
                     Keys({}, "...."
                              ".0*."
                              ".*0."
                              "...."),
                     OpeningRows},
        PositionCase{"AllDots", Keys({}, "................"), NoPieceRows},
        PositionCase{"OtherKeysLeaveCellsEmpty",
                     Keys({}, "x0*\r"
                              "*  ."
                              "0000"
                              "*ab*"),
                     {"........", "........", "...0*...", "..*.....", "..0000..", "..*..*..", "........", "........"}},
        // The cursor key's 0 and scan code take two places, so one key fewer follows.
        PositionCase{"ACursorKeyFillsTwoPlaces",
                     Keys({0, 72}, "..."
                                   ".0*."
                                   ".*0."
                                   "..."),
                     {"........", "........", "........", "....0*..", "....*0..", "........", "........", "........"}},
        PositionCase{"AScanCodeEqualToASymbolSetsItsCell",
                     Keys({'0', 0, '*', '0'}, "............"),
                     {"........", "........", "..0.*0..", "........", "........", "........", "........", "........"}}),
    testing_support::NameOfCase<PositionCase>);

TEST(PositionEntry, ADotEmptiesAnOccupiedCell)
{
    Board board = BoardFromRows(OpeningRows);
    // The entry starts from an empty board, where a dot and an ignored key look the same. Only a
    // cell that already holds a piece, here a White one, tells them apart.
    PlacePositionKey(board, 5, '.'); // column 4, line 4
    EXPECT_EQ(board[CellIndex(4, 4)], CellEmpty);
}

} // namespace
} // namespace reversi
