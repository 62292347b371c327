// SPDX-License-Identifier: MIT
// The end-to-end harness: a program run on a pseudo-terminal as a person
// would use it, or with piped standard streams.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

#include "tests/support/cursor_request_scanner.h"
#include "tests/support/file_descriptor.h"
#include "tests/support/usual_terminal_type.h"

namespace testing_support {

using namespace std::chrono_literals;

class VirtualScreen;

// Where a program on a pseudo-terminal writes its standard output.
enum class StandardOutputTo {
    Pipe,
    Terminal,
    Nowhere,          // descriptor 1 closed
    PipeWithoutReader // a pipe whose reading end is closed before the program starts
};

// How a session starts, where the plain constructors do not say.
struct PtyOptions {
    int columns = 80;
    int rows = 25;
    StandardOutputTo output = StandardOutputTo::Pipe;
    std::vector<std::string> arguments;
    // TERM in the program's environment; nothing: no TERM at all.
    std::optional<std::string> terminalType = UsualTerminalType;
    // Keys typed before the program starts, so that the terminal's cooked modes take them.
    std::string typedAhead;
    // False: standard input is the terminal opened for reading only, and the program has
    // no controlling terminal (as under `setsid -w program < $(tty)`).
    bool controllingTerminal = true;
    // False: cursor position requests are left unanswered, for the test to answer.
    bool answerCursorRequests = true;
};

// A program started on a fresh pseudo-terminal of the given size, its screen read back
// through libvterm. The program's standard error, and unless asked otherwise its
// standard output, are pipes of their own.
// Output is taken only while a call pumps it (WaitForText, Settle, WaitForExit, and Type
// when the terminal is full); a cursor position request is answered then. Wait for a
// prompt before typing: keys typed earlier meet the terminal's cooked modes.
//
//   PtySession session(programPath);
//   ASSERT_TRUE(session.WaitForText("Hours: ")) << session.ScreenText();
//   session.Type("3\r");
//   EXPECT_EQ(session.WaitForExit(), 0);
//   EXPECT_EQ(session.Row(1), "Hours: 3");
class PtySession {
public:
    explicit PtySession(const std::string& program, int columns = 80, int rows = 25,
                        StandardOutputTo output = StandardOutputTo::Pipe);
    PtySession(const std::string& program, const std::vector<std::string>& arguments, int columns = 80, int rows = 25,
               StandardOutputTo output = StandardOutputTo::Pipe);
    PtySession(const std::string& program, const PtyOptions& options);
    ~PtySession();  // kills the child (SIGKILL) if still running, reaps it
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void Type(std::string_view bytes);  // written to the pty master, as keys typed
    // Pumps the program's terminal output into libvterm until `text` appears on the
    // screen (within one row, or across rows joined with '\n'); false on timeout. The
    // screen is looked at before each escape sequence of the output, so a text that
    // stood there only a moment counts even when later output has already replaced it.
    bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = 5s);
    // The same for any state that `shown` recognises, asked before each escape
    // sequence of the output and at least every 50 ms.
    bool WaitUntil(const std::function<bool()>& shown, std::chrono::milliseconds timeout = 5s);
    // Pumps output until none has arrived for `quiet`, or `limit` has passed.
    void Settle(std::chrono::milliseconds quiet = 100ms, std::chrono::milliseconds limit = 5s);

    std::string Row(int row) const;         // row from 1, UTF-8, trailing blanks removed
    std::vector<std::string> Rows() const;  // all rows, as Row gives them
    std::vector<std::string> Rows(int from, int to) const; // rows from..to
    std::string ScreenText() const;         // all rows joined with '\n' (for failure messages)
    // Rows that scrolled off the top, oldest first, as Row gives them.
    std::vector<std::string> ScrolledOffRows() const;
    int CursorColumn() const;  // from 1
    int CursorRow() const;     // from 1
    int BellCount() const;     // bells libvterm has seen
    int CursorRequestsAnswered() const { return cursorRequestsAnswered_; }

