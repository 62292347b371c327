// SPDX-License-Identifier: MIT
// Stream mode, for standard input that is not a terminal: the keys are the
// bytes of the input, with CR, LF and CR LF each one Enter, and the rest
// read as UTF-8 text, as a terminal's keys are (utf8_decoder.h); the screen is
// 80 by 25 and lives in memory. Its transcript goes to the output: each row
// as it scrolls off the top, and at the end the rows of the final screen up
// to the last one that is not blank, as UTF-8 lines without trailing blanks.
// Output that cannot be written is not tried again; Finish tells the caller.
#include "console/internal/stream.h"

#include <cerrno>
#include <unistd.h>

#include "console/internal/code_page.h"
#include "console/internal/signals.h"
#include "console/internal/standard_streams.h"

namespace console {

void Stream::Open(int inputFd, int outputFd)
{
    inputFd_ = inputFd;
    outputFd_ = outputFd;
    inputStart_ = inputEnd_ = 0;
    afterCarriageReturn_ = false;
    text_.Reset();
    inputEnded_ = false;
    inputError_ = 0;
    outputLength_ = 0;
    outputError_ = 0;
    outputCut_ = false;
    finished_ = false;
}

void Stream::Start(Screen& screen) { screen.Reset(80, 25, 0x07, this); }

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

int Stream::Finish(const Screen& screen)
{
    if (finished_) return outputError_;
    finished_ = true;
    int lastRow = screen.Rows();
    while (lastRow > 0 && TextLength(screen.RowCells(lastRow), screen.Columns()) == 0) --lastRow;
    for (int row = 1; row <= lastRow; ++row) AppendRow(screen.RowCells(row), screen.Columns());
    FlushOutput();
    return outputError_;
}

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

void Stream::AppendRow(const Cell* row, int columns)
{
    const int length = TextLength(row, columns);
    for (int i = 0; i < length; ++i) {
        char utf8[4];
        const int count = AppendUtf8(GlyphOf(row[i].code), utf8);
        AppendOutput(utf8, static_cast<std::size_t>(count));
    }
    AppendOutput("\n", 1);
}

void Stream::AppendOutput(const char* bytes, std::size_t count)
{
    if (outputLength_ + count > output_.size()) FlushOutput();
    for (std::size_t i = 0; i < count; ++i) output_[outputLength_++] = bytes[i];
}

void Stream::FlushOutput()
{
    const std::size_t length = outputLength_;
    outputLength_ = 0;
    if (outputError_ != 0 || outputCut_) return;
    const int error = WriteAll(outputFd_, output_.data(), length);
    // EINTR: an end that a signal brought cut the output short; the signal
    // itself tells of that end, no failed write does.
    if (error == EINTR)
        outputCut_ = true;
    else
        outputError_ = error;
}

} // namespace console
