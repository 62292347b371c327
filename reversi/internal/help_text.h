// SPDX-License-Identifier: MIT
// What `reversi --help` prints.
#pragma once

#include <string_view>

namespace reversi {

inline constexpr std::string_view HelpText = R"(Usage: reversi [--help | --version]

Plays Reversi on an 8 by 8 board, for both sides in turn or against your
moves, with a two-ply look-ahead. First type the centre 4 by 4 block of the
starting position as 16 keys, row by row, without Enter: 0 White, * Black,
. (or any other key) empty. Then each turn begins with a count line:
  n >= 1   the computer plays n moves, for both sides in turn
  0        the next line is your move: column digit, any character, row
           digit, rows counted from the bottom (3,3)
  -1       shows the board and ends
The count keeps the low 16 bits of the typed number (65535 is -1); counts
of -2 and below are ignored. The board is shown after every turn; when it
is full the program names the winner.

Keys at a terminal:
  Enter       ends a count or move line (at most 126 characters)
  Backspace   erases the last character; Esc erases the whole line
  Ctrl+\      the break key: ends the program with ^C
A key without a character (cursor and function keys) fills two places of
the position: 0 and its PC scan code (Up 72, Down 80, Left 75, Right 77).

With standard input not a terminal, its bytes are the keys and the final
screen is written to standard output. The 16 position keys then come
without line ends, since a line end would take a place; the first count
follows them directly:
  printf '.....0*..*0.....1\n-1\n' | reversi

At a terminal with standard output a file or a pipe, the dialogue runs on
the terminal and its transcript goes to standard output as well.

Options:
  -h, --help     this text
  -V, --version  the program's name and version, its copyright and licence

Exit status: 0 done; 255 the break key, or the input ended while the program
still asked; 2 an unknown argument; 1 this text could not be written.
See reversi(6).
)";

} // namespace reversi
