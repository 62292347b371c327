// SPDX-License-Identifier: MIT
// Which runs a move turns, on boards drawn as rows.
#include <gtest/gtest.h>

#include <ostream>

#include "reversi/internal/play_move.h"
#include "reversi/tests/internal/test_boards.h"
#include "tests/support/case_names.h"

namespace reversi {
namespace {

using test_boards::AfterWhitesFirstMove;
using test_boards::BoardFromRows;
using test_boards::BoardRows;
using test_boards::OpeningRows;
using test_boards::RowsOf;

// One case is a drawn board, a target cell with its mover, and the board expected after that
// single move. The test parses the first drawing, plays the move and draws the result again, so
// expected and actual boards meet as pictures that can be read side by side in a failure. No case
// builds on another, so cases can be added, moved or removed alone.
struct PlayMoveCase {
    // Handed to NameOfCase for the suite's test names, which GoogleTest accepts only when they are
    // unique and made of letters, digits and underscores.
    const char* name;
    BoardRows before;
    // Column first, then line, both counted from 1: 4, 6 is the fourth symbol of the sixth row.
    std::uint8_t column, line;
    BoardRows after;
    // Last because the cases are filled in by position: White's cases leave it out and Black's add
    // it after the second board. A member put before it would shift those values.
    Colour mover = Colour::White;
};

// GoogleTest finds this through the namespace of the argument type, so it has to stay beside the
// struct; without it a failure would show the parameter as raw bytes.
void PrintTo(const PlayMoveCase& c, std::ostream* out) { *out << c.name; }

class PlayMoveTest : public testing::TestWithParam<PlayMoveCase> {};

// A run turns when a piece of the mover stands straight after it, with no gap. From column 1,
// ".******0" turns all six pieces, while ".*.0...." keeps its one because column 3 is empty, and
// ".*******" keeps its seven because the row ends first.
TEST_P(PlayMoveTest, TurnsExactlyTheClosedRuns)
{
    const PlayMoveCase& c = GetParam();
    // A row of the wrong length or with an unknown symbol throws here, so a badly drawn case fails
    // before any move is played.
    const Board before = BoardFromRows(c.before);
    const Board after = PlayMove(before, c.mover, {c.column, c.line});
    EXPECT_EQ(RowsOf(after), c.after);
    EXPECT_TRUE(test_boards::BorderIsEmpty(after));
    EXPECT_EQ(RowsOf(before), c.before) << "the board played on stays as it was";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Moves, PlayMoveTest,
    testing::Values(
        PlayMoveCase{"OpeningColumn4Line6TurnsThePieceAboveIt", OpeningRows, 4, 6, AfterWhitesFirstMove},
        PlayMoveCase{"ARunReachingTheBorderStays", {".*******", "........", "........", "........", "........", "........", "........", "........"}, 1, 1,
         {"0*******", "........", "........", "........", "........", "........", "........", "........"}},
        PlayMoveCase{"ARunClosedOnTheLastCellTurns", {".******0", "........", "........", "........", "........", "........", "........", "........"}, 1, 1,
         {"00000000", "........", "........", "........", "........", "........", "........", "........"}},
        PlayMoveCase{"ARunFollowedByAnEmptyCellStays", {".*.0....", "........", "........", "........", "........", "........", "........", "........"}, 1, 1,
         {"0*.0....", "........", "........", "........", "........", "........", "........", "........"}},
        PlayMoveCase{"AnOccupiedTargetIsOverwritten",
         {"........", "........", "........", "...*....", "...*....", "...0....", "........", "........"}, 4, 4,
         {"........", "........", "........", "...0....", "...0....", "...0....", "........", "........"}},
        PlayMoveCase{"AllEightDirectionsInOneMove",
         {"0..0..0.", ".*.*.*..", "..***...", "0**.**0.", "..***...", ".*.*.*..", "0..0..0.", "........"}, 4, 4,
         {"0..0..0.", ".0.0.0..", "..000...", "0000000.", "..000...", ".0.0.0..", "0..0..0.", "........"}},
        PlayMoveCase{"ALoneTargetChangesNothingElse",
         {"*......0", "........", "........", "........", "........", "........", "........", "0......*"}, 4, 5,
         {"*......0", "........", "........", "........", "...0....", "........", "........", "0......*"}},
        PlayMoveCase{"AColumnRunReachingTheBottomEdgeStays",
         {"........", "...*....", "...*....", "...*....", "...*....", "...*....", "...*....", "...*...."}, 4, 1,
         {"...0....", "...*....", "...*....", "...*....", "...*....", "...*....", "...*....", "...*...."}},
        PlayMoveCase{"AColumnRunClosedUpwardsTurns",
         {"...0....", "...*....", "...*....", "...*....", "...*....", "...*....", "...*....", "........"}, 4, 8,
         {"...0....", "...0....", "...0....", "...0....", "...0....", "...0....", "...0....", "...0...."}},
        PlayMoveCase{"ADiagonalRunClosedInTheFarCornerTurns",
         {"........", ".*......", "..*.....", "...*....", "....*...", ".....*..", "......*.", ".......0"}, 1, 1,
         {"0.......", ".0......", "..0.....", "...0....", "....0...", ".....0..", "......0.", ".......0"}},
        PlayMoveCase{"ADiagonalRunReachingTheSideEdgeStays",
         {"........", "........", "........", "........", "....*...", ".....*..", "......*.", ".......*"}, 4, 4,
         {"........", "........", "........", "...0....", "....*...", ".....*..", "......*.", ".......*"}},
        // The border directions turn nothing, the others as usual.
        PlayMoveCase{"ACornerTargetTurnsOnlyAwayFromTheBorder",
         {".....0*.", "......**", ".....0..", "........", "........", "........", "........", "........"}, 8, 1,
         {".....000", "......0*", ".....0..", "........", "........", "........", "........", "........"}},
        PlayMoveCase{"ADirectionStartingWithTheMoversOwnPieceTurnsNothing",
         {"........", "........", "........", "........", "........", "........", "........", ".0*0*0.."}, 1, 8,
         {"........", "........", "........", "........", "........", "........", "........", "00*0*0.."}},
        PlayMoveCase{"AMoveTurningNothingIsPlaced",
         {"........", "........", "........", "...0*...", "...*0...", "........", "........", "........"}, 1, 1,
         {"0.......", "........", "........", "...0*...", "...*0...", "........", "........", "........"}},
        PlayMoveCase{"BlackPlacesBlackAndTurnsWhite", OpeningRows, 5, 6,
         {"........", "........", "........", "...0*...", "...**...", "....*...", "........", "........"}, Colour::Black},
        PlayMoveCase{"BlackClosingARow", OpeningRows, 3, 4,
         {"........", "........", "........", "..***...", "...*0...", "........", "........", "........"}, Colour::Black},
        PlayMoveCase{"BlackOverwritingAWhitePieceClosingNothing", AfterWhitesFirstMove, 4, 5,
         {"........", "........", "........", "...0*...", "...*0...", "...0....", "........", "........"}, Colour::Black}),
    testing_support::NameOfCase<PlayMoveCase>);
// clang-format on

} // namespace
} // namespace reversi
