// SPDX-License-Identifier: MIT
// Six bytes from and to their hexadecimal text.
#include "real6/tests/internal/hex_bytes.h"

#include <cstdio>
#include <stdexcept>

namespace real6::tests {
namespace {

// Converts between six bytes and their hexadecimal text, and by way of those bytes to and from
// Real6. Malformed text throws std::invalid_argument, so a mistyped test constant cannot pass as a
// value.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::invalid_argument("not a hexadecimal digit");
}

} // namespace

Bytes BytesFromHex(std::string_view text)
{
    Bytes bytes{};
    std::size_t filled = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        // Tested before the write and before the second digit is read, so neither a seventh byte
        // nor a lone last digit runs past an end.
        if (filled == bytes.size() || i + 1 >= text.size()) throw std::invalid_argument("expected six hex bytes");
        // Both digits must be adjacent: in "7 F" the space reaches HexDigit, which throws.
        bytes[filled++] = static_cast<std::uint8_t>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
        ++i;
    }
    if (filled != bytes.size()) throw std::invalid_argument("expected six hex bytes");
    return bytes;
}

std::string HexOf(const Bytes& bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(byte));
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

Real6 RealFromHex(std::string_view text) { return RealFromBytes(BytesFromHex(text)); }

std::string HexOf(Real6 x) { return HexOf(RealToBytes(x)); }

} // namespace real6::tests
