// SPDX-License-Identifier: MIT
// Typed text in UTF-8 turned into code page 437 codes, one byte at a time:
// the same for a terminal's keys and for the bytes of piped input.
#pragma once

#include <cstdint>
#include <optional>

namespace console {

class Utf8Decoder {
public:
    // The code that this byte completes, if any. An ASCII byte is its own
    // code. A character above ASCII gives its code page 437 code, or nothing
    // where the code page lacks it (overlong forms, surrogates and values
    // above U+10FFFF never match). A byte that cannot start a character is
    // dropped; a character cut short by a byte that does not continue it is
    // dropped, and that byte counts on its own.
    std::optional<std::uint8_t> Feed(std::uint8_t byte);
    // Inside a character, waiting for its next byte.
    bool Collecting() const { return continuationBytesLeft_ > 0; }
    // Drops a character cut short.
    void Reset() { continuationBytesLeft_ = 0; }

private:
    char32_t character_ = 0;
    int continuationBytesLeft_ = 0;
    char32_t smallest_ = 0; // the smallest value its length may carry
};

} // namespace console
