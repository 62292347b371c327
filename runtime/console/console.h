// SPDX-License-Identifier: MIT
// The console layer: the one way the programs talk to their user.
//
// The screen is a grid of character cells with a cursor, driven as a PC
// text console; keys arrive one at a time, a key without a character as 0
// followed by its IBM PC scan code. The break key ends the program at its
// next console operation. Only the run-time error report goes to standard
// output.
//
// At a terminal the layer draws the screen with ANSI sequences, or as a
// teletype under TERM=dumb, and reads raw keys (see terminal.cpp). With
// standard input not a terminal it reads keys from the input's bytes and
// prints the screen's transcript at the end (see stream.cpp). Output that
// cannot be written (the screen, the transcript, the error report) is told
// in one line on standard error, and an exit code of 0 becomes 1; a screen
// that cannot be written ends the program at once. Where the input ends
// while the program still asks, one line on standard error says so and the
// exit code is 255; where it cannot be read, the line tells why ("cannot
// read the input: " and the reason) and the exit code is 1. The signals the layer handles are listed in signals.h;
// all of its state is one ConsoleState (console_state.h).
#pragma once

#include <cstdint>
#include <source_location>

#include "console/short_text.h"

namespace console {

// The name in the line on standard error; by default the name the program
// was started by. Called before ConsoleInit.
void SetProgramName(const char* name);

void ConsoleInit();
void ClearScreen();
// Ignored where the cell lies outside the screen.
void MoveCursor(std::uint8_t column, std::uint8_t row);

// The line editor takes at most this many characters of a line, so that a
// maximum above it has no effect.
inline constexpr std::uint8_t LongestTypedLine = 126;
// The maximum that keeps every character of a typed line.
inline constexpr std::uint8_t WholeLine = 255;

// One line typed with echo; at most `maximum` characters are kept.
ShortText ReadLineText(std::uint8_t maximum);
// One key, without echo. A key without a character gives 0, then its scan code.
std::uint8_t ReadKeyChar();

struct Conversion {
    std::int32_t value;  // 0 on failure
    std::int16_t status; // 0 on success, else the position where conversion stopped
};
Conversion TextToInteger(const ShortText& text);

// One whole line, converted with TextToInteger; text that does not convert
// gives 0. The caller keeps the low bits it needs.
std::int32_t ReadNumber();
// The same after writing the prompt, which no line end follows.
std::int32_t ReadNumber(const ShortText& prompt);

void WriteText(const ShortText& text, std::int16_t width);
void WriteChar(std::uint8_t character, std::int16_t width);
void WriteInteger(std::int32_t value, std::int16_t width);
void WriteLineEnd();

[[noreturn]] void ExitProgram(std::uint8_t exitCode);
[[noreturn]] void ReportRuntimeError(std::uint8_t errorNumber, std::uint32_t location);

// The location that a place in the source reports: a hash of its file name
// in the upper 16 bits, its line in the lower 16. Fixed for each place.
std::uint32_t PlaceLocation(std::source_location place = std::source_location::current());

// The error report of a place in the source: ReportRuntimeError with that
// place's location.
[[noreturn]] void ReportRuntimeErrorAt(std::uint8_t errorNumber,
                                       std::source_location place = std::source_location::current());

} // namespace console
