// SPDX-License-Identifier: MIT
// A small program for the layer's terminal tests, built once for each of
// its modes; PROBE_MODE names the one built.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/console.h"
#include "console/internal/console_testing.h"

using namespace console;

namespace {

// Each key's code, then a blank, until "q".
void EchoKeyCodes()
{
    ClearScreen();
    WriteText("Keys: ", 0);
    for (;;) {
        const std::uint8_t code = ReadKeyChar();
        if (code == 'q') break;
        WriteInteger(code, 0);
        WriteChar(' ', 0);
    }
}

// A full first row, a bell, glyphs; after Enter a character in the bottom
// right cell.
void ExerciseScreen()
{
    ClearScreen();
    const int columns = CurrentScreen().Columns();
    const int rows = CurrentScreen().Rows();
    WriteText(ShortText(std::string(static_cast<std::size_t>(columns), 'x')), 0);
    WriteChar('y', 0);
    WriteChar(7, 0);
    WriteText(ShortText("\x01\x82\xb0"), 0);
    WriteChar(0, 0);
    WriteChar('z', 0);
    WriteLineEnd();
    ReadLineText(255);
    MoveCursor(static_cast<std::uint8_t>(columns), static_cast<std::uint8_t>(rows));
    WriteChar('Z', 0);
    ReadLineText(255);
}

void WriteFullRow() { WriteText(ShortText(std::string(static_cast<std::size_t>(CurrentScreen().Columns()), 'x')), 0); }

// A full first row, then a wait: the cursor shows where the next code goes.
void FillFirstRow()
{
    ClearScreen();
    WriteFullRow();
    ReadLineText(255);
}

void ShowSize()
{
    ClearScreen();
    WriteInteger(CurrentScreen().Columns(), 0);
    WriteChar(' ', 0);
    WriteInteger(CurrentScreen().Rows(), 0);
    ReadLineText(255);
}

// Moves the terminal's cursor behind the layer's back before it starts, so
// that the layer must ask where the cursor is.
void StartAway()
{
    const char away[] = "\r\n\r\n  ";
    [[maybe_unused]] const ssize_t written = write(STDIN_FILENO, away, sizeof away - 1);
}

void ContinueFromThere()
{
    const int columns = CurrentScreen().Columns();
    WriteText(ShortText(std::string(static_cast<std::size_t>(columns - 2), 'x')), 0);
    WriteChar('y', 0);
    ReadLineText(255);
}

// "busy", then the cursor one column on: that move is its last console
// operation and, unlike a write, makes no break check, so a break that
// comes once the cursor has moved stays pending.
[[noreturn]] void ComputeForEver()
{
    WriteText("busy", 0);
    MoveCursor(static_cast<std::uint8_t>(CurrentScreen().CursorColumn() + 1),
               static_cast<std::uint8_t>(CurrentScreen().CursorRow()));
    for (;;) pause(); // woken by each signal, and still no console operation
}

// Numbered lines for ever, as fast as the output takes them.
[[noreturn]] void Flood()
{
    ClearScreen();
    for (int number = 1;; ++number) {
        WriteInteger(number, 0);
        WriteLineEnd();
    }
}

// "a" on row 1, "c" on row 3, then "b" on row 1 behind the "a" and a blank:
// a move down past a row and a move up, then a wait.
void MoveAbout()
{
    ClearScreen();
    WriteChar('a', 0);
    MoveCursor(1, 3);
    WriteChar('c', 0);
    MoveCursor(3, 1);
    WriteChar('b', 0);
    ReadLineText(255);
}

// Lines after a "> " prompt: each one is echoed back, except the commands
// that end the program in one way or another.
[[noreturn]] void HoldDialogue()
{
    ClearScreen();
    for (;;) {
        WriteText("> ", 0);
        const std::string line = ReadLineText(255).ToString();
        if (line == "end") ExitProgram(0);
        if (line == "stay") {
            WriteText("ending here", 0);
            ExitProgram(0);
        }
        if (line == "fail") {
            WriteText("failing", 0);
            ReportRuntimeError(200, 0x00010002u);
        }
        if (line == "abort") std::abort();
        if (line == "compute") ComputeForEver();
        if (line == "full") {
            WriteFullRow();
            continue;
        }
        if (line == "size") {
            WriteInteger(CurrentScreen().Columns(), 0);
            WriteChar(' ', 0);
            WriteInteger(CurrentScreen().Rows(), 0);
        } else {
            WriteText("got ", 0);
            WriteText(ShortText(line), 0);
        }
        WriteLineEnd();
    }
}

// Never reached: it keeps the compiler from taking the descent for an
// endless recursion.
volatile int deepest = -1;

int Descend(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth == deepest) return 0;
    return Descend(depth + 1) + frame[0];
}

// "deep", then a recursion until the stack runs out.
void RunOutOfStack()
{
    ClearScreen();
    WriteText("deep", 0);
    Descend(0);
}

// "hog", then blocks of memory taken until no more can be had.
void RunOutOfMemory()
{
    ClearScreen();
    WriteText("hog", 0);
    std::vector<std::unique_ptr<char[]>> blocks;
    for (;;) blocks.push_back(std::make_unique<char[]>(1 << 20));
}

} // namespace

int main()
{
    const char* what = PROBE_MODE;
    if (std::strcmp(what, "away") == 0) StartAway();
    ConsoleInit();
    if (std::strcmp(what, "keys") == 0) EchoKeyCodes();
    if (std::strcmp(what, "screen") == 0) ExerciseScreen();
    if (std::strcmp(what, "size") == 0) ShowSize();
    if (std::strcmp(what, "fullrow") == 0) FillFirstRow();
    if (std::strcmp(what, "away") == 0) ContinueFromThere();
    if (std::strcmp(what, "compute") == 0) {
        ClearScreen();
        ComputeForEver();
    }
    if (std::strcmp(what, "dialogue") == 0) HoldDialogue();
    if (std::strcmp(what, "flood") == 0) Flood();
    if (std::strcmp(what, "moves") == 0) MoveAbout();
    if (std::strcmp(what, "deep") == 0) RunOutOfStack();
    if (std::strcmp(what, "hog") == 0) RunOutOfMemory();
    ExitProgram(0);
}
