#include "board_display.h"

#include "console.h"

namespace reversi {

std::optional<std::uint8_t> SymbolOf(Cell code)
{
    switch (code) {
    case CellWhite: return '0';
    case CellBlack: return '*';
    case CellEmpty: return '.';
    default: return std::nullopt;
    }
}

void PlacePositionKey(Board& board, std::uint8_t keyNumber, std::uint8_t key)
{
    const auto column = static_cast<std::uint8_t>(keyNumber % 4 + 3);
    const auto line = static_cast<std::uint8_t>(keyNumber / 4 + 3);
    Cell& cell = board[CellIndex(column, line)];
    if (key == '0') cell = CellWhite;
    if (key == '*') cell = CellBlack;
    if (key == '.') cell = CellEmpty;
}

void EnterPosition(Game& game)
{
    console::ClearScreen();
    for (std::uint8_t keyNumber = 0; keyNumber < PositionKeyCount; ++keyNumber) {
        const std::uint8_t key = console::ReadKeyChar();
        PlacePositionKey(game.MainBoard, keyNumber, key);
        console::WriteChar(key, 0);
        if (keyNumber % 4 == 3) {
            console::WriteChar(' ', 0);
            console::WriteLineEnd();
        }
    }
}

void ShowBoard(const Board& board)
{
    for (std::uint8_t line = FirstCoordinate; line <= LastCoordinate; ++line) {
        for (std::uint8_t column = FirstCoordinate; column <= LastCoordinate; ++column)
            if (const auto symbol = SymbolOf(board[CellIndex(column, line)])) console::WriteChar(*symbol, 0);
        console::WriteChar(' ', 0);
        console::WriteLineEnd();
    }
}

} // namespace reversi
