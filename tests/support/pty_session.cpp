// SPDX-License-Identifier: MIT
// The pseudo-terminal session: the program's output pumped into libvterm while
// its cursor requests are answered and the typed keys are fed in as it takes them.
#include "tests/support/pty_session.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "tests/support/internal/child_process.h"
#include "tests/support/internal/virtual_screen.h"

namespace testing_support {
namespace {

// Typed keys and answers that the program does not take within this time are dropped.
constexpr std::chrono::milliseconds InputLimit = 5s;
// Output of an ended program can reach the master a little after its exit.
constexpr std::chrono::milliseconds QuietAfterExit = 25ms;

// The line discipline a shell would leave behind, so tests can see that a program restores it.
termios CookedModes(int slave)
{
    termios modes{};
    if (::tcgetattr(slave, &modes) != 0) {
        throw std::system_error(errno, std::generic_category(), "tcgetattr");
    }
    // The flags are only added to what the pty already has. ICRNL turns a typed '\r' into '\n',
    // and ONLCR sends a written '\n' to the master as "\r\n", which is how it shows up in
    // RawOutput().
    modes.c_iflag |= ICRNL | IXON;
    modes.c_oflag |= OPOST | ONLCR;
    modes.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    return modes;
}

PtyOptions OptionsOf(const std::vector<std::string>& arguments, int columns, int rows, StandardOutputTo output)
{
    PtyOptions options;
    options.arguments = arguments;
    options.columns = columns;
    options.rows = rows;
    options.output = output;
    return options;
}

// The terminal opened again, for reading only and without becoming anyone's controlling terminal.
FileDescriptor OpenForReadingOnly(int slave)
{
    char path[64];
    if (::ttyname_r(slave, path, sizeof path) != 0) {
        throw std::system_error(errno, std::generic_category(), "ttyname_r");
    }
    // Opening by path gives a separate file description with its own access mode; a dup of `slave`
    // would stay writable.
    const int fd = ::open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "open the terminal");
    }
    return FileDescriptor(fd);
}

// The time left, cut to 0..atMost for poll: with 120 ms left and atMost 50 ms it gives 50. A
// deadline already past gives 0, since a negative timeout would make poll wait without end.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds atMost)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp(left, 0ms, atMost).count());
}

} // namespace

PtySession::PtySession(const std::string& program, int columns, int rows, StandardOutputTo output)
    : PtySession(program, {}, columns, rows, output)
{
}

PtySession::PtySession(const std::string& program, const std::vector<std::string>& arguments, int columns, int rows,
                       StandardOutputTo output)
    : PtySession(program, OptionsOf(arguments, columns, rows, output))
{
}

