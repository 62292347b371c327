// SPDX-License-Identifier: MIT
// Stream mode, for standard input that is not a terminal: the keys are the
// bytes of the input, with CR, LF and CR LF each one Enter, and the rest
// read as UTF-8 text, as a terminal's keys are (utf8_decoder.h); the screen is
// 80 by 25 and lives in memory. Its transcript goes to the output
// (transcript.h); Finish tells the caller of output that could not be written.
#include "console/internal/stream.h"

#include <cerrno>
#include <unistd.h>

#include "console/internal/signals.h"

namespace console {

void Stream::Open(int inputFd, int outputFd)
{
    inputFd_ = inputFd;
    inputStart_ = inputEnd_ = 0;
    afterCarriageReturn_ = false;
    text_.Reset();
    inputEnded_ = false;
    inputError_ = 0;
    transcript_.Open(outputFd);
}

void Stream::Start(Screen& screen) { screen.Reset(80, 25, 0x07, &transcript_); }

InputEvent Stream::NextKey(Key& key)
{
    for (;;) {
        if (inputStart_ == inputEnd_ && !FillInput()) return inputEnded_ ? InputEvent::EndOfInput : InputEvent::Woken;
        const std::uint8_t byte = input_[inputStart_++];
        const bool lineFeedOfPair = byte == '\n' && afterCarriageReturn_;
        afterCarriageReturn_ = byte == '\r';
        if (lineFeedOfPair) continue;
        if (byte == '\r' || byte == '\n') {
            text_.Reset(); // a character cut short by the line end is dropped
            key = Key{13, 0};
            return InputEvent::Key;
        }
        if (const auto code = text_.Feed(byte)) {
            key = Key{*code, 0};
            return InputEvent::Key;
        }
    }
}

int Stream::Finish(const Screen& screen) { return transcript_.Finish(screen); }

// False when the input has ended or a signal woke the wait.
bool Stream::FillInput()
{
    while (!inputEnded_) {
        if (WaitForInput(inputFd_, -1) == WaitResult::Woken) return false;
        const ssize_t count = read(inputFd_, input_.data(), input_.size());
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) {
            if (count < 0) inputError_ = errno;
            inputEnded_ = true;
            break;
        }
        inputStart_ = 0;
        inputEnd_ = static_cast<std::size_t>(count);
        return true;
    }
    return false;
}

} // namespace console
