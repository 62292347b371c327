// SPDX-License-Identifier: MIT
// What `timewords --help` prints.
#pragma once

#include <string_view>

namespace timewords {

// Holds the usage text as one compile-time constant, which main hands to
// command_line::TakeArguments before the dialogue starts. As a raw string it keeps line breaks and
// backslashes as written, so the printf example shows \n as two characters. The text must not
// contain a closing parenthesis directly followed by a double quote, which would end it early. The
// 268 example is 268 - 256 = 12.
inline constexpr std::string_view HelpText = R"(Usage: timewords [--help | --version]

Writes a time of day in English words. It asks for the hours (1 to 12) and
the minutes (0 to 59), both again until the pair is acceptable, and writes
one line such as "Twenty minutes past three", "Quarter to one" or
"seven o'clock". A typed number keeps its low 8 bits (268 is 12); text that
is not a number counts as 0.

Keys at a terminal:
  Enter       ends a line (at most 126 characters)
  Backspace   erases the last character; Esc erases the whole line
  Ctrl+\      the break key: ends the program with ^C

With standard input not a terminal, its bytes are the keys (CR, LF and
CR LF are Enter) and the final screen is written to standard output:
  printf '3\n20\n' | timewords

At a terminal with standard output a file or a pipe, the dialogue runs on
the terminal and its transcript goes to standard output as well.

Options:
  -h, --help     this text
  -V, --version  the program's name and version, its copyright and licence

Exit status: 0 done; 255 the break key, or the input ended while the program
still asked; 2 an unknown argument; 1 this text could not be written.
See timewords(1).
)";

} // namespace timewords
