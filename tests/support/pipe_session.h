// SPDX-License-Identifier: MIT
// A program run with its standard input a pipe that the test feeds as it goes,
// so that a signal can meet the program at a known place.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "tests/support/file_descriptor.h"
#include "tests/support/usual_terminal_type.h"

namespace testing_support {

using namespace std::chrono_literals;

// Whether the program's standard output is read while it runs, or only after its end,
// as a pipe to a reader that never reads (`program | sleep 30`).
enum class OutputReading { WhileItRuns, AfterTheEnd };

// The program in a session of its own without a controlling terminal, its standard
// output and error pipes of their own.
//
//   PipeSession session(programPath);
//   session.Type("3\n");
//   ASSERT_TRUE(session.WaitUntilTaken());
//   session.SendSignal(SIGHUP);
//   session.Type("20\n");
//   session.CloseInput();
//   EXPECT_EQ(session.WaitForExit(), 0);
class PipeSession {
public:
    // TERM as PtySession sets it, unless `terminalType` says otherwise (nothing: no TERM).
    explicit PipeSession(const std::string& program, OutputReading reading = OutputReading::WhileItRuns,
                         const std::optional<std::string>& terminalType = UsualTerminalType);
    ~PipeSession(); // kills the child (SIGKILL) if still running, reaps it
    PipeSession(const PipeSession&) = delete;
    PipeSession& operator=(const PipeSession&) = delete;

    // Into the input pipe, as far as the program takes it while the session waits.
    void Type(std::string_view bytes);
    // Until the program has read all that was typed; false on timeout.
    bool WaitUntilTaken(std::chrono::milliseconds timeout = 5s);
    void CloseInput();
    // Until the program sleeps in a system call, as one whose output nobody takes does;
    // false on timeout.
    bool WaitUntilAsleep(std::chrono::milliseconds timeout = 5s);
    // Without reading it: until the output pipe is full, so that the program's next
    // write waits for room, and the program sleeps; false on timeout.
    bool WaitUntilOutputIsFull(std::chrono::milliseconds timeout = 5s);
    // Fills the output pipe, as output that nobody reads does, so that the program's
    // next write waits for room; the filler comes first in Output().
    void FillOutput();
    void SendSignal(int signal);
    // Sends the signal and waits until the program has taken it, so that a second one
    // of the same kind is not merged into it.
    void DeliverSignal(int signal);

    // Waits for the end and takes what the program wrote: its exit code, or 128 + the
    // signal's number; -1 on timeout (the child keeps running).
    int WaitForExit(std::chrono::milliseconds timeout = 5s);
    bool EndedBySignal() const;
    const std::string& Output() const { return output_; }
    const std::string& Error() const { return error_; }

private:
    // Waits up to `wait` for the pipes and moves what is ready.
    void Exchange(std::chrono::milliseconds wait);
    bool HasExited();

    OutputReading reading_;
    pid_t pid_ = -1;
    FileDescriptor input_;
    FileDescriptor outputPipe_;
    FileDescriptor errorPipe_;
    std::string pendingInput_;
    std::string output_;
    std::string error_;
    std::optional<int> waitStatus_;
};

}  // namespace testing_support
