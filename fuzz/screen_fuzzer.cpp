// SPDX-License-Identifier: MIT
// The screen model under any mix of codes, runs of codes, clears and cursor
// moves, on any size, against a plain model of the console's rules; then
// each code on the screen through its glyph in UTF-8 and back.
//
// The cursor and every cell agree with the model after each step and the
// rows scrolled off are the model's; every glyph is valid UTF-8 of its
// shortest form, names its code alone (code 0 shows as a blank), and a
// character of the code page typed as that UTF-8 gives the code again.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "console/internal/code_page.h"
#include "console/internal/key_decoder.h"
#include "console/internal/screen.h"
#include "fuzz/internal/property_check.h"

namespace fuzz {
namespace {

using Codes = std::vector<std::uint8_t>;

// The console's screen rules, written plainly: rows of codes, the top row first.
class ModelScreen {
public:
    ModelScreen(int columns, int rows, std::uint8_t attribute)
        : columns_(std::clamp(columns, 1, console::Screen::MaxColumns)),
          rows_(std::clamp(rows, 1, console::Screen::MaxRows)), attribute_(attribute)
    {
        Clear();
    }

    void Put(std::uint8_t code)
    {
        if (code == 7) return;
        if (code == 8) {
            column_ = std::max(1, column_ - 1);
        } else if (code == 13) {
            column_ = 1;
        } else if (code == 10) {
            LineFeed();
        } else {
            lines_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = code;
            if (++column_ > columns_) {
                column_ = 1;
                LineFeed();
            }
        }
    }
    void Clear()
    {
        lines_.assign(static_cast<std::size_t>(rows_), BlankLine());
        column_ = row_ = 1;
    }
    void MoveCursor(int column, int row)
    {
        if (column < 1 || column > columns_ || row < 1 || row > rows_) return;
        column_ = column;
        row_ = row;
    }

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int Column() const { return column_; }
    int Row() const { return row_; }
    std::uint8_t Attribute() const { return attribute_; }
    std::uint8_t At(int column, int row) const
    {
        return lines_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }
    // Taken after each step, so that a long run does not pile them up.
    std::vector<Codes> TakeScrolledOff() { return std::exchange(scrolledOff_, {}); }

private:
    Codes BlankLine() const { return Codes(static_cast<std::size_t>(columns_), ' '); }
    void LineFeed()
    {
        if (row_ < rows_) {
            ++row_;
            return;
        }
        scrolledOff_.push_back(lines_.front());
        lines_.erase(lines_.begin());
        lines_.push_back(BlankLine());
    }

