// SPDX-License-Identifier: MIT
// What a manual page, as mandoc renders it, or the README shows of the
// programs: its examples (a shell command and the lines the page says it
// writes), the other lines it displays, and the texts it quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace manual_pages {

struct Example {
    std::string command;            // the line after "$ "
    std::vector<std::string> lines; // what the page shows it writing
};

struct Displays {
    std::vector<Example> examples;
    std::vector<std::string> otherLines; // the lines of displays without a command
};

// mandoc -T ascii shows a bold or underlined character by overstriking it:
// a character, a backspace, then the character shown.
std::string WithoutOverstrike(std::string_view text);

// A display is a group of lines that starts, after an empty line or a
// heading, with a line indented by exactly `indent` blanks, and runs on over empty lines and
// lines indented as far or further. In a display, a line "$ command" starts
// an example (lines "> more" right after it go on with the command), whose
// lines run to the next command or to the display's end.
// Lines are given without the indent and without trailing blanks, and an
// example or a display without its trailing empty lines.
Displays FindDisplays(std::string_view text, std::size_t indent);

// The texts quoted as mandoc -T ascii quotes them: `text' (Ql, Sq) and
// "text" (Dq).
std::vector<std::string> FindQuotes(std::string_view text);

// A program's output as lines: without trailing blanks and carriage
// returns, and without trailing empty lines.
std::vector<std::string> OutputLines(std::string_view text);

} // namespace manual_pages
