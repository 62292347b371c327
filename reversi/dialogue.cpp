// SPDX-License-Identifier: MIT
// The reversi dialogue: the position entry, then turn after turn until the end, then the result.
#include "reversi/internal/dialogue.h"

#include "console/console.h"
#include "reversi/internal/board_display.h"
#include "reversi/internal/game.h"
#include "reversi/internal/turn_input.h"

namespace reversi {
namespace {

// What a move line too short to hold both digits names: column 0 is border.
constexpr Move NoCell{0, 0};

std::int32_t ConvertedValue(const console::ShortText& text) { return console::TextToInteger(text).value; }

std::int16_t ReadCount()
{
    for (;;) {
        const std::int16_t movesRequested = MovesRequestedOf(console::ReadNumber());
        if (!IsIgnoredCount(movesRequested)) return movesRequested;
    }
}

// The first character is the column digit and the third the row digit,
// each converted on its own; a shorter line names no cell.
Move ReadMoveLine()
{
    const console::ShortText line = console::ReadLineText(console::WholeLine);
    if (line.size() < 3) return NoCell;
    console::ShortText columnDigit;
    columnDigit.Append(line[0]);
    console::ShortText rowDigit;
    rowDigit.Append(line[2]);
    return TypedMoveOf(ConvertedValue(columnDigit), ConvertedValue(rowDigit));
}

void WriteBlankLine()
{
    console::WriteChar(' ', 0);
    console::WriteLineEnd();
}

void ShowResult(const Board& board)
{
    const auto [whiteCount, blackCount] = CountPieces(board);
    if (whiteCount > blackCount) {
        console::WriteText("White wins by ", 0);
        console::WriteInteger(whiteCount - blackCount, 0);
        console::WriteLineEnd();
    }
    if (blackCount > whiteCount) {
        console::WriteText("Black wins by ", 0);
        console::WriteInteger(blackCount - whiteCount, 0);
        console::WriteLineEnd();
    }
    if (whiteCount == blackCount) {
        console::WriteText("Black and White Draw", 0);
        console::WriteLineEnd();
    }
}

} // namespace

void RunDialogue()
{
    console::ConsoleInit();
    Game game = StartGame(EnterPosition());
    WriteBlankLine();
    console::WriteText("Strategy 2", 0);
    console::WriteLineEnd();
    ShowBoard(game.mainBoard);
    WriteBlankLine();

    for (;;) {
        const std::int16_t movesRequested = ReadCount();
        if (movesRequested >= 1) PlayComputerRun(game, movesRequested);
        if (movesRequested == 0) PlayUserMove(game, ReadMoveLine());
        ShowBoard(game.mainBoard);
        if (GameIsOver(game)) {
            ShowResult(game.mainBoard);
            console::ExitProgram(0);
        }
        if (movesRequested == EndRequested) console::ExitProgram(0);
    }
}

} // namespace reversi
