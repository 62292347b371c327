/*
 * Plays one Reversi game over the console, from the typed position to the result. Each round reads
 * a count that selects a computer run, a typed move or the end, then shows the board. The one
 * static game state is handed by reference to every step that changes it, and the loop ends only
 * through ExitProgram.
 */
#include "game_driver.h"

#include <optional>

#include "board_display.h"
#include "console.h"
#include "turn_input.h"
#include "turns.h"

namespace reversi {
namespace {

// The game state for the whole run, zero before the first statement.
Game TheGame{};

constexpr std::uint8_t LongestLine = 255;

std::int32_t ConvertedValue(const ShortText& text)
{
    return console::TextToInteger(text).value;
}

std::int16_t ReadCount()
{
    // An ignored count gives no message; the next line is simply read in its place.
    for (;;) {
        const std::int16_t movesRequested = MovesRequestedOf(ConvertedValue(console::ReadLineText(LongestLine)));
        if (!IsIgnoredCount(movesRequested)) return movesRequested;
    }
}

// The first character is the column digit and the third the row digit,
// each converted on its own; a shorter line names no cell.
std::optional<MoveTarget> ReadMoveLine()
{
    const ShortText line = console::ReadLineText(LongestLine);
    // "3 5" gives column 3 and row 5, and the character between them is never looked at; "35" is
    // too short.
    if (line.size() < 3) return std::nullopt;
    ShortText columnDigit;
    columnDigit.Append(line[0]);
    ShortText rowDigit;
    rowDigit.Append(line[2]);
    return MoveTargetOf(ConvertedValue(columnDigit), ConvertedValue(rowDigit));
}

void WriteBlankLine()
{
    console::WriteChar(' ', 0);
    console::WriteLineEnd();
}

void ShowResult(const Board& board)
{
    // Exactly one of the three cases below holds: 33 white against 31 black prints "White wins by
    // 2".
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

void RunReversi()
{
    Game& game = TheGame;
    console::ConsoleInit();
    // Must come before the entry, where a key may leave its cell as it was.
    ClearMainBoard(game);
    EnterPosition(game);
    WriteBlankLine();
    console::WriteText("Strategy 2", 0);
    console::WriteLineEnd();
    ShowBoard(game.MainBoard);
    WriteBlankLine();
    BeginTurns(game);

    for (;;) {
        const std::int16_t movesRequested = ReadCount();
        if (movesRequested >= 1) PlayComputerRun(game, movesRequested);
        if (movesRequested == 0) PlayUserMove(game, ReadMoveLine());
        ShowBoard(game.MainBoard);
        // Tested before -1, so the result is still shown when both hold.
        if (game.EmptyCells == 0) {
            ShowResult(game.MainBoard);
            console::ExitProgram(0);
        }
        if (movesRequested == -1) console::ExitProgram(0);
    }
}

} // namespace reversi