    int columns_;
    int rows_;
    std::uint8_t attribute_;
    int column_ = 1;
    int row_ = 1;
    std::vector<Codes> lines_;
    std::vector<Codes> scrolledOff_;
};

class ScrolledRows final : public console::ScrollListener {
public:
    void RowScrolledOff(const console::Cell* row, int columns) override
    {
        Codes codes;
        for (int i = 0; i < columns; ++i) codes.push_back(row[i].code);
        rows.push_back(codes);
    }
    std::vector<Codes> rows;
};

// The screen model lives in a static: it is too large for the stack.
console::Screen theScreen;

void RequireSameCursor(const console::Screen& screen, const ModelScreen& model)
{
    Require(screen.CursorColumn() == model.Column() && screen.CursorRow() == model.Row(),
            "the cursor stands where the rules put it");
}

void RequireSameCells(const console::Screen& screen, const ModelScreen& model)
{
    Require(screen.Columns() == model.Columns() && screen.Rows() == model.Rows(), "the size is the one asked for");
    for (int row = 1; row <= model.Rows(); ++row)
        for (int column = 1; column <= model.Columns(); ++column) {
            const console::Cell& cell = screen.At(column, row);
            Require(cell.code == model.At(column, row), "each cell holds the code the rules put there");
            Require(cell.attribute == model.Attribute(), "each cell has the text colours");
        }
}

// The character of a valid UTF-8 text in its shortest form, or nothing.
std::optional<char32_t> DecodeUtf8(const char* bytes, int count)
{
    const auto byte = [&](int i) { return static_cast<std::uint8_t>(bytes[i]); };
    if (count == 1) return byte(0) < 0x80 ? std::optional<char32_t>(byte(0)) : std::nullopt;
    const std::uint8_t leadMask = count == 2 ? 0xE0 : count == 3 ? 0xF0 : 0xF8;
    const std::uint8_t lead = count == 2 ? 0xC0 : count == 3 ? 0xE0 : 0xF0;
    if (count > 4 || (byte(0) & leadMask) != lead) return std::nullopt;
    char32_t c = byte(0) & static_cast<std::uint8_t>(~leadMask);
    for (int i = 1; i < count; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(i) & 0x3Fu);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[count] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

// Which code each glyph stands for; a blank stands for code 32.
const std::map<char32_t, std::uint8_t>& CodesOfGlyphs()
{
    static const std::map<char32_t, std::uint8_t> codes = [] {
        std::map<char32_t, std::uint8_t> glyphs;
        for (int code = 255; code >= 1; --code) {
            const bool fresh =
                glyphs.emplace(console::GlyphOf(static_cast<std::uint8_t>(code)), static_cast<std::uint8_t>(code))
                    .second;
            Require(fresh, "no two codes share a glyph");
        }
        Require(console::GlyphOf(0) == U' ', "code 0 shows as a blank");
        return glyphs;
    }();
    return codes;
}

class KeyCollector final : public console::KeySink {
public:
    void KeyDecoded(console::Key key) override { keys.push_back(key); }
    void CursorReported(int, int) override {}
    std::vector<console::Key> keys;
};

void RequireGlyphRoundTrip(std::uint8_t code)
{
    const char32_t glyph = console::GlyphOf(code);
    char utf8[4];
    const int count = console::AppendUtf8(glyph, utf8);
    Require(count >= 1 && count <= 4 && DecodeUtf8(utf8, count) == glyph, "a glyph is valid UTF-8 of itself");
    Require(CodesOfGlyphs().at(glyph) == (code == 0 ? 32 : code), "a glyph maps back to its code");
    if ((code >= 32 && code < 127) || code >= 128) {
        console::KeyDecoder decoder;
        KeyCollector typed;
        for (int i = 0; i < count; ++i) decoder.Feed(static_cast<std::uint8_t>(utf8[i]), typed);
        Require(typed.keys == std::vector<console::Key>{console::Key{code, 0}}, "a typed glyph gives its code");
    }
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    FuzzedDataProvider input(data, size);
    const int columns = input.ConsumeIntegralInRange(-1, 300);
    const int rows = input.ConsumeIntegralInRange(-1, 300);
    const auto attribute = input.ConsumeIntegral<std::uint8_t>();
    ScrolledRows scrolled;
    theScreen.Reset(columns, rows, attribute, &scrolled);
    ModelScreen model(columns, rows, attribute);
    RequireSameCursor(theScreen, model);

    while (input.remaining_bytes() > 0) {
        const auto step = input.ConsumeIntegral<std::uint8_t>() % 16;
        if (step == 0) {
            theScreen.Clear();
            model.Clear();
        } else if (step <= 2) {
            const int column = input.ConsumeIntegralInRange(-1, 257);
            const int row = input.ConsumeIntegralInRange(-1, 257);
            const bool moved = theScreen.MoveCursor(column, row);
            Require(moved == (column >= 1 && column <= model.Columns() && row >= 1 && row <= model.Rows()),
                    "the cursor moves exactly to a cell on the screen");
            model.MoveCursor(column, row);
        } else if (step == 3) {
            // A run fills large screens and scrolls them in few input bytes.
            const auto code = input.ConsumeIntegral<std::uint8_t>();
            const int length = input.ConsumeIntegralInRange(1, 2000);
            for (int i = 0; i < length; ++i) {
                theScreen.Put(code);
                model.Put(code);
            }
        } else {
            const auto code = input.ConsumeIntegral<std::uint8_t>();
            theScreen.Put(code);
            model.Put(code);
        }
        RequireSameCursor(theScreen, model);
        Require(std::exchange(scrolled.rows, {}) == model.TakeScrolledOff(),
                "the rows scrolled off are the top rows, in order");
    }
    RequireSameCells(theScreen, model);

    std::array<bool, 256> seen{};
    for (int row = 1; row <= model.Rows(); ++row)
        for (int column = 1; column <= model.Columns(); ++column) seen[theScreen.At(column, row).code] = true;
    for (std::size_t code = 0; code < seen.size(); ++code)
        if (seen[code]) RequireGlyphRoundTrip(static_cast<std::uint8_t>(code));
    return 0;
}