PtySession::PtySession(const std::string& program, const PtyOptions& options)
    : screen_(std::make_unique<VirtualScreen>(options.columns, options.rows)),
      answerCursorRequests_(options.answerCursorRequests)
{
    int masterFd = -1;
    int slaveFd = -1;
    // Handing the size to openpty lets the program find it at its first query, without a SIGWINCH.
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options.columns);
    size.ws_row = static_cast<unsigned short>(options.rows);
    if (::openpty(&masterFd, &slaveFd, nullptr, nullptr, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "openpty");
    }
    master_ = FileDescriptor(masterFd);
    slave_ = FileDescriptor(slaveFd);
    // The child gets the slave only through the copies on 0, 1 and 2, and no copy of the master at
    // all.
    SetCloseOnExec(master_.Get());
    SetCloseOnExec(slave_.Get());
    // ReadAvailable reads until the descriptor has nothing more, so on a blocking master it would
    // hang there.
    SetNonBlocking(master_.Get());

    const termios cooked = CookedModes(slave_.Get());
    // The modes are read back rather than copied from `cooked`, because tcsetattr reports success
    // even if only some changes were made. Tests compare CurrentModes() with what the terminal
    // really held.
    if (::tcsetattr(slave_.Get(), TCSANOW, &cooked) != 0 || ::tcgetattr(slave_.Get(), &modesAtStart_) != 0) {
        throw std::system_error(errno, std::generic_category(), "tcsetattr");
    }

    // Sent before the spawn, so the line discipline handles these keys in cooked mode, echo
    // included. Whatever the pty does not take now stays queued for later pumps.
    pendingInput_ = options.typedAhead;
    SendPendingInput();

    // Both pipes are made whatever the options say. Ends not moved into members close when the
    // constructor returns; for the write ends this is essential, as a copy held here would keep
    // the pipes from ever reaching end of file.
    Pipe outputPipe = MakePipe();
    Pipe errorPipe = MakePipe();
    if (options.output == StandardOutputTo::PipeWithoutReader) {
        outputPipe.readEnd.Close();
    }
    const int outputFd = options.output == StandardOutputTo::Terminal  ? slave_.Get()
                         : options.output == StandardOutputTo::Nowhere ? -1
                                                                       : outputPipe.writeEnd.Get();
    // Must outlive SpawnChild, which receives only the bare number.
    const FileDescriptor readOnly = options.controllingTerminal ? FileDescriptor() : OpenForReadingOnly(slave_.Get());
    const int inputFd = options.controllingTerminal ? slave_.Get() : readOnly.Get();
    pid_ = SpawnChild(program, ChildStreams{inputFd, outputFd, errorPipe.writeEnd.Get(), options.controllingTerminal},
                      options.arguments, options.terminalType);
    // In the other modes outputPipe_ stays closed, so PumpOnce skips it and StandardOutput() stays
    // empty.
    if (options.output == StandardOutputTo::Pipe) {
        outputPipe_ = std::move(outputPipe.readEnd);
        SetNonBlocking(outputPipe_.Get());
    }
    errorPipe_ = std::move(errorPipe.readEnd);
    SetNonBlocking(errorPipe_.Get());
}

PtySession::~PtySession()
{
    if (pid_ > 0 && !HasExited()) {
        KillAndReap(pid_);
    }
}

bool PtySession::HasExited()
{
    // The status is kept because a child can be reaped only once. Until then its pid cannot be
    // reused, which is why the signal senders ask HasExited() first.
    if (!waitStatus_) {
        waitStatus_ = TryReap(pid_);
    }
    return waitStatus_.has_value();
}

// Looks only at the stored status, so it stays false until HasExited() or one of the waits has
// reaped the child.
bool PtySession::EndedBySignal() const { return waitStatus_ && WIFSIGNALED(*waitStatus_); }

void PtySession::Type(std::string_view bytes)
{
    pendingInput_.append(bytes);
    const auto deadline = Clock::now() + InputLimit;
    SendPendingInput();
    // Entered only if the first write left something over; otherwise Type takes no output.
    // PumpOnce does not watch for room to write, hence the short waits with a new attempt after
    // each.
    while (!pendingInput_.empty() && Clock::now() < deadline) {
        // The program may be blocked writing output; take it so it reads its input again.
        PumpOnce(10ms);
        SendPendingInput();
    }
    pendingInput_.clear();
}

bool PtySession::WaitForText(std::string_view text, std::chrono::milliseconds timeout)
{
    return WaitUntil([this, text] { return ScreenShows(text); }, timeout);
}

bool PtySession::WaitUntil(const std::function<bool()>& shown, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // While this is set, FeedScreen feeds the output in pieces and records a match in
    // watchedShown_, even if the same pump overwrites it again.
    watched_ = shown;
    watchedShown_ = shown();
    while (!watchedShown_ && Clock::now() < deadline) {
        PumpOnce(std::chrono::milliseconds(MillisecondsUntil(deadline, 50ms)));
        watchedShown_ = watchedShown_ || shown();
    }
    // Cleared so that later pumps do not call a condition whose captures, such as WaitForText's
    // view of the text, may no longer exist.
    watched_ = nullptr;
    return watchedShown_;
}

void PtySession::Settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    auto quietUntil = Clock::now() + quiet;
    while (Clock::now() < quietUntil && Clock::now() < deadline) {
        const auto end = std::min(quietUntil, deadline);
        if (PumpOnce(std::chrono::milliseconds(MillisecondsUntil(end, quiet)))) {
            // Any output restarts the quiet period, but `deadline` stays fixed, so a program that
            // never stops writing cannot hold the call beyond `limit`.
            quietUntil = Clock::now() + quiet;
        }
    }
}

