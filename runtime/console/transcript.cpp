// SPDX-License-Identifier: MIT
// The transcript's lines, gathered in a fixed buffer and written as it
// fills and at the end. Output that cannot be written is not tried again.
#include "console/internal/transcript.h"

#include <cerrno>

#include "console/internal/code_page.h"
#include "console/internal/standard_streams.h"

namespace console {

void Transcript::Open(int fd)
{
    fd_ = fd;
    length_ = 0;
    outcome_ = WriteOutcome{};
    finished_ = false;
}

int Transcript::Finish(const Screen& screen)
{
    if (finished_ || !IsOpen()) return outcome_.error;
    finished_ = true;
    int lastRow = screen.Rows();
    while (lastRow > 0 && TextLength(screen.RowCells(lastRow), screen.Columns()) == 0) --lastRow;
    for (int row = 1; row <= lastRow; ++row) AppendRow(screen.RowCells(row), screen.Columns());
    Write();
    return outcome_.error;
}

bool Transcript::ReaderGone() const { return outcome_.error == EPIPE; }

void Transcript::AppendRow(const Cell* row, int columns)
{
    if (!IsOpen()) return;
    const int length = TextLength(row, columns);
    for (int i = 0; i < length; ++i) {
        char utf8[4];
        const int count = AppendUtf8(GlyphOf(row[i].code), utf8);
        Append(utf8, static_cast<std::size_t>(count));
    }
    Append("\n", 1);
}

void Transcript::Append(const char* bytes, std::size_t count)
{
    if (length_ + count > bytes_.size()) Write();
    for (std::size_t i = 0; i < count; ++i) bytes_[length_++] = bytes[i];
}

void Transcript::Write()
{
    const std::size_t length = length_;
    length_ = 0;
    if (!outcome_.Over()) outcome_.Take(WriteAll(fd_, bytes_.data(), length));
}

} // namespace console
