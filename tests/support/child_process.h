#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace testing_support {

// Where the child's standard streams come from; each is dup'ed onto 0, 1 and 2.
struct ChildStreams {
    int input;
    int output;
    int error;
    bool inputIsControllingTerminal;
};

// Starts `program` (a path, no shell) with `arguments` after its name, in a session
// of its own, with TERM=xterm-256color. A program that cannot be started exits with 127.
pid_t SpawnChild(const std::string& program, const ChildStreams& streams,
                 const std::vector<std::string>& arguments = {});

// The exit code, or 128 + the signal number for a child killed by a signal.
int ExitCodeFromWaitStatus(int waitStatus);

// The exit code if the child has ended (and is now reaped), without waiting.
std::optional<int> TryReap(pid_t pid);

// Kills the child's whole process group and reaps the child.
void KillAndReap(pid_t pid);

}  // namespace testing_support
