// SPDX-License-Identifier: MIT
// An in-memory terminal for the layer's tests: keys from a script, the
// codes shown recorded, the screen model read back. Giving it back is told
// on standard error, where a death test sees it.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unistd.h>

#include "console/internal/console_testing.h"

namespace console {

// What the device tells when it is given back: the model's cursor then, and
// all the device was shown.
inline std::string GivenBackLine(int column, int row, const std::string& shown)
{
    return "given back at " + std::to_string(column) + "," + std::to_string(row) + " after: " + shown + "\n";
}

class ScriptedDevice final : public Device {
public:
    explicit ScriptedDevice(int columns = 80, int rows = 25) : columns_(columns), rows_(rows) {}

    void Type(const std::string& characters)
    {
        for (char c : characters) keys.push_back(Key{static_cast<std::uint8_t>(c), 0});
    }
    void TypeScanCode(std::uint8_t scanCode) { keys.push_back(Key{0, scanCode}); }
    // The break key, pressed once the keys typed so far are taken: its signal
    // comes while the console waits for the next key, as at a terminal.
    void PressBreak() { breakAfterKeys_ = keysTaken_ + keys.size(); }

    void Start(Screen& screen) override { screen.Reset(columns_, rows_, 0x07); }
    InputEvent NextKey(Key& key) override
    {
        if (keysTaken_ == breakAfterKeys_) {
            breakAfterKeys_ = NoBreak;
            std::raise(SIGINT);
            return InputEvent::Woken;
        }
        if (keys.empty()) return InputEvent::EndOfInput;
        key = keys.front();
        keys.pop_front();
        ++keysTaken_;
        return InputEvent::Key;
    }
    int InputError() const override { return 0; }
    void DiscardTypedAhead() override { keys.clear(); }
    void ShowCode(std::uint8_t code, const Screen&) override { shown += static_cast<char>(code); }
    void ShowCleared() override { shown += "<clear>"; }
    void ShowCursorMoved(const Screen&) override { shown += "<move>"; }
    void Flush() override { ++flushes; }
    void Redraw(const Screen&) override { shown += "<redraw>"; }
    void Resized(const Screen&) override { shown += "<resized>"; }
    bool ShowsStandardOutput() const override { return false; }
    bool ShowsNoMore() const override { return false; }
    const char* OutputName() const override { return "the scripted screen"; }
    void EndLastLine(const Screen&) override { shown += "<end line>"; }
    int Finish(const Screen& screen) override
    {
        ++finishes;
        const std::string told = GivenBackLine(screen.CursorColumn(), screen.CursorRow(), shown);
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, told.data(), told.size());
        return 0;
    }

    std::deque<Key> keys;
    std::string shown;
    int flushes = 0;
    int finishes = 0;

private:
    static constexpr std::size_t NoBreak = SIZE_MAX;

    int columns_;
    int rows_;
    std::size_t keysTaken_ = 0;
    std::size_t breakAfterKeys_ = NoBreak;
};

// The death-test pattern that matches GivenBackLine alone, or followed by
// the lines `toldAfter` on standard error.
inline std::string GivenBackPattern(int column, int row, const std::string& shown, const std::string& toldAfter = "")
{
    std::string pattern = "^";
    for (char c : GivenBackLine(column, row, shown) + toldAfter) {
        if (std::string_view("^$.[]()*+?{}|\\").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

// What the layer tells on standard error when a read finds the input ended.
inline constexpr const char* InputEndedLine = "console_test: input ended before the dialogue did\n";

// A screen row as text, trailing blanks removed.
inline std::string ScreenRow(int row)
{
    const Screen& screen = CurrentScreen();
    std::string text;
    for (int column = 1; column <= screen.Columns(); ++column) text += static_cast<char>(screen.At(column, row).code);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

} // namespace console
