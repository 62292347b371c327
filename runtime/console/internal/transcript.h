// SPDX-License-Identifier: MIT
// The screen's transcript on an output: each row as it scrolls off the top,
// and at the end the rows of the final screen up to the last one that is
// not blank, as UTF-8 lines without trailing blanks (see transcript.cpp).
#pragma once

#include <array>
#include <cstddef>

#include "console/internal/screen.h"
#include "console/internal/standard_streams.h"

namespace console {

class Transcript final : public ScrollListener {
public:
    // To fd; a transcript never opened takes rows and writes nothing.
    void Open(int fd);
    bool IsOpen() const { return fd_ >= 0; }

    void RowScrolledOff(const Cell* row, int columns) override { AppendRow(row, columns); }
    // The final screen's rows, then all that is still gathered written; safe
    // from a signal handler, and only the first call writes. Returns 0, or
    // the errno of the write that failed.
    int Finish(const Screen& screen);
    int Error() const { return outcome_.error; }
    // Whether the output's reader has gone, so that nobody reads it any more.
    bool ReaderGone() const;

private:
    void AppendRow(const Cell* row, int columns);
    void Append(const char* bytes, std::size_t count);
    void Write();

    int fd_ = -1;
    std::array<char, 8192> bytes_; // up to length_
    std::size_t length_ = 0;
    WriteOutcome outcome_;
    bool finished_ = false;
};

} // namespace console
