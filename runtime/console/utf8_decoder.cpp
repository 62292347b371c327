// SPDX-License-Identifier: MIT
// One UTF-8 character after the other, each looked up in code page 437.
#include "console/internal/utf8_decoder.h"

#include "console/internal/code_page.h"

namespace console {

std::optional<std::uint8_t> Utf8Decoder::Feed(std::uint8_t byte)
{
    if (Collecting()) {
        if ((byte & 0xC0) == 0x80) {
            character_ = (character_ << 6) | (byte & 0x3Fu);
            if (--continuationBytesLeft_ > 0) return std::nullopt;
            if (character_ < smallest_) return std::nullopt;
            return CodeOfCharacter(character_);
        }
        Reset(); // cut short: the byte counts on its own
    }
    if (byte < 0x80) return byte;
    if (byte < 0xC2 || byte > 0xF4) return std::nullopt; // no character starts so
    continuationBytesLeft_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    smallest_ = Smallest[continuationBytesLeft_];
    character_ = byte & (0x3Fu >> continuationBytesLeft_);
    return std::nullopt;
}

} // namespace console
