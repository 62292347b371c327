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
//
// The terminal's modes while the program runs: no echo, no line buffering,
// no CR/NL translation, no flow control, no output processing; signals stay
// on, with the quit character (Ctrl+\) as the break key and the interrupt
// and suspend characters switched off, so that Ctrl+C and Ctrl+Z arrive as
// the codes 3 and 26. The modes found at start come back on every way out.
// The keys decoded are listed in key_decoder.cpp.
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "code_page.h"
#include "device.h"

namespace console {
namespace {

constexpr int EscapeWaitMilliseconds = 100;
constexpr int CursorReportWaitMilliseconds = 300;

// Keys typed ahead, in the order typed; keys beyond its room are lost.
class KeyQueue final : public KeySink {
public:
    void KeyDecoded(Key key) override
    {
        if (count_ == keys_.size()) return;
        keys_[(first_ + count_++) % keys_.size()] = key;
    }
    void CursorReported(int column, int row) override
    {
        reportedColumn = column;
        reportedRow = row;
    }
    bool Empty() const { return count_ == 0; }
    Key Take()
    {
        const Key key = keys_[first_];
        first_ = (first_ + 1) % keys_.size();
        --count_;
        return key;
    }
    void Clear() { count_ = 0; }

    int reportedColumn = 0;
    int reportedRow = 0;

private:
    std::array<Key, 256> keys_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

class Terminal final : public Device {
public:
    void Start(Screen& screen) override
    {
        inputFd_ = STDIN_FILENO;
        outputFd_ = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (outputFd_ < 0) outputFd_ = STDIN_FILENO;
        haveModes_ = tcgetattr(inputFd_, &modesFound_) == 0;
        if (haveModes_) {
            termios raw = RawModes(modesFound_);
            tcsetattr(inputFd_, TCSANOW, &raw);
        }
        finished_ = false;
        ended_ = false;

        winsize size{};
        if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0) size = winsize{};
        screen.Reset(size.ws_col > 0 ? size.ws_col : 80, size.ws_row > 0 ? size.ws_row : 25, 0x07);
        FindCursor(screen);
    }

    InputEvent NextKey(Key& key) override
    {
        for (;;) {
            if (!keys_.Empty()) {
                key = keys_.Take();
                return InputEvent::Key;
            }
            if (ended_) return InputEvent::EndOfInput;
            switch (WaitForInput(inputFd_, decoder_.Waiting() ? EscapeWaitMilliseconds : -1)) {
            case WaitResult::Woken: return InputEvent::Break;
            case WaitResult::TimedOut: decoder_.TimeOut(keys_); continue;
            case WaitResult::Readable: ReadKeys(); continue;
            }
        }
    }

    void DiscardTypedAhead() override
    {
        tcflush(inputFd_, TCIFLUSH);
        keys_.Clear();
        decoder_.Reset();
    }

    void ShowCode(std::uint8_t code, const Screen& screen) override
    {
        switch (code) {
        case 7: Send("\a"); return;
        case 8:
            if (screen.CursorColumn() > 1) Send("\b");
            return;
        case 13: Send("\r"); return;
        case 10: Send("\n"); return;
        default: {
            char utf8[4];
            const int count = AppendUtf8(GlyphOf(code), utf8);
            Send(std::string_view(utf8, static_cast<std::size_t>(count)));
            if (screen.CursorColumn() == screen.Columns()) Send("\r\n");
        }
        }
    }

    void ShowCleared() override { Send("\x1b[H\x1b[2J"); }

    void ShowCursorMoved(const Screen& screen) override
    {
        char placement[16];
        const int count = std::snprintf(placement, sizeof placement, "\x1b[%d;%dH", screen.CursorRow(), screen.CursorColumn());
        Send(std::string_view(placement, static_cast<std::size_t>(count)));
    }

    void Flush() override
    {
        WriteAll(outputFd_, output_.data(), outputLength_);
        outputLength_ = 0;
    }

    void Finish(const Screen&) override
    {
        Flush();
        if (finished_) return;
        finished_ = true;
        if (haveModes_) tcsetattr(inputFd_, TCSANOW, &modesFound_);
    }

private:
    static termios RawModes(termios modes)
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

    // Asks the terminal where its cursor is, keeping the keys typed ahead
    // meanwhile. A terminal that does not answer gets the cursor placed at
    // the top left corner, where the model has it.
    void FindCursor(Screen& screen)
    {
        keys_.reportedColumn = keys_.reportedRow = 0;
        Send("\x1b[6n");
        Flush();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CursorReportWaitMilliseconds);
        while (keys_.reportedRow == 0 && !ended_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || WaitForInput(inputFd_, static_cast<int>(left.count())) != WaitResult::Readable) break;
            ReadKeys();
        }
        if (!screen.MoveCursor(keys_.reportedColumn, keys_.reportedRow)) {
            ShowCursorMoved(screen);
            Flush();
        }
    }

    void ReadKeys()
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

    void Send(std::string_view bytes)
    {
        if (outputLength_ + bytes.size() > output_.size()) Flush();
        for (char c : bytes) output_[outputLength_++] = c;
    }

    int inputFd_ = STDIN_FILENO;
    int outputFd_ = STDOUT_FILENO;
    termios modesFound_{};
    bool haveModes_ = false;
    bool finished_ = false;
    bool ended_ = false;
    KeyDecoder decoder_;
    KeyQueue keys_;
    std::array<char, 4096> output_{};
    std::size_t outputLength_ = 0;
};

Terminal TheTerminal;

} // namespace

Device& TerminalDevice() { return TheTerminal; }

} // namespace console
