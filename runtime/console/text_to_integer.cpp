// SPDX-License-Identifier: MIT
// TextToInteger: decimal or "$" hexadecimal, with blanks before and a sign.
#include "console/console.h"

namespace console {
namespace {

int DigitValue(std::uint8_t c, bool hexadecimal)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (!hexadecimal) return -1;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

Conversion TextToInteger(const ShortText& text)
{
    const std::size_t n = text.size();
    std::size_t p = 0; // counted from 0 here; statuses are p + 1
    auto failAt = [](std::size_t position) { return Conversion{0, static_cast<std::int16_t>(position + 1)}; };

    while (p < n && text[p] == ' ') ++p;
    if (p == n) return failAt(p);

    bool negative = false;
    if (text[p] == '+' || text[p] == '-') {
        negative = text[p] == '-';
        if (++p == n) return failAt(p);
    }
    bool hexadecimal = false;
    if (text[p] == '$') {
        hexadecimal = true;
        if (++p == n) return failAt(p);
    }

    std::uint32_t v = 0;
    const std::uint32_t base = hexadecimal ? 16 : 10;
    for (; p < n; ++p) {
        const int digit = DigitValue(text[p], hexadecimal);
        if (digit < 0) break;
        // Checked before multiplying, so v cannot wrap: 16 times 2^28 would need a 33rd bit. No
        // valid decimal is lost, as ten times 2^28 is already past 2^31.
        if (v >= (1u << 28)) return failAt(p);
        v = v * base + static_cast<std::uint32_t>(digit);
    }
    if (p < n) return failAt(p);

    if (negative) v = 0u - v;
    // A decimal's bit 31 must agree with its sign: 2147483648 sets it without a minus, and
    // -2147483649 becomes 0x7FFFFFFF, so both are refused. Zero is exempt because "-0" has the bit
    // clear. Hexadecimal may use all 32 bits, so $FFFFFFFF is -1.
    if (!hexadecimal && v != 0) {
        const bool bit31 = (v & 0x80000000u) != 0;
        if (bit31 != negative) return failAt(n);
    }
    return Conversion{static_cast<std::int32_t>(v), 0};
}

} // namespace console
