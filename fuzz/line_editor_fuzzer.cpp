// SPDX-License-Identifier: MIT
// The line editor (ReadLineText) on any keys, line after line behind a
// prompt, until the keys run out. The first input byte picks the maximum
// (1 to 255); each further byte is a key, and a 0 takes the byte after it
// as its scan code.
//
// Every line holds at most 126 characters and the maximum, all of code 32
// and above; the editor echoes nothing but those characters, erasures
// (Backspace, blank, Backspace) and the final line end, and what the echo
// leaves is the line; the keys give the line that the editor's rules make
// of them; and a line that never reached the last column stands on the
// screen behind its prompt.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/console.h"
#include "console/internal/console_testing.h"
#include "fuzz/internal/property_check.h"

namespace fuzz {
namespace {

using console::InputEvent;
using console::Key;

constexpr std::size_t LongestLine = 126;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Escape = 27;

class FuzzedKeyboard final : public console::Device {
public:
    FuzzedKeyboard(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    void Start(console::Screen& screen) override { screen.Reset(80, 25, 0x07); }
    InputEvent NextKey(Key& key) override
    {
        Require(!ended, "no key is asked for after the end of input");
        if (next_ == size_) {
            ended = true;
            return InputEvent::EndOfInput;
        }
        const std::uint8_t byte = data_[next_++];
        key = byte == 0 && next_ < size_ ? Key{0, data_[next_++]} : Key{byte, 0};
        taken.push_back(key.code);
        return InputEvent::Key;
    }
    int InputError() const override { return 0; }
    void DiscardTypedAhead() override {}
    void ShowCode(std::uint8_t code, const console::Screen&) override { shown.push_back(code); }
    void ShowCleared() override {}
    void ShowCursorMoved(const console::Screen&) override {}
    void Flush() override {}
    void Redraw(const console::Screen&) override {}
    void Resized(const console::Screen&) override {}
    bool ShowsStandardOutput() const override { return false; }
    bool ShowsNoMore() const override { return false; }
    const char* OutputName() const override { return "the fuzzed screen"; }
    void EndLastLine(const console::Screen&) override {}
    int Finish(const console::Screen&) override { return 0; }

    bool ended = false;
    std::vector<std::uint8_t> taken; // the codes of the keys taken
    std::vector<std::uint8_t> shown;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

using Codes = std::vector<std::uint8_t>;

// What the echo from `start` on leaves of the line; it must end with the line end.
Codes ReplayEcho(const Codes& shown, std::size_t start)
{
    Codes line;
    std::size_t i = start;
    while (i < shown.size()) {
        const std::uint8_t code = shown[i];
        if (code >= 32) {
            line.push_back(code);
            ++i;
        } else if (code == Backspace && i + 2 < shown.size() && shown[i + 1] == ' ' && shown[i + 2] == Backspace) {
            Require(!line.empty(), "an erasure is echoed only for a character of the line");
            line.pop_back();
            i += 3;
        } else {
            Require(code == Enter && i + 2 == shown.size() && shown[i + 1] == 10,
                    "the editor echoes only characters, erasures and the final line end");
            return line;
        }
    }
    Require(false, "the line's echo ends with a line end");
    return line;
}

struct EditedLine {
    Codes codes;
    std::size_t longest = 0; // the most characters the line held while it was edited
};

// The editor's rules applied to the codes of the keys of one line.
EditedLine EditByTheRules(const Codes& keys)
{
    EditedLine line;
    for (const std::uint8_t code : keys) {
        if (code >= 32) {
            if (line.codes.size() < LongestLine) line.codes.push_back(code);
        } else if (code == Backspace) {
            if (!line.codes.empty()) line.codes.pop_back();
        } else if (code == Escape) {
            line.codes.clear();
        } else if (code == Enter) {
            break;
        }
        line.longest = std::max(line.longest, line.codes.size());
    }
    return line;
}

void RequireOnScreenBehindPrompt(const Codes& line)
{
    const console::Screen& screen = console::CurrentScreen();
    Require(screen.CursorColumn() == 1 && screen.CursorRow() >= 2, "the line end leaves the cursor on a fresh row");
    const int row = screen.CursorRow() - 1;
    for (int column = 1; column <= screen.Columns(); ++column) {
        const auto i = static_cast<std::size_t>(column - 3);
        const std::uint8_t expected = column == 1 ? '>' : column == 2 || i >= line.size() ? ' ' : line[i];
        Require(screen.At(column, row).code == expected, "the screen shows the prompt and the line");
    }
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    if (size == 0) return 0;
    const auto maximum = static_cast<std::uint8_t>(1 + data[0] % 255);
    FuzzedKeyboard keyboard(data + 1, size - 1);
    console::ConsoleInitWithDevice(keyboard);
    console::ClearScreen();
    while (!keyboard.ended) {
        console::WriteText("> ", 0);
        const std::size_t firstKey = keyboard.taken.size();
        const std::size_t firstShown = keyboard.shown.size();
        const console::ShortText result = console::ReadLineText(maximum);

        Require(result.size() <= std::min<std::size_t>(LongestLine, maximum), "a line keeps its length limits");
        Require(std::ranges::all_of(result, [](std::uint8_t code) { return code >= 32; }),
                "a line holds only codes from 32 up");
        const Codes echoed = ReplayEcho(keyboard.shown, firstShown);
        Require(echoed.size() <= LongestLine, "the echo never shows more than 126 characters");
        const auto kept = static_cast<std::ptrdiff_t>(std::min<std::size_t>(echoed.size(), maximum));
        Require(Codes(result.begin(), result.end()) == Codes(echoed.begin(), echoed.begin() + kept),
                "the line is what its echo leaves, cut to the maximum");

        Codes keys(keyboard.taken.begin() + static_cast<std::ptrdiff_t>(firstKey), keyboard.taken.end());
        if (keyboard.ended) keys.push_back(Enter); // the end of input counts once as Enter
        const auto enter = std::ranges::find(keys, Enter);
        Require(enter != keys.end() && enter + 1 == keys.end(), "a line ends at its Enter and takes no key after it");
        const EditedLine edited = EditByTheRules(keys);
        Require(edited.codes == echoed, "the keys give the line that the editor's rules make of them");
        if (edited.longest + 2 < 80) RequireOnScreenBehindPrompt(edited.codes);
    }
    return 0;
}