std::string PtySession::Row(int row) const { return screen_->TrimmedRowText(row); }

std::vector<std::string> PtySession::Rows() const { return Rows(1, screen_->Rows()); }

std::vector<std::string> PtySession::Rows(int from, int to) const
{
    std::vector<std::string> rows;
    for (int row = from; row <= to; ++row) {
        rows.push_back(Row(row));
    }
    return rows;
}

std::string PtySession::ScreenText() const
{
    std::string text;
    for (int row = 1; row <= screen_->Rows(); ++row) {
        if (row > 1) {
            text.push_back('\n');
        }
        text += Row(row);
    }
    return text;
}

std::vector<std::string> PtySession::ScrolledOffRows() const { return screen_->ScrolledOffRows(); }

int PtySession::CursorColumn() const { return screen_->CursorColumn(); }

int PtySession::CursorRow() const { return screen_->CursorRow(); }

int PtySession::BellCount() const { return screen_->BellCount(); }

void PtySession::DeliverSignal(int signal)
{
    if (!HasExited()) {
        testing_support::DeliverSignal(pid_, signal);
    }
}

int PtySession::InputWaiting() const
{
    int count = 0;
    // Counts what the kernel holds for the slave; bytes still in pendingInput_ are not included.
    return ::ioctl(slave_.Get(), FIONREAD, &count) == 0 ? count : 0;
}

void PtySession::FillOutput() { FillUntilFull(slave_.Get()); }

void PtySession::SendSignal(int signal)
{
    if (!HasExited()) {
        ::kill(pid_, signal);
    }
}

void PtySession::SendSignalToForeground(int signal)
{
    const pid_t group = ::tcgetpgrp(master_.Get());
    // A group of 0 would make kill signal the harness's own process group, and a -1 from a failed
    // call would become process 1.
    if (group > 0 && !HasExited()) {
        ::kill(-group, signal);
    }
}

void PtySession::Resize(int columns, int rows)
{
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // No output is pumped in here, so what the program redraws on SIGWINCH meets a screen that
    // already has the new size.
    screen_->Resize(columns, rows);
    if (::ioctl(master_.Get(), TIOCSWINSZ, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "TIOCSWINSZ");
    }
}

// Goes past the pty: the bytes do not enter RawOutput(), and a cursor request among them gets no
// answer.
void PtySession::WriteToScreen(std::string_view bytes) { screen_->Feed(bytes); }

int PtySession::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!HasExited()) {
        if (Clock::now() >= deadline) {
            return -1;
        }
        // No descriptor tells of the exit itself, so look again every few milliseconds.
        PumpOnce(std::chrono::milliseconds(MillisecondsUntil(deadline, 5ms)));
    }
    // Exit does not mean all output has been read: first the pipes are drained to their end, then
    // the terminal, which gives no end of file while slave_ is open, until it falls quiet.
    PumpUntilPipesEnd(Clock::now() + PipeGraceAfterExit);
    Settle(QuietAfterExit, PipeGraceAfterExit);
    return ExitCodeFromWaitStatus(*waitStatus_);
}

int PtySession::WaitForExitUnread(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!HasExited()) {
        if (Clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(5ms);
    }
    // The status is already stored, so this skips the waiting loop and only collects the output.
    return WaitForExit();
}

