// SPDX-License-Identifier: MIT
// Examples, displays and quotes found in rendered text.
#include "tests/manual_pages/internal/rendered_page.h"

#include <algorithm>

namespace manual_pages {
namespace {

// Cuts text into lines and sorts them by indent and prompt. FindDisplays gathers one display at a
// time in a buffer and hands it to SortDisplay, which deals its lines out to examples or other
// lines. OutputLines trims with the same helpers, so what a program wrote can be compared for
// equality with what a page shows. Overstruck text has to pass through WithoutOverstrike first,
// since the other functions take a backspace for an ordinary character. Nothing is kept between
// calls.
constexpr std::string_view CommandPrompt = "$ ";
constexpr std::string_view ContinuationPrompt = "> "; // a command's further lines

// The views point into `text`, which must outlive them. A final newline adds no empty line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view WithoutTrailingBlanks(std::string_view line)
{
    const std::size_t last = line.find_last_not_of(" \r");
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

// A line of blanks alone has no first other character, so its size stands in for npos; an empty
// line has indent 0.
std::size_t IndentOf(std::string_view line) { return std::min(line.find_first_not_of(' '), line.size()); }

void DropTrailingEmptyLines(std::vector<std::string>& lines)
{
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

// The lines of one display, without its indent, into examples or other lines.
void SortDisplay(const std::vector<std::string>& lines, Displays& displays)
{
    // Points into displays.examples, where push_back may move the elements, so it is set anew
    // after each one.
    Example* example = nullptr;
    for (const std::string& line : lines) {
        if (line.starts_with(CommandPrompt)) {
            displays.examples.push_back({line.substr(CommandPrompt.size()), {}});
            example = &displays.examples.back();
        } else if (example != nullptr && example->lines.empty() && line.starts_with(ContinuationPrompt)) {
            example->command += '\n' + line.substr(ContinuationPrompt.size());
        } else if (example != nullptr) {
            example->lines.push_back(line);
        } else {
            // Also takes lines that stand before the first command of a display.
            displays.otherLines.push_back(line);
        }
    }
    // The display's end is already trimmed, but an example followed by another command still holds
    // the empty line between them.
    for (Example& each : displays.examples) DropTrailingEmptyLines(each.lines);
}

} // namespace

std::string WithoutOverstrike(std::string_view text)
{
    std::string plain;
    for (const char c : text) {
        if (c == '\b') {
            // pop_back on an empty string is undefined, so a leading backspace is just dropped.
            if (!plain.empty()) plain.pop_back();
        } else {
            plain += c;
        }
    }
    return plain;
}

Displays FindDisplays(std::string_view text, std::size_t indent)
{
    Displays displays;
    std::vector<std::string> display; // the lines of the display being read
    bool inDisplay = false;
    bool afterBreak = true; // after an empty line or a heading
    const auto endDisplay = [&] {
        DropTrailingEmptyLines(display);
        SortDisplay(display, displays);
        display.clear();
        inDisplay = false;
    };
    for (const std::string_view rawLine : SplitLines(text)) {
        const std::string_view line = WithoutTrailingBlanks(rawLine);
        const bool empty = line.empty();
        // Empty lines are kept for now, as only the next text line tells whether the display goes
        // on.
        if (inDisplay && !empty && IndentOf(line) < indent) endDisplay();
        if (!inDisplay && afterBreak && !empty && IndentOf(line) == indent) inDisplay = true;
        // An empty line is shorter than the indent, and substr would throw on it.
        if (inDisplay) display.emplace_back(empty ? std::string_view() : line.substr(indent));
        // Set last, because the tests above ask about the line before this one.
        afterBreak = empty || IndentOf(line) == 0;
    }
    if (inDisplay) endDisplay();
    return displays;
}

std::vector<std::string> FindQuotes(std::string_view text)
{
    std::vector<std::string> quotes;
    for (std::size_t at = text.find_first_of("`\""); at != std::string_view::npos; at = text.find_first_of("`\"", at)) {
        // Only the matching mark closes a quote, and it may stand on a later line. One without a
        // match ends the whole search.
        const char close = text[at] == '`' ? '\'' : '"';
        const std::size_t end = text.find(close, at + 1);
        if (end == std::string_view::npos) break;
        quotes.emplace_back(text.substr(at + 1, end - at - 1));
        // Steps over the closing mark, or a closing '"' would open the next quote.
        at = end + 1;
    }
    return quotes;
}

std::vector<std::string> OutputLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (const std::string_view line : SplitLines(text)) lines.emplace_back(WithoutTrailingBlanks(line));
    DropTrailingEmptyLines(lines);
    return lines;
}

} // namespace manual_pages
