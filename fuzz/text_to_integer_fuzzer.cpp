// SPDX-License-Identifier: MIT
// TextToInteger on any text of up to 255 characters, held to its contract:
// value and status are the ones the documented rules give (read here with a
// magnitude that cannot wrap), so the status is 0 exactly for blanks, a
// sign, an optional "$" and digits of the base whose value the rules accept,
// and the value is 0 whenever the status is not; a failure names the first
// position that the conversion cannot use, so the text cut before it fails
// only at its end, if at all, and cut after it fails there again; and a
// converted value comes back unchanged from its own decimal and hexadecimal
// forms.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "console/console.h"
#include "fuzz/internal/property_check.h"

namespace fuzz {
namespace {

// What the documented rules make of the text, read with a magnitude that
// cannot wrap: the value, or the position (from 1) where they stop.
console::Conversion ByTheRules(const console::ShortText& text)
{
    const std::size_t n = text.size();
    const auto stopAt = [](std::size_t position) {
        return console::Conversion{0, static_cast<std::int16_t>(position + 1)};
    };
    std::size_t p = 0;
    while (p < n && text[p] == ' ') ++p;
    const bool negative = p < n && text[p] == '-';
    if (p < n && (text[p] == '-' || text[p] == '+') && ++p == n) return stopAt(n);
    const bool hexadecimal = p < n && text[p] == '$';
    if (hexadecimal && ++p == n) return stopAt(n);
    if (p == n) return stopAt(n);
    std::uint64_t magnitude = 0;
    for (; p < n; ++p) {
        const std::uint8_t c = text[p];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hexadecimal && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10u;
        else if (hexadecimal && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10u;
        else
            return stopAt(p);
        if (magnitude >= (std::uint64_t{1} << 28)) return stopAt(p); // no room for another digit
        magnitude = magnitude * (hexadecimal ? 16 : 10) + digit;
    }
    if (!hexadecimal && magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu)) return stopAt(n);
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return console::Conversion{static_cast<std::int32_t>(negative ? 0u - bits : bits), 0};
}

console::ShortText Prefix(const console::ShortText& text, std::size_t length)
{
    console::ShortText prefix;
    for (std::size_t i = 0; i < length; ++i) prefix.Append(text[i]);
    return prefix;
}

void RequireRoundTrip(std::int32_t value)
{
    char form[16];
    std::snprintf(form, sizeof form, "%d", static_cast<int>(value));
    const console::Conversion decimal = console::TextToInteger(console::ShortText(form));
    Require(decimal.status == 0 && decimal.value == value, "a value comes back from its decimal form");
    std::snprintf(form, sizeof form, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    const console::Conversion hexadecimal = console::TextToInteger(console::ShortText(form));
    Require(hexadecimal.status == 0 && hexadecimal.value == value, "a value comes back from its hexadecimal form");
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    console::ShortText text;
    for (std::size_t i = 0; i < size; ++i) text.Append(data[i]);
    const std::size_t n = text.size();

    const console::Conversion result = console::TextToInteger(text);
    const console::Conversion expected = ByTheRules(text);
    Require(result.status == expected.status, "the status is the one the rules give");
    Require(result.value == expected.value, "the value is the one the rules give");
    if (result.status == 0) {
        RequireRoundTrip(result.value);
        return 0;
    }
    Require(result.value == 0, "a failed conversion gives 0");
    Require(result.status >= 1 && static_cast<std::size_t>(result.status) <= n + 1, "the status is a position");
    const auto stop = static_cast<std::size_t>(result.status);
    if (stop <= n) {
        // Everything before the stop was usable, and the character at the stop is not.
        const console::Conversion before = console::TextToInteger(Prefix(text, stop - 1));
        Require(before.status == 0 || static_cast<std::size_t>(before.status) == stop,
                "the text cut before the stop fails only at its end");
        const console::Conversion through = console::TextToInteger(Prefix(text, stop));
        Require(through.status == result.status, "the text cut after the stop fails at the same place");
    }
    return 0;
}
