// SPDX-License-Identifier: MIT
// The console on the standard streams, for standard input that is not a
// terminal: keys from the input's bytes, the screen in memory, and its
// transcript on the output (see stream.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/internal/device.h"
#include "console/internal/transcript.h"
#include "console/internal/utf8_decoder.h"

namespace console {

class Stream final : public Device {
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
    // all there, so the run goes on, unless nobody reads it any more.
    bool ShowsNoMore() const override { return transcript_.ReaderGone(); }
    const char* OutputName() const override { return "the transcript"; }
    void EndLastLine(const Screen&) override {}
    int Finish(const Screen& screen) override;

private:
    bool FillInput();

    int inputFd_ = -1;
    std::array<std::uint8_t, 4096> input_; // up to inputEnd_
    std::size_t inputStart_ = 0;
    std::size_t inputEnd_ = 0;
    bool afterCarriageReturn_ = false;
    Utf8Decoder text_;
    bool inputEnded_ = false;
    Transcript transcript_;
    int inputError_ = 0;
};

} // namespace console
