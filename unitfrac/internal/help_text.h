// SPDX-License-Identifier: MIT
// What `unitfrac --help` prints.
#pragma once

#include <string_view>

namespace unitfrac {

// Holds the whole help page as one compile-time constant that every including source file shares.
// The raw string keeps quotes and backslashes as typed, so the \n in the printf example reaches
// the reader as two characters; a closing parenthesis directly followed by a double quote would
// end the text early. It starts right after the opening parenthesis, so no blank line comes first,
// and its last character is a newline. The text repeats limits that the code sets elsewhere, such
// as 16-bit input (65539 counts as 3), so a change there needs one here.
inline constexpr std::string_view HelpText = R"(Usage: unitfrac [--help | --version]

Writes a fraction as the shortest sum of distinct unit fractions, taking
among the shortest the one whose largest denominator is smallest. It asks
for a numerator and a denominator (each keeps the low 16 bits of the typed
number; text that is not a number counts as 0), shows the best
decomposition found so far on row 3 while it searches, and ends with a line
such as "Optimal Solution: 4 7 28" (3/7 = 1/4 + 1/7 + 1/28). A numerator of
1 first gets a notice and a wait for Enter. Where the search finds no
decomposition within its bounds (at most 10 terms, and limits on the
denominators), it ends with "No solution with at most 10 terms": so for 0,
negative fractions and those of 2.02 and more, but also for some that have
one beyond the limits, such as 2/12799.

Keys at a terminal:
  Enter       ends a line (at most 126 characters)
  Backspace   erases the last character; Esc erases the whole line
  Ctrl+\      the break key: ends the program with ^C; while it searches,
              the second Ctrl+\ ends it at once

With standard input not a terminal, its bytes are the keys (CR, LF and
CR LF are Enter) and the final screen is written to standard output:
  printf '3\n7\n' | unitfrac

At a terminal with standard output a file or a pipe, the dialogue runs on
the terminal and its transcript goes to standard output as well.

Options:
  -h, --help     this text
  -V, --version  the program's name and version, its copyright and licence

Exit status: 0 done; 255 the break key, or the input ended while the program
still asked; 200 a denominator of 0, reported on standard output as
"Runtime error 200 at XXXX:YYYY." (YYYY the source line, XXXX a number of
its file, both hexadecimal); 2 an unknown argument; 1 this text could not
be written. See unitfrac(1).
)";

} // namespace unitfrac
