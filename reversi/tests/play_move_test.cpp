// Which runs a move turns, on boards drawn as rows.
#include <gtest/gtest.h>

#include <vector>

#include "reversi/play_move.h"
#include "reversi/tests/test_boards.h"

namespace reversi {
namespace {

using test_boards::AfterWhitesFirstMove;
using test_boards::BoardFromRows;
using test_boards::BoardRows;
using test_boards::OpeningRows;
using test_boards::RowsOf;

struct PlayMoveCase {
    const char* name;
    BoardRows before;
    std::uint8_t column, line;
    BoardRows after;
    Colour mover = Colour::White;
};

// clang-format off
const std::vector<PlayMoveCase> PlayMoveCases{
    {"opening, column 4 line 6 turns the piece above it", OpeningRows, 4, 6, AfterWhitesFirstMove},
    {"a run reaching the border stays", {".*******", "........", "........", "........", "........", "........", "........", "........"}, 1, 1,
     {"0*******", "........", "........", "........", "........", "........", "........", "........"}},
    {"a run closed on the last cell turns", {".******0", "........", "........", "........", "........", "........", "........", "........"}, 1, 1,
     {"00000000", "........", "........", "........", "........", "........", "........", "........"}},
    {"a run followed by an empty cell stays", {".*.0....", "........", "........", "........", "........", "........", "........", "........"}, 1, 1,
     {"0*.0....", "........", "........", "........", "........", "........", "........", "........"}},
    {"an occupied target is overwritten",
     {"........", "........", "........", "...*....", "...*....", "...0....", "........", "........"}, 4, 4,
     {"........", "........", "........", "...0....", "...0....", "...0....", "........", "........"}},
    {"all eight directions in one move",
     {"0..0..0.", ".*.*.*..", "..***...", "0**.**0.", "..***...", ".*.*.*..", "0..0..0.", "........"}, 4, 4,
     {"0..0..0.", ".0.0.0..", "..000...", "0000000.", "..000...", ".0.0.0..", "0..0..0.", "........"}},
    {"a lone target changes nothing else",
     {"*......0", "........", "........", "........", "........", "........", "........", "0......*"}, 4, 5,
     {"*......0", "........", "........", "........", "...0....", "........", "........", "0......*"}},
    {"a column run reaching the bottom edge stays",
     {"........", "...*....", "...*....", "...*....", "...*....", "...*....", "...*....", "...*...."}, 4, 1,
     {"...0....", "...*....", "...*....", "...*....", "...*....", "...*....", "...*....", "...*...."}},
    {"a column run closed upwards turns",
     {"...0....", "...*....", "...*....", "...*....", "...*....", "...*....", "...*....", "........"}, 4, 8,
     {"...0....", "...0....", "...0....", "...0....", "...0....", "...0....", "...0....", "...0...."}},
    {"a diagonal run closed in the far corner turns",
     {"........", ".*......", "..*.....", "...*....", "....*...", ".....*..", "......*.", ".......0"}, 1, 1,
     {"0.......", ".0......", "..0.....", "...0....", "....0...", ".....0..", "......0.", ".......0"}},
    {"a diagonal run reaching the side edge stays",
     {"........", "........", "........", "........", "....*...", ".....*..", "......*.", ".......*"}, 4, 4,
     {"........", "........", "........", "...0....", "....*...", ".....*..", "......*.", ".......*"}},
    {"a corner target: the border directions turn nothing, the others as usual",
     {".....0*.", "......**", ".....0..", "........", "........", "........", "........", "........"}, 8, 1,
     {".....000", "......0*", ".....0..", "........", "........", "........", "........", "........"}},
    {"a direction starting with the mover's own piece turns nothing",
     {"........", "........", "........", "........", "........", "........", "........", ".0*0*0.."}, 1, 8,
     {"........", "........", "........", "........", "........", "........", "........", "00*0*0.."}},
    {"a move turning nothing is placed",
     {"........", "........", "........", "...0*...", "...*0...", "........", "........", "........"}, 1, 1,
     {"0.......", "........", "........", "...0*...", "...*0...", "........", "........", "........"}},
    {"Black places Black and turns White", OpeningRows, 5, 6,
     {"........", "........", "........", "...0*...", "...**...", "....*...", "........", "........"}, Colour::Black},
    {"Black closing a row", OpeningRows, 3, 4,
     {"........", "........", "........", "..***...", "...*0...", "........", "........", "........"}, Colour::Black},
    {"Black overwriting a White piece, closing nothing", AfterWhitesFirstMove, 4, 5,
     {"........", "........", "........", "...0*...", "...*0...", "...0....", "........", "........"}, Colour::Black},
};
// clang-format on

TEST(PlayMove, TurnsExactlyTheClosedRuns)
{
    for (const PlayMoveCase& c : PlayMoveCases) {
        const Board before = BoardFromRows(c.before);
        const Board after = PlayMove(before, c.mover, {c.column, c.line});
        EXPECT_EQ(RowsOf(after), c.after) << c.name;
        EXPECT_TRUE(test_boards::BorderIsEmpty(after)) << c.name;
        EXPECT_EQ(RowsOf(before), c.before) << c.name << ": the board played on stays as it was";
    }
}

} // namespace
} // namespace reversi
