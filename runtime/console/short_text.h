// SPDX-License-Identifier: MIT
// ShortText: up to 255 eight-bit characters (code page 437) with the length
// part of the value, held in place; nothing is allocated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

class ShortText {
public:
    static constexpr std::size_t Capacity = 255;

    constexpr ShortText() = default;
    // Keeps the first 255 characters of a longer text.
    // Implicit, so that a literal is a ShortText where one is asked for.
    constexpr ShortText(std::string_view text) // NOLINT(google-explicit-constructor): from literals
    {
        Append(text);
    }
    constexpr ShortText(const char* text) : ShortText(std::string_view(text)) {} // NOLINT(google-explicit-constructor)

    constexpr void Append(std::uint8_t code)
    {
        if (length_ < Capacity) chars_[length_++] = code;
    }
    // Keeps what fits of the text.
    constexpr void Append(std::string_view text)
    {
        for (char c : text) Append(static_cast<std::uint8_t>(c));
    }
    constexpr void RemoveLast()
    {
        if (length_ > 0) --length_;
    }

    constexpr std::size_t size() const { return length_; }
    constexpr bool empty() const { return length_ == 0; }
    constexpr std::uint8_t operator[](std::size_t i) const { return chars_[i]; }
    constexpr const std::uint8_t* begin() const { return chars_.data(); }
    constexpr const std::uint8_t* end() const { return chars_.data() + length_; }

    // For tests and diagnostics: the codes as bytes of a std::string.
    std::string ToString() const { return std::string(begin(), end()); }

    friend constexpr bool operator==(const ShortText& a, const ShortText& b)
    {
        if (a.length_ != b.length_) return false;
        for (std::size_t i = 0; i < a.length_; ++i)
            if (a.chars_[i] != b.chars_[i]) return false;
        return true;
    }

private:
    std::array<std::uint8_t, Capacity> chars_{};
    std::size_t length_ = 0;
};

} // namespace console
