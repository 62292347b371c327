// SPDX-License-Identifier: MIT
// The console on the standard streams, for standard input that is not a
// terminal: keys from the input's bytes, the screen in memory, and its
// transcript on the output (see stream.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/internal/device.h"
#include "console/internal/utf8_decoder.h"

namespace console {

class Stream final : public Device, public ScrollListener {
public:
    // Keys from inputFd, the transcript to outputFd.
    void Open(int inputFd, int outputFd);

    void Start(Screen& screen) override;
    InputEvent NextKey(Key& key) override;
    int InputError() const override { return inputError_; }
    void DiscardTypedAhead() override {}
    void ShowCode(std::uint8_t, const Screen&) override {}
    void ShowCleared() override {}
    void ShowCursorMoved(const Screen&) override {}
    void Flush() override {}
    void Redraw(const Screen&) override {}
    void Resized(const Screen&) override {}
    bool ShowsStandardOutput() const override { return false; }
    // A transcript that cannot be written is told at the end; the keys are
    // all there, so the run goes on.
    bool ShowsNoMore() const override { return false; }
    const char* OutputName() const override { return "the transcript"; }
    void EndLastLine(const Screen&) override {}
    int Finish(const Screen& screen) override;

    void RowScrolledOff(const Cell* row, int columns) override { AppendRow(row, columns); }

private:
    bool FillInput();
    void AppendRow(const Cell* row, int columns);
    void AppendOutput(const char* bytes, std::size_t count);
    void FlushOutput();

    int inputFd_ = -1;
    int outputFd_ = -1;
    std::array<std::uint8_t, 4096> input_; // up to inputEnd_
    std::size_t inputStart_ = 0;
    std::size_t inputEnd_ = 0;
    bool afterCarriageReturn_ = false;
    Utf8Decoder text_;
    bool inputEnded_ = false;
    int inputError_ = 0;
    std::array<char, 8192> output_; // up to outputLength_
    std::size_t outputLength_ = 0;
    int outputError_ = 0; // the first write that failed; no more are tried
    bool outputCut_ = false; // an end that a signal brought cut the output short
    bool finished_ = false;
};

} // namespace console
