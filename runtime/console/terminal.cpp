// SPDX-License-Identifier: MIT
// Terminal mode, for standard input that is a terminal. The screen model is
// drawn on the controlling terminal as it changes, so that the terminal
// always shows the model; keys are read raw from standard input.
//
// At start the layer asks where the cursor is (ESC [ 6 n, answered
// ESC [ row ; column R), so that the model's cursor starts there; keys typed
// before the answer are kept. Under TERM=dumb, or with no TERM, it sends no
// escape sequence at all: the model's cursor starts at the top left corner
// and the teletype view draws it (teletype_view.h); otherwise the ANSI view
// (ansi_view.h). At the end, where the cursor is not in column 1: CR LF, so
// that what follows on the terminal (the shell's prompt) starts a line of
// its own.
//
// Where standard output is not a terminal (a file or a pipe), the screen's
// transcript goes there as well, as stream mode writes it (transcript.h):
// rows as they scroll off the top, and the final screen once the terminal's
// modes are restored at the end.
//
// The terminal's modes while the program runs: no echo, no line buffering,
// no CR/NL translation, no flow control, no output processing; signals stay
// on, with the quit character (Ctrl+\) as the break key and the interrupt
// and suspend characters switched off, so that Ctrl+C and Ctrl+Z arrive as
// the codes 3 and 26. The modes found at start come back on every way out,
// and while the program is stopped. Keys typed before the raw modes were set
// went through the found modes, which turn CR into LF where they have ICRNL:
// an LF among those keys is Enter (a Ctrl+J typed later stays code 10).
// The keys decoded are listed in key_decoder.cpp.
#include "console/internal/terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/internal/signals.h"
#include "console/internal/standard_streams.h"

