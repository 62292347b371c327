// SPDX-License-Identifier: MIT
// Gathering and writing the terminal's bytes, safe from a signal handler.
#include "console/internal/terminal_output.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/internal/code_page.h"
#include "console/internal/signals.h"
#include "console/internal/standard_streams.h"

namespace console {

void TerminalOutput::Open(int fd)
{
    fd_ = fd;
    length_ = 0;
    outcome_ = WriteOutcome{};
}

void TerminalOutput::Send(std::string_view bytes)
{
    if (length_ + bytes.size() > bytes_.size()) Flush();
    // What still finds no room after an end cut the output short is dropped.
    for (char c : bytes)
        if (length_ < bytes_.size()) bytes_[length_++] = c;
}

void TerminalOutput::SendGlyph(std::uint8_t code)
{
    char utf8[4];
    const int count = AppendUtf8(GlyphOf(code), utf8);
    Send(std::string_view(utf8, static_cast<std::size_t>(count)));
}

// By hand rather than with snprintf, which a signal handler may not call.
void TerminalOutput::SendNumber(int number)
{
    char digits[12];
    std::size_t start = sizeof digits;
    auto rest = static_cast<unsigned>(std::max(number, 0));
    do {
        digits[--start] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    Send(std::string_view(digits + start, sizeof digits - start));
}

void TerminalOutput::SendPlacement(int column, int row)
{
    Send("\x1b[");
    SendNumber(row);
    Send(";");
    SendNumber(column);
    Send("H");
}

void TerminalOutput::SendCodeAtCursor(std::uint8_t code, const Screen& screen)
{
    switch (code) {
    case 7: Send("\a"); return;
    case 8:
        if (screen.CursorColumn() > 1) Send("\b");
        return;
    case 13: Send("\r"); return;
    case 10: Send("\n"); return;
    default:
        SendGlyph(code);
        if (screen.CursorColumn() == screen.Columns()) Send("\r\n");
    }
}

bool TerminalOutput::Flush()
{
    const std::size_t length = length_;
    length_ = 0;
    if (outcome_.Over()) return false;
    // From the background the output is left out; the screen is drawn
    // again once the job is back in the foreground.
    if (!HoldUntilForeground(SIGTTOU)) return false;
    outcome_.Take(WriteAll(fd_, bytes_.data(), length));
    return !outcome_.Over();
}

} // namespace console
