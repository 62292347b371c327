// SPDX-License-Identifier: MIT
// The console on the terminal that standard input is: the screen model
// drawn on it as it changes, keys read raw from it. The terminal's modes
// and the start are described in terminal.cpp; the drawing in ansi_view.h,
// or teletype_view.h for a terminal that takes no escape sequences.
#pragma once

#include <array>
#include <cstddef>

#include "console/internal/ansi_view.h"
#include "console/internal/device.h"
#include "console/internal/key_decoder.h"
#include "console/internal/teletype_view.h"
#include "console/internal/terminal_output.h"
#include "console/internal/transcript.h"

namespace console {

// Keys typed ahead, in the order typed. It has room for all that the
// terminal's input can hold, and the terminal is read only as far as the
// queue has room for what a read brings, so that no key is lost.
class KeyQueue final : public KeySink {
public:
    static constexpr std::size_t Capacity = 4096;

    void KeyDecoded(Key key) override;
    void CursorReported(int column, int row) override;
    bool Empty() const { return count_ == 0; }
    // Each byte read gives at most one key, and the Esc key's wait one
    // more, for the Esc byte read before it.
    std::size_t BytesToRead() const { return count_ + 1 < Capacity ? Capacity - count_ - 1 : 0; }
    Key Take();
    void Clear() { count_ = 0; }

    int reportedColumn = 0;
    int reportedRow = 0;

private:
    std::array<Key, Capacity> keys_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

class Terminal final : public Device {
public:
    void Start(Screen& screen) override;
    InputEvent NextKey(Key& key) override;
    int InputError() const override { return inputError_; }
    void DiscardTypedAhead() override;
    void ShowCode(std::uint8_t code, const Screen& screen) override;
    void ShowCleared() override;
    void ShowCursorMoved(const Screen& screen) override;
    void Flush() override;
    void Redraw(const Screen& screen) override;
    void Resized(const Screen& screen) override;
    bool ShowsStandardOutput() const override { return showsStandardOutput_; }
    bool ShowsNoMore() const override;
    const char* OutputName() const override;
    void EndLastLine(const Screen& screen) override;
    int Finish(const Screen& screen) override;

private:
    void FindCursor(Screen& screen);
    void ReadKeys();

    int inputFd_ = -1;
    const Screen* screen_ = nullptr;
    bool dumb_ = false; // no escape sequences: the teletype view
    bool showsStandardOutput_ = false;
    bool finished_ = false;
    bool ended_ = false;
    int inputError_ = 0;
    // Bytes typed before the raw modes were set, still to read: the
    // terminal's cooked modes turned their CRs into LFs.
    int cookedBytesLeft_ = 0;
    KeyDecoder decoder_;
    KeyQueue keys_;
    TerminalOutput output_;
    Transcript transcript_; // open where standard output is a file or a pipe
    AnsiView ansi_{output_};
    TeletypeView teletype_{output_};
};

} // namespace console
