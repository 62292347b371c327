// SPDX-License-Identifier: MIT
// The bytes on their way to the terminal: gathered, then written at each
// flush. A write that fails is not tried again, its error kept for the end;
// output that an end of the program cut short is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/internal/screen.h"
#include "console/internal/standard_streams.h"

namespace console {

class TerminalOutput {
public:
    void Open(int fd);
    int Fd() const { return fd_; }

    void Send(std::string_view bytes);
    // A screen code as its glyph, in UTF-8.
    void SendGlyph(std::uint8_t code);
    // ESC [ row ; column H
    void SendPlacement(int column, int row);
    // A code that the screen model is about to take, for a terminal whose
    // cursor stands where the model's does: BEL, BS, CR and LF as they are
    // (output processing is off, so LF keeps the column), any other code as
    // its glyph, followed after the last column by CR LF, so that the wrap
    // happens at once and the terminal's own delayed wrap never shows.
    void SendCodeAtCursor(std::uint8_t code, const Screen& screen);
    // Writes what was gathered; returns whether it all reached the terminal.
    bool Flush();
    // 0, or the errno of the write that failed.
    int Error() const { return outcome_.error; }

private:
    void SendNumber(int number);

    int fd_ = -1;
    std::array<char, 4096> bytes_; // up to length_
    std::size_t length_ = 0;
    WriteOutcome outcome_;
};

} // namespace console
