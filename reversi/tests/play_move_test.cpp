#include <gtest/gtest.h>

#include <vector>

#include "board_picture.h"
#include "play_move.h"

namespace reversi {
namespace {

using testing::BoardFromRows;
using testing::BoardRows;
using testing::OpeningRows;
using testing::RowsOf;

struct PlayMoveCase {
    const char* name;
    BoardRows before;
    std::uint8_t column, line;
    BoardRows after;
    std::uint8_t searchLevel = 1;
    std::int16_t moveCount = 0;
};

const std::vector<PlayMoveCase> PlayMoveCases{
    {"opening, column 4 line 6 turns the piece above it", OpeningRows, 4, 6,
     {"........", "........", "........", "...0*...", "...00...", "...0....", "........", "........"}},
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
    {"level 2 at an even count places Black", OpeningRows, 5, 6,
     {"........", "........", "........", "...0*...", "...**...", "....*...", "........", "........"}, 2, 0},
    {"level 0 at an odd count places White", OpeningRows, 4, 6,
     {"........", "........", "........", "...0*...", "...00...", "...0....", "........", "........"}, 0, 1},
    {"level 1 at an odd count places Black", OpeningRows, 3, 4,
     {"........", "........", "........", "..***...", "...*0...", "........", "........", "........"}, 1, 1},
};

TEST(PlayMove, TurnsExactlyTheClosedRuns)
{
    for (const PlayMoveCase& c : PlayMoveCases) {
        Game game = testing::GameOn(c.before, c.moveCount);
        game.SearchLevel = c.searchLevel;
        game.WorkBoard = game.MainBoard;
        PlayMove(game, c.column, c.line);
        EXPECT_EQ(RowsOf(game.WorkBoard), c.after) << c.name;
        EXPECT_TRUE(testing::BorderIsEmpty(game.WorkBoard)) << c.name;
        EXPECT_EQ(RowsOf(game.MainBoard), c.before) << c.name << ": only the work board changes";
        EXPECT_EQ(game.SearchLevel, c.searchLevel) << c.name;
        EXPECT_EQ(game.MoveCount, c.moveCount) << c.name;
    }
}

} // namespace
} // namespace reversi