    // Bytes typed that the program has not read yet.
    int InputWaiting() const;
    // Fills the terminal's output buffer, as output that nobody reads does, so that the
    // program's next write waits for room; the filler shows once output is taken again.
    void FillOutput();
    void SendSignal(int signal);
    // Sends the signal and waits until the program has taken it, so that a second one
    // of the same kind is not merged into it.
    void DeliverSignal(int signal);
    // To the terminal's foreground process group, as the terminal's own keys send them.
    void SendSignalToForeground(int signal);
    // Resizes the terminal (the kernel tells the foreground with SIGWINCH) and its screen.
    void Resize(int columns, int rows);
    // Puts bytes on the screen as if something besides the program had written them
    // to the terminal, such as a shell before it started.
    void WriteToScreen(std::string_view bytes);
    // Pumps remaining output and waits for the child to end: its exit code, or
    // 128 + signal number if killed by a signal; -1 on timeout (the child keeps running).
    int WaitForExit(std::chrono::milliseconds timeout = 5s);
    // The same without taking any of its output meanwhile, as a terminal that nobody
    // reads; what it wrote is taken after its end.
    int WaitForExitUnread(std::chrono::milliseconds timeout = 5s);
    // Without taking any of its output: until the program sleeps in a system call,
    // as one whose output nobody takes does; false on timeout.
    bool WaitUntilAsleep(std::chrono::milliseconds timeout = 5s);
    // Whether the child has ended by now; it is then reaped, its output not yet pumped.
    bool HasExited();
    // After the child's end: whether a signal ended it, rather than an exit.
    bool EndedBySignal() const;

    // Every byte the program wrote to the terminal, escape sequences and all.
    const std::string& RawOutput() const { return rawOutput_; }
    std::string StandardOutput() const { return standardOutput_; }
    std::string StandardError() const { return standardError_; }
    termios ModesAtStart() const { return modesAtStart_; }  // as set up before the program started
    termios CurrentModes() const;  // now, from the slave the harness keeps open

private:
    using Clock = std::chrono::steady_clock;

    // Waits up to `wait` for output of any kind and takes all that is ready; true if some came.
    bool PumpOnce(std::chrono::milliseconds wait);
    bool TakeTerminalOutput();
    void AnswerCursorRequest();
    void SendPendingInput();
    void PumpUntilPipesEnd(Clock::time_point deadline);
    bool ScreenShows(std::string_view text) const;
    void FeedScreen(std::string_view bytes);

    FileDescriptor master_;
    FileDescriptor slave_;
    FileDescriptor outputPipe_;
    FileDescriptor errorPipe_;
    std::unique_ptr<VirtualScreen> screen_;
    CursorRequestScanner cursorRequests_;
    std::function<bool()> watched_;  // what WaitUntil looks for while it pumps
    bool watchedShown_ = false;
    bool answerCursorRequests_ = true;
    int cursorRequestsAnswered_ = 0;
    std::string pendingInput_;  // typed keys and answers the pty has not taken yet
    termios modesAtStart_{};
    pid_t pid_ = -1;
    std::optional<int> waitStatus_;
    std::string rawOutput_;
    std::string standardOutput_;
    std::string standardError_;
};

// The program run with standard input a pipe fed with `input` (then closed), in a
// session of its own without a controlling terminal.
struct StreamRun {
    std::string output;
    std::string error;
    int exitCode;  // as WaitForExit gives it; -1 on timeout (the child is killed)
};
StreamRun RunWithInput(const std::string& program, std::string_view input, std::chrono::milliseconds timeout = 10s);
// The same with `arguments` after the program's name.
StreamRun RunWithArguments(const std::string& program, const std::vector<std::string>& arguments,
                           std::string_view input, std::chrono::milliseconds timeout = 10s);

// Standard streams that are not the plain pipes of RunWithInput.
enum class StreamInput { Pipe, Closed };
enum class StreamOutput {
    Pipe,
    Closed,
    Full,              // /dev/full: every write fails with ENOSPC
    PipeWithoutReader  // a pipe whose reading end is closed before the program starts
};
struct StreamSetup {
    StreamInput input = StreamInput::Pipe;
    StreamOutput output = StreamOutput::Pipe;
};
StreamRun RunWithStreams(const std::string& program, std::string_view input, StreamSetup setup,
                         std::chrono::milliseconds timeout = 10s);
// The same with `arguments` after the program's name.
StreamRun RunWithStreams(const std::string& program, const std::vector<std::string>& arguments, std::string_view input,
                         StreamSetup setup, std::chrono::milliseconds timeout = 10s);

// The lines of a text split at '\n' (a final '\n' ends the last line, no empty line after it).
std::vector<std::string> Lines(const std::string& text);

} // namespace testing_support
