// SPDX-License-Identifier: MIT
// Code page 437, the PC character set, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>

namespace console {

// The glyph of a screen code: the control codes 1 to 31 and 127 show as the
// PC's pictures of them, code 0 as a blank.
char32_t GlyphOf(std::uint8_t code);

// The code page 437 code of a typed Unicode character above ASCII, if the
// code page has it.
std::optional<std::uint8_t> CodeOfCharacter(char32_t character);

// Appends the UTF-8 form of a character; returns the number of bytes (1 to 4).
int AppendUtf8(char32_t character, char* out);

} // namespace console