namespace console {
namespace {

constexpr int EscapeWaitMilliseconds = 100;
constexpr int CursorReportWaitMilliseconds = 300;
// A report begun within that wait is waited for whole, however its pieces
// come apart on the way, as long as each comes within this time.
constexpr int CursorReportPieceWaitMilliseconds = 1000;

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

bool TakesNoEscapeSequences()
{
    const char* type = std::getenv("TERM");
    return type == nullptr || *type == '\0' || std::strcmp(type, "dumb") == 0;
}

int BytesWaiting(int fd)
{
    int count = 0;
    return ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

// The terminal's size now; where it tells none, the screen's.
winsize SizeOf(int fd, const Screen& screen)
{
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        size.ws_col = static_cast<unsigned short>(screen.Columns());
        size.ws_row = static_cast<unsigned short>(screen.Rows());
    }
    return size;
}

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
    screen_ = &screen;
    inputFd_ = STDIN_FILENO;
    // A descriptor of the layer's own, which no other process shares, so
    // that it can be non-blocking: a write waits for room in WriteAll.
    int outputFd = KeepAboveStandardStreams(open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (outputFd < 0) outputFd = STDIN_FILENO;
    output_.Open(outputFd);
    // Not outputFd: /dev/tty has a device number of its own.
    showsStandardOutput_ = SameTerminal(STDOUT_FILENO, inputFd_);
    // A closed standard output is no redirection: nothing is written there.
    transcript_.Open(IsOpen(STDOUT_FILENO) && !isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1);
    dumb_ = TakesNoEscapeSequences();
    finished_ = false;
    ended_ = false;
    inputError_ = 0;
    keys_.Clear();
    decoder_.Reset();
    cookedBytesLeft_ = 0;
    termios modesFound{};
    if (tcgetattr(inputFd_, &modesFound) == 0) {
        TakeTerminal(inputFd_, outputFd, modesFound, RawModes(modesFound));
        if ((modesFound.c_iflag & ICRNL) != 0) cookedBytesLeft_ = BytesWaiting(inputFd_);
    }
    const winsize size = SizeOf(outputFd, screen);
    screen.Reset(size.ws_col, size.ws_row, 0x07, &transcript_);
    ansi_.Reset();
    teletype_.Settle(screen);
    if (!dumb_) FindCursor(screen);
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
    if (TerminalIsOurs()) tcflush(inputFd_, TCIFLUSH);
    keys_.Clear();
    decoder_.Reset();
    cookedBytesLeft_ = 0;
}

void Terminal::ShowCode(std::uint8_t code, const Screen& screen)
{
    if (dumb_)
        teletype_.ShowCode(code, screen);
    else
        ansi_.ShowCode(code, screen);
}

void Terminal::ShowCleared()
{
    if (dumb_)
        teletype_.ShowCleared();
    else
        ansi_.ShowCleared();
}

void Terminal::ShowCursorMoved(const Screen& screen)
{
    if (dumb_)
        teletype_.ShowCursorMoved(screen);
    else
        ansi_.ShowCursorMoved(screen);
}

void Terminal::Flush()
{
    if (!dumb_) ansi_.UpdateWindow(*screen_);
    // Told before the write, which a person may see before it returns.
    NoteCursorAtLineStart(screen_->CursorColumn() == 1);
    output_.Flush();
    if (dumb_) teletype_.Settle(*screen_);
}

void Terminal::Redraw(const Screen& screen)
{
    if (dumb_) {
        teletype_.Redraw(screen);
    } else {
        const winsize size = SizeOf(output_.Fd(), screen);
        ansi_.Redraw(screen, size.ws_col, size.ws_row);
    }
    Flush();
}

// A teletype has lost nothing.
void Terminal::Resized(const Screen& screen)
{
    if (!dumb_) Redraw(screen);
}

void Terminal::EndLastLine(const Screen& screen)
{
    // In the background the terminal's line is another job's.
    if (screen.CursorColumn() != 1 && TerminalIsOurs()) output_.Send("\r\n");
    Flush();
}

bool Terminal::ShowsNoMore() const { return output_.Error() != 0 || transcript_.ReaderGone(); }

const char* Terminal::OutputName() const { return output_.Error() != 0 ? "the screen" : "the transcript"; }

// The terminal first, so that it is restored before the transcript waits for its reader.
int Terminal::Finish(const Screen& screen)
{
    Flush();
    if (!finished_) GiveTerminalBack();
    finished_ = true;
    const int transcriptError = transcript_.Finish(screen);
    return output_.Error() != 0 ? output_.Error() : transcriptError;
}

// Asks the terminal where its cursor is, keeping the keys typed ahead
// meanwhile. The answer comes behind them; where the queue fills before it
// comes, the rest stays in the terminal, to be read as the program asks for
// keys. A terminal that does not answer gets the cursor placed at the top
// left corner, where the model has it. An escape sequence begun within the
// wait, the answer perhaps, is read whole before the keys are taken, so that
// no piece of it is taken as typed keys.
void Terminal::FindCursor(Screen& screen)
{
    keys_.reportedColumn = keys_.reportedRow = 0;
    output_.Send("\x1b[6n");
    if (!output_.Flush()) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CursorReportWaitMilliseconds);
    while (keys_.reportedRow == 0 && !ended_ && keys_.BytesToRead() > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int wait = decoder_.Waiting()
                             ? std::max(static_cast<int>(left.count()), CursorReportPieceWaitMilliseconds)
                             : static_cast<int>(left.count());
        if (wait <= 0 || WaitForInput(inputFd_, wait) != WaitResult::Readable) break;
        ReadKeys();
    }
    if (!screen.MoveCursor(keys_.reportedColumn, keys_.reportedRow)) ansi_.ShowCursorMoved(screen);
    Flush();
}

void Terminal::ReadKeys()
{
    std::array<std::uint8_t, 256> bytes;
    const std::size_t room = std::min(bytes.size(), keys_.BytesToRead());
    if (room == 0) return;
    const ssize_t count = read(inputFd_, bytes.data(), room);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (count <= 0) {
        // EIO: the terminal has hung up, which ends the input.
        if (count < 0 && errno != EIO) inputError_ = errno;
        decoder_.TimeOut(keys_);
        ended_ = true;
        return;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        std::uint8_t byte = bytes[i];
        if (cookedBytesLeft_ > 0) {
            --cookedBytesLeft_;
            if (byte == '\n') byte = '\r';
        }
        decoder_.Feed(byte, keys_);
    }
}

} // namespace console
