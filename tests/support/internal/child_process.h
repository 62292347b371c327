// SPDX-License-Identifier: MIT
// Starting a program under test as a child process and collecting its end.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/support/usual_terminal_type.h"

namespace testing_support {

using namespace std::chrono_literals;

// A program that ended may leave its pipes to a process it started; wait this long for them.
inline constexpr std::chrono::milliseconds PipeGraceAfterExit = 250ms;

// Where the child's standard streams come from; each is dup'ed onto 0, 1 and 2,
// and a negative one leaves that descriptor closed.
struct ChildStreams {
    int input;
    int output;
    int error;
    bool inputIsControllingTerminal;
};

// Starts `program` (a path, no shell) with `arguments` after its name, in a session
// of its own, with TERM set to `terminalType` (nothing: no TERM at all). A program
// that cannot be started exits with 127.
pid_t SpawnChild(const std::string& program, const ChildStreams& streams,
                 const std::vector<std::string>& arguments = {},
                 const std::optional<std::string>& terminalType = UsualTerminalType);

// Whether the process sleeps in a system call now (state S), as a program
// whose output nobody takes, or that waits for input, does.
bool IsAsleep(pid_t pid);

// Sends the signal and waits until the process has taken it (it is no longer
// pending), so that a second one of the same kind is not merged into it.
void DeliverSignal(pid_t pid, int signal);

// The exit code, or 128 + the signal number for a child killed by a signal.
int ExitCodeFromWaitStatus(int waitStatus);

// The wait status if the child has ended (and is now reaped), without waiting.
std::optional<int> TryReap(pid_t pid);

// Kills the child's whole process group and reaps the child.
void KillAndReap(pid_t pid);

} // namespace testing_support
