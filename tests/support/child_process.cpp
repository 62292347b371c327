// SPDX-License-Identifier: MIT
// fork and exec of a program under test, and its reaping.
#include "tests/support/internal/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {
namespace {

// Starts a program in a child process and follows it to its end. SpawnChild prepares arguments and
// environment before the fork, and BecomeProgram then resets signals, opens a new session, places
// the streams and executes the program. The parent keeps only the pid: TryReap polls it,
// KillAndReap ends it and waits, and ExitCodeFromWaitStatus decodes the status. Once a child is
// reaped its pid may belong to another process, so it must not be signalled or reaped again.
// IsAsleep and DeliverSignal read the child's state from /proc.
std::vector<std::string> ChildEnvironment(const std::optional<std::string>& terminalType)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The inherited TERM is always left out, so without a terminal type the child has none,
        // and with one there is no second entry.
        if (std::string_view(*entry).substr(0, 5) != "TERM=") {
            entries.emplace_back(*entry);
        }
    }
    if (terminalType) {
        entries.push_back("TERM=" + *terminalType);
    }
    return entries;
}

// The pointers lead into the strings, so `texts` must stay alive and unchanged until execve. The
// null at the end is how execve finds the end of the list.
std::vector<char*> PointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

void WriteToStandardError(std::string_view text)
{
    // write may take only part of the text, so the rest is tried again; on an error there is
    // nowhere left to report it.
    while (!text.empty()) {
        const ssize_t count = ::write(STDERR_FILENO, text.data(), text.size());
        if (count <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

// A negative `from` means that the program starts with that stream closed.
void PutOnto(int from, int onto)
{
    if (from < 0) {
        ::close(onto);
    } else {
        ::dup2(from, onto);
    }
}

// Only async-signal-safe calls from here on: the parent may have other threads.
[[noreturn]] void BecomeProgram(const ChildStreams& streams, char* const* arguments, char* const* environment)
{
    // Blocked and ignored signals stay so across execve, so the program would otherwise inherit
    // the test runner's settings.
    sigset_t nothing;
    sigemptyset(&nothing);
    sigprocmask(SIG_SETMASK, &nothing, nullptr);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        // The system refuses to change the handling of these two.
        if (signalNumber != SIGKILL && signalNumber != SIGSTOP) {
            signal(signalNumber, SIG_DFL);
        }
    }
    ::setsid();
    // Only a session leader without a terminal can take one, so this has to follow setsid.
    if (streams.inputIsControllingTerminal) {
        ::ioctl(streams.input, TIOCSCTTY, 0);
    }
    PutOnto(streams.input, STDIN_FILENO);
    PutOnto(streams.output, STDOUT_FILENO);
    PutOnto(streams.error, STDERR_FILENO);
    ::execve(arguments[0], arguments, environment);
    // strerrordesc_np, unlike strerror, reads no locale and allocates nothing.
    const char* reason = ::strerrordesc_np(errno);
    // Reached only when execve failed. The message goes out in pieces because joining them would
    // allocate memory.
    WriteToStandardError("cannot start ");
    WriteToStandardError(arguments[0]);
    WriteToStandardError(": ");
    WriteToStandardError(reason != nullptr ? reason : "unknown error");
    WriteToStandardError("\n");
    ::_exit(127);
}

} // namespace

pid_t SpawnChild(const std::string& program, const ChildStreams& streams, const std::vector<std::string>& arguments,
                 const std::optional<std::string>& terminalType)
{
    // By convention the first argument is the program itself. All strings are built before the
    // fork: in the child, an allocation could wait forever for a lock that another thread held at
    // that moment.
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = ChildEnvironment(terminalType);
    std::vector<char*> argumentPointers = PointersTo(argumentTexts);
    std::vector<char*> environment = PointersTo(environmentTexts);
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    // BecomeProgram does not return, so only the parent gets past this point.
    if (pid == 0) {
        BecomeProgram(streams, argumentPointers.data(), environment.data());
    }
    return pid;
}

// Expects the status of a child that has ended. Killed by SIGKILL (9) gives 137, exit code 2 gives
// 2; a program that itself exits with 137 looks the same as a killed one.
int ExitCodeFromWaitStatus(int waitStatus)
{
    if (WIFSIGNALED(waitStatus)) {
        return 128 + WTERMSIG(waitStatus);
    }
    return WEXITSTATUS(waitStatus);
}

// Returns the raw wait status, which ExitCodeFromWaitStatus turns into a code. Nothing means that
// the child still runs, or that waitpid failed, as it does for a child already reaped.
std::optional<int> TryReap(pid_t pid)
{
    int status = 0;
    pid_t result = 0;
    do {
        result = ::waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == pid) {
        return status;
    }
    return std::nullopt;
}

// 'S' is a sleep that a signal can interrupt, such as waiting for input. For "12 (a b) S 1" the
// last ')' is at 7 and the state at 9. If the process is gone the line is empty and the answer is
// false.
bool IsAsleep(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the command's name, which ends with the last ')'.
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && line.size() > nameEnd + 2 && line[nameEnd + 2] == 'S';
}

namespace {

// Whether the signal waits for the process, to it alone or to its whole
// process, as /proc/pid/status shows (SigPnd, ShdPnd: masks in hexadecimal).
bool IsPending(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // Signal n is bit n - 1 of the mask: SIGTERM (15) is 0x4000.
    const unsigned long long bit = 1ULL << (signal - 1);
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) {
            // Both labels are 7 characters long, and stoull skips the tab after them.
            if ((std::stoull(line.substr(7), nullptr, 16) & bit) != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Returns once the signal no longer waits, which does not mean that a handler has finished. A
// signal that the process blocks stays pending, so the wait gives up after five seconds without
// reporting it.
void DeliverSignal(pid_t pid, int signal)
{
    ::kill(pid, signal);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (IsPending(pid, signal) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
}

// Right after the fork the child may not have its own group yet, so the pid is also killed by
// itself. The wait blocks until the child is gone and starts again if a signal interrupts it.
void KillAndReap(pid_t pid)
{
    // The child leads its own process group, so this also ends what it started.
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace testing_support
