// SPDX-License-Identifier: MIT
// The position entry and the board on the screen, through the console.
#include "reversi/internal/board_display.h"

#include "console/console.h"
#include "reversi/internal/board_symbols.h"

namespace reversi {

// A key that sets no cell still uses up its turn and is echoed, so exactly sixteen keys are read.
Board EnterPosition()
{
    Board board = EmptyBoard();
    console::ClearScreen();
    for (std::uint8_t keyNumber = 0; keyNumber < PositionKeyCount; ++keyNumber) {
        const std::uint8_t key = console::ReadKeyChar();
        PlacePositionKey(board, keyNumber, key);
        console::WriteChar(key, 0);
        // True after keys 3, 7, 11 and 15, so the echo breaks where the rows of the centre block
        // do.
        if (keyNumber % 4 == 3) {
            console::WriteChar(' ', 0);
            console::WriteLineEnd();
        }
    }
    return board;
}

void ShowBoard(const Board& board)
{
    // Lines form the outer loop because the console is written row by row. A code without a symbol
    // writes nothing, which shifts the rest of its row left.
    for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line) {
        for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column)
            if (const auto symbol = SymbolOf(board[CellIndex(column, line)])) console::WriteChar(*symbol, 0);
        console::WriteChar(' ', 0);
        console::WriteLineEnd();
    }
}

} // namespace reversi