bool PtySession::WaitUntilAsleep(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!IsAsleep(pid_)) {
        if (Clock::now() >= deadline || HasExited()) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

termios PtySession::CurrentModes() const
{
    termios modes{};
    ::tcgetattr(slave_.Get(), &modes);
    return modes;
}

bool PtySession::PumpOnce(std::chrono::milliseconds wait)
{
    pollfd watched[3];
    nfds_t count = 0;
    watched[count++] = pollfd{master_.Get(), POLLIN, 0};
    for (const FileDescriptor* pipe : {&outputPipe_, &errorPipe_}) {
        if (pipe->IsOpen()) {
            watched[count++] = pollfd{pipe->Get(), POLLIN, 0};
        }
    }
    if (::poll(watched, count, static_cast<int>(wait.count())) <= 0) {
        return false;
    }
    bool gotData = TakeTerminalOutput();
    // Every open pipe is tried, whichever descriptor woke poll; being non-blocking, an idle one
    // just reports NothingYet.
    for (auto [pipe, sink] : {std::pair{&outputPipe_, &standardOutput_}, std::pair{&errorPipe_, &standardError_}}) {
        if (!pipe->IsOpen()) {
            continue;
        }
        const ReadOutcome outcome = ReadAvailable(pipe->Get(), *sink);
        gotData = gotData || outcome == ReadOutcome::GotData;
        // Data followed by end of file counts as GotData, so Ended comes one pump later. A pipe
        // left open after that would wake poll at once each time and keep PumpUntilPipesEnd going
        // until its deadline.
        if (outcome == ReadOutcome::Ended) {
            pipe->Close();
        }
    }
    SendPendingInput();
    return gotData;
}

bool PtySession::TakeTerminalOutput()
{
    std::string bytes;
    if (ReadAvailable(master_.Get(), bytes) != ReadOutcome::GotData) {
        return false;
    }
    rawOutput_ += bytes;
    std::string_view rest = bytes;
    // For "AB", ESC [ 6 n, "C" the end is 6: those six bytes are fed, the answer reports the
    // column after "AB", and only then does "C" move the cursor.
    while (const auto requestEnd = cursorRequests_.FindRequestEnd(rest)) {
        // The answer must give the cursor as it stands right after the request.
        FeedScreen(rest.substr(0, *requestEnd));
        if (answerCursorRequests_) {
            AnswerCursorRequest();
        }
        rest.remove_prefix(*requestEnd);
    }
    FeedScreen(rest);
    return true;
}

void PtySession::FeedScreen(std::string_view bytes)
{
    if (!watched_) {
        screen_->Feed(bytes);
        return;
    }
    // Cut before each escape sequence: the screen between two of them is a state a
    // person could have seen.
    while (!bytes.empty()) {
        // The search starts at 1 so that an escape at the front stays with its piece and each
        // round consumes something: "ab", ESC [ K, "cd" is fed as "ab", then the rest.
        const std::size_t escape = bytes.find('\x1b', 1);
        const std::size_t piece = escape == std::string_view::npos ? bytes.size() : escape;
        screen_->Feed(bytes.substr(0, piece));
        bytes.remove_prefix(piece);
        watchedShown_ = watchedShown_ || watched_();
    }
}

void PtySession::AnswerCursorRequest()
{
    // Row first, both from 1: row 2, column 8 gives ESC [ 2 ; 8 R. It queues behind keys still
    // pending and leaves with the next SendPendingInput.
    pendingInput_ +=
        "\x1b[" + std::to_string(screen_->CursorRow()) + ";" + std::to_string(screen_->CursorColumn()) + "R";
    ++cursorRequestsAnswered_;
}

void PtySession::SendPendingInput()
{
    if (pendingInput_.empty()) {
        return;
    }
    const long written = WriteAvailable(master_.Get(), pendingInput_);
    if (written < 0) {
        pendingInput_.clear();
        return;
    }
    // A partial write drops only the bytes taken; the rest keeps its order for the next attempt.
    pendingInput_.erase(0, static_cast<std::size_t>(written));
}

void PtySession::PumpUntilPipesEnd(Clock::time_point deadline)
{
    while ((outputPipe_.IsOpen() || errorPipe_.IsOpen()) && Clock::now() < deadline) {
        PumpOnce(std::chrono::milliseconds(MillisecondsUntil(deadline, 50ms)));
    }
}

bool PtySession::ScreenShows(std::string_view text) const
{
    for (int row = 1; row <= screen_->Rows(); ++row) {
        // Uses the untrimmed row so that a prompt ending in a blank, such as "Hours: ", is found.
        // Text spanning rows is matched below against trimmed rows.
        if (screen_->RowText(row).find(text) != std::string::npos) {
            return true;
        }
    }
    return ScreenText().find(text) != std::string::npos;
}

} // namespace testing_support
