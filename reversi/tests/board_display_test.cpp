// SPDX-License-Identifier: MIT
// The board on the screen, through the console on a scripted device.
#include "reversi/internal/board_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/tests/internal/scripted_device.h"
#include "reversi/tests/internal/test_boards.h"

namespace reversi {
namespace {

// Marks exist only inside PlayMove; a board that still held one would show
// the lines shorter, not with a wrong symbol.
TEST(ShowBoard, EachCodeHasItsSymbolAndMarksShowNothing)
{
    console::ScriptedDevice device;
    console::ConsoleInitWithDevice(device);
    // clang-format off
    Board board = test_boards::BoardFromRows(
        {"0*.00*..", "........", "........", "...0*...", "...*0...", "........", "........", "........"});
    // clang-format on
    board[CellIndex(4, 1)] = CellMarkedWhite;
    board[CellIndex(5, 1)] = CellMarkedBlack;
    for (std::uint8_t column = 1; column <= 8; ++column) board[CellIndex(column, 2)] = CellMarkedBlack;

    ShowBoard(board);

    // Each line followed by a blank and a line end.
    std::string lines;
    for (const char* line : {"0*.*..", "", "........", "...0*...", "...*0...", "........", "........", "........"})
        lines += std::string(line) + " \r\n";
    EXPECT_EQ(device.shown, lines);
}

} // namespace
} // namespace reversi
