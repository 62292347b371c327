// SPDX-License-Identifier: MIT
// What `fraccount --help` prints.
#pragma once

#include <string_view>

namespace fraccount {

// Holds the usage text as one raw string literal, which main hands to TakeArguments before the
// dialogue starts. The text begins right after the opening parenthesis and ends with a line end,
// so every space and line break in between is part of the value. Its 1000 and 303791 are written
// out, not computed: a new default limit in CountReducedFractions has to be repeated here by hand.
inline constexpr std::string_view HelpText = R"(Usage: fraccount [--help | --version]

Counts the different fractions a/b with integers 0 < a < b < 1000, that is
the pairs in lowest terms, writes
  No of diff. fractions 0<a<b<1000 : 303791
and waits for Enter.

Keys at a terminal:
  Enter       ends the wait (a line of any text, at most 126 characters)
  Backspace   erases the last character; Esc erases the whole line
  Ctrl+\      the break key: ends the program with ^C

With standard input not a terminal, its bytes are the keys (CR, LF and
CR LF are Enter; the end of the input is Enter too) and the final screen is
written to standard output:
  echo | fraccount

At a terminal with standard output a file or a pipe, the dialogue runs on
the terminal and its transcript goes to standard output as well.

Options:
  -h, --help     this text
  -V, --version  the program's name and version, its copyright and licence

Exit status: 0 done; 255 the break key; 2 an unknown argument; 1 this text
could not be written. See fraccount(1).
)";

} // namespace fraccount
