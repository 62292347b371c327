// Terminal mode, for standard input that is a terminal. The screen model is
// drawn on the controlling terminal as it changes, so that the terminal
// always shows the model; keys are read raw from standard input.
//
// Sent to the terminal:
//   ESC [ 6 n           at start: where is the cursor? (answered ESC [ row ; column R)
//   ESC [ H ESC [ 2 J   clear the screen, cursor to the top left corner
//   ESC [ row ; col H   place the cursor
//   BEL, BS, CR, LF     the bell, one column left, column 1, one row down
//                       (scrolling on the bottom row; output processing is
//                       off, so LF keeps the column)
//   a glyph in UTF-8    a code shown in its cell; after the last column it
//                       is followed by CR LF, so the wrap happens at once and
//                       the terminal's own delayed wrap never shows
// To draw the screen again (after a stop, or when the terminal is resized):
//   ESC [ H ESC [ 2 J, then for each row that holds text ESC [ row ; 1 H and
//   its glyphs up to its last one that is not blank, then ESC [ row ; col H
//   for the cursor; only what fits on the terminal as it is now is drawn,
//   the model keeps the size it had at start.
// At the end, where the cursor is not in column 1: CR LF, so that what
// follows on the terminal (the shell's prompt) starts a line of its own.
//
// The terminal's modes while the program runs: no echo, no line buffering,
// no CR/NL translation, no flow control, no output processing; signals stay
// on, with the quit character (Ctrl+\) as the break key and the interrupt
// and suspend characters switched off, so that Ctrl+C and Ctrl+Z arrive as
// the codes 3 and 26. The modes found at start come back on every way out,
// and while the program is stopped.
// The keys decoded are listed in key_decoder.cpp.
#include "console/terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/code_page.h"
#include "console/signals.h"
#include "console/standard_streams.h"

