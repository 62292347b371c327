// Counting cells, neighbours and the keys of the position entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reversi/board.h"
#include "reversi/board_symbols.h"
#include "reversi/tests/test_boards.h"

namespace reversi {
namespace {

using test_boards::BoardFromRows;
using test_boards::BoardRows;
using test_boards::NoPieceRows;
using test_boards::OpeningRows;
using test_boards::RowsOf;

TEST(CountEmptyCells, CountsOnlyEmptyPlayingCells)
{
    struct Case {
        const char* name;
        BoardRows rows;
        int expected;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"opening", OpeningRows, 60},
        {"no piece", NoPieceRows, 64},
        {"full", BoardRows{"00000000", "********", "00000000", "********", "00000000", "********", "00000000", "********"}, 0},
        {"one corner left", BoardRows{"0000000.", "********", "00000000", "********", "00000000", "********", "00000000", "********"}, 1},
        {"edges only", BoardRows{"********", "*......*", "*......*", "*......*", "*......*", "*......*", "*......*", "********"}, 36},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(CountEmptyCells(BoardFromRows(c.rows)), c.expected) << c.name;
}

TEST(HasOccupiedNeighbour, LooksAtTheEightSurroundingCellsOnly)
{
    struct Case {
        std::uint8_t pieceColumn, pieceLine;
        std::uint8_t column, line;
        bool expected;
    };
    const std::vector<Case> cases{
        {3, 3, 4, 4, true},  {4, 3, 4, 4, true},  {5, 3, 4, 4, true}, // the line above
        {3, 5, 4, 4, true},  {4, 5, 4, 4, true},  {5, 5, 4, 4, true}, // the line below
        {3, 4, 4, 4, true},  {5, 4, 4, 4, true},                     // left and right
        {6, 4, 4, 4, false}, {4, 6, 4, 4, false}, {2, 2, 4, 4, false}, // two steps away
        {2, 2, 1, 1, true},  {8, 8, 1, 1, false}, {7, 7, 8, 8, true},
        {4, 4, 4, 4, false}, // the cell itself does not count
    };
    for (const Case& c : cases) {
        Board board = EmptyBoard();
        board[CellIndex(c.pieceColumn, c.pieceLine)] = CellBlack;
        EXPECT_EQ(HasOccupiedNeighbour(board, c.column, c.line), c.expected)
            << "piece at " << int(c.pieceColumn) << "," << int(c.pieceLine) << " seen from " << int(c.column) << ","
            << int(c.line);
    }
}

TEST(PositionEntry, SixteenKeysFillTheCentreBlockInReadingOrder)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> keys;
        BoardRows expected;
    };
    const auto keysOf = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::vector<std::uint8_t> cursorKeyFirst{0, 72};
    for (char key : std::string("..."
                                ".0*."
                                ".*0."
                                "...."))
        cursorKeyFirst.push_back(static_cast<std::uint8_t>(key));
    cursorKeyFirst.pop_back(); // the cursor key took two places, so one key fewer follows
    std::vector<std::uint8_t> scanCodeOfStar{'0', 0, '*', '0'};
    for (char key : std::string("............")) scanCodeOfStar.push_back(static_cast<std::uint8_t>(key));

    const std::vector<Case> cases{
        {"the usual opening",
         keysOf("...."
                ".0*."
                ".*0."
                "...."),
         OpeningRows},
        {"all dots", keysOf("................"), NoPieceRows},
        {"other keys leave cells empty",
         keysOf("x0*\r"
                "*  ."
                "0000"
                "*ab*"),
         {"........", "........", "...0*...", "..*.....", "..0000..", "..*..*..", "........", "........"}},
        {"a cursor key fills two places",
         cursorKeyFirst,
         {"........", "........", "........", "....0*..", "....*0..", "........", "........", "........"}},
        {"a scan code equal to a symbol sets its cell",
         scanCodeOfStar,
         {"........", "........", "..0.*0..", "........", "........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.keys.size(), PositionKeyCount) << c.name;
        Board board = EmptyBoard();
        for (std::uint8_t keyNumber = 0; keyNumber < PositionKeyCount; ++keyNumber)
            PlacePositionKey(board, keyNumber, c.keys[keyNumber]);
        EXPECT_EQ(RowsOf(board), c.expected) << c.name;
        EXPECT_TRUE(test_boards::BorderIsEmpty(board)) << c.name;
    }
}

TEST(PositionEntry, ADotEmptiesAnOccupiedCell)
{
    Board board = BoardFromRows(OpeningRows);
    PlacePositionKey(board, 5, '.'); // column 4, line 4
    EXPECT_EQ(board[CellIndex(4, 4)], CellEmpty);
}

} // namespace
} // namespace reversi