namespace console {
namespace {

constexpr int EscapeWaitMilliseconds = 100;
constexpr int CursorReportWaitMilliseconds = 300;

termios RawModes(termios modes)
{
    modes.c_iflag &= ~tcflag_t{IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF};
    modes.c_oflag &= ~tcflag_t{OPOST};
    modes.c_lflag &= ~tcflag_t{ECHO | ECHONL | ICANON | IEXTEN};
    modes.c_lflag |= ISIG;
    modes.c_cflag = (modes.c_cflag & ~tcflag_t{CSIZE | PARENB}) | CS8;
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = 0x1C; // Ctrl+\, the break key
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

bool SameTerminal(int fd, int otherFd)
{
    struct stat one {};
    struct stat other {};
    return fstat(fd, &one) == 0 && fstat(otherFd, &other) == 0 && S_ISCHR(one.st_mode) && S_ISCHR(other.st_mode) &&
           one.st_rdev == other.st_rdev;
}

bool IsBlankCode(std::uint8_t code) { return code == ' ' || code == 0; }

} // namespace

void KeyQueue::KeyDecoded(Key key)
{
    if (count_ == keys_.size()) return;
    keys_[(first_ + count_++) % keys_.size()] = key;
}

void KeyQueue::CursorReported(int column, int row)
{
    reportedColumn = column;
    reportedRow = row;
}

Key KeyQueue::Take()
{
    const Key key = keys_[first_];
    first_ = (first_ + 1) % keys_.size();
    --count_;
    return key;
}

void Terminal::Start(Screen& screen)
{
    inputFd_ = STDIN_FILENO;
    outputFd_ = KeepAboveStandardStreams(open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (outputFd_ < 0) outputFd_ = STDIN_FILENO;
    // Not outputFd_: /dev/tty has a device number of its own.
    showsStandardOutput_ = SameTerminal(STDOUT_FILENO, inputFd_);
    haveModes_ = tcgetattr(inputFd_, &modesFound_) == 0;
    if (haveModes_) {
        const termios raw = RawModes(modesFound_);
        WatchTerminal(inputFd_, modesFound_, raw);
        tcsetattr(inputFd_, TCSANOW, &raw);
    }
    finished_ = false;
    ended_ = false;
    outputLength_ = 0;

    winsize size{};
    if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0) size = winsize{};
    screen.Reset(size.ws_col > 0 ? size.ws_col : 80, size.ws_row > 0 ? size.ws_row : 25, 0x07);
    FindCursor(screen);
}

InputEvent Terminal::NextKey(Key& key)
{
    for (;;) {
        if (!keys_.Empty()) {
            key = keys_.Take();
            return InputEvent::Key;
        }
        if (ended_) return InputEvent::EndOfInput;
        switch (WaitForInput(inputFd_, decoder_.Waiting() ? EscapeWaitMilliseconds : -1)) {
        case WaitResult::Woken: return InputEvent::Woken;
        case WaitResult::TimedOut: decoder_.TimeOut(keys_); continue;
        case WaitResult::Readable: ReadKeys(); continue;
        }
    }
}

void Terminal::DiscardTypedAhead()
{
    tcflush(inputFd_, TCIFLUSH);
    keys_.Clear();
    decoder_.Reset();
}

void Terminal::ShowCode(std::uint8_t code, const Screen& screen)
{
    switch (code) {
    case 7: Send("\a"); return;
    case 8:
        if (screen.CursorColumn() > 1) Send("\b");
        return;
    case 13: Send("\r"); return;
    case 10: Send("\n"); return;
    default:
        SendGlyph(code);
        if (screen.CursorColumn() == screen.Columns()) Send("\r\n");
    }
}

void Terminal::ShowCleared() { Send("\x1b[H\x1b[2J"); }

void Terminal::ShowCursorMoved(const Screen& screen) { SendPlacement(screen.CursorColumn(), screen.CursorRow()); }

void Terminal::Flush()
{
    WriteAll(outputFd_, output_.data(), outputLength_);
    outputLength_ = 0;
}

void Terminal::Redraw(const Screen& screen)
{
    int columns = screen.Columns();
    int rows = screen.Rows();
    winsize size{};
    if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = std::min(columns, int{size.ws_col});
        rows = std::min(rows, int{size.ws_row});
    }
    ShowCleared();
    for (int row = 1; row <= rows; ++row) {
        const Cell* cells = screen.RowCells(row);
        int length = columns;
        while (length > 0 && IsBlankCode(cells[length - 1].code)) --length;
        if (length == 0) continue;
        SendPlacement(1, row);
        for (int i = 0; i < length; ++i) SendGlyph(cells[i].code);
    }
    ShowCursorMoved(screen);
    Flush();
}

void Terminal::EndLastLine(const Screen& screen)
{
    if (screen.CursorColumn() != 1) Send("\r\n");
    Flush();
}

int Terminal::Finish(const Screen&)
{
    Flush();
    if (finished_) return 0;
    finished_ = true;
    if (haveModes_) tcsetattr(inputFd_, TCSANOW, &modesFound_);
    return 0;
}

// Asks the terminal where its cursor is, keeping the keys typed ahead
// meanwhile. A terminal that does not answer gets the cursor placed at
// the top left corner, where the model has it.
void Terminal::FindCursor(Screen& screen)
{
    keys_.reportedColumn = keys_.reportedRow = 0;
    Send("\x1b[6n");
    Flush();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CursorReportWaitMilliseconds);
    while (keys_.reportedRow == 0 && !ended_) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || WaitForInput(inputFd_, static_cast<int>(left.count())) != WaitResult::Readable) break;
        ReadKeys();
    }
    if (!screen.MoveCursor(keys_.reportedColumn, keys_.reportedRow)) {
        ShowCursorMoved(screen);
        Flush();
    }
}

void Terminal::ReadKeys()
{
    std::array<std::uint8_t, 256> bytes;
    const ssize_t count = read(inputFd_, bytes.data(), bytes.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (count <= 0) { // the terminal has hung up
        decoder_.TimeOut(keys_);
        ended_ = true;
        return;
    }
    for (ssize_t i = 0; i < count; ++i) decoder_.Feed(bytes[static_cast<std::size_t>(i)], keys_);
}

void Terminal::Send(std::string_view bytes)
{
    if (outputLength_ + bytes.size() > output_.size()) Flush();
    for (char c : bytes) output_[outputLength_++] = c;
}

void Terminal::SendGlyph(std::uint8_t code)
{
    char utf8[4];
    const int count = AppendUtf8(GlyphOf(code), utf8);
    Send(std::string_view(utf8, static_cast<std::size_t>(count)));
}

// By hand rather than with snprintf, which a signal handler may not call.
void Terminal::SendNumber(int number)
{
    char digits[12];
    std::size_t start = sizeof digits;
    auto rest = static_cast<unsigned>(std::max(number, 0));
    do {
        digits[--start] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    Send(std::string_view(digits + start, sizeof digits - start));
}

void Terminal::SendPlacement(int column, int row)
{
    Send("\x1b[");
    SendNumber(row);
    Send(";");
    SendNumber(column);
    Send("H");
}

} // namespace console
