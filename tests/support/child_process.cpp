// fork and exec of a program under test, and its reaping.
#include "tests/support/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace testing_support {
namespace {

constexpr std::string_view TerminalType = "TERM=xterm-256color";

std::vector<std::string> ChildEnvironment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).substr(0, 5) != "TERM=") {
            entries.emplace_back(*entry);
        }
    }
    entries.emplace_back(TerminalType);
    return entries;
}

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
    while (!text.empty()) {
        const ssize_t count = ::write(STDERR_FILENO, text.data(), text.size());
        if (count <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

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
    sigset_t nothing;
    sigemptyset(&nothing);
    sigprocmask(SIG_SETMASK, &nothing, nullptr);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        if (signalNumber != SIGKILL && signalNumber != SIGSTOP) {
            signal(signalNumber, SIG_DFL);
        }
    }
    ::setsid();
    if (streams.inputIsControllingTerminal) {
        ::ioctl(streams.input, TIOCSCTTY, 0);
    }
    PutOnto(streams.input, STDIN_FILENO);
    PutOnto(streams.output, STDOUT_FILENO);
    PutOnto(streams.error, STDERR_FILENO);
    ::execve(arguments[0], arguments, environment);
    // strerrordesc_np, unlike strerror, reads no locale and allocates nothing.
    const char* reason = ::strerrordesc_np(errno);
    WriteToStandardError("cannot start ");
    WriteToStandardError(arguments[0]);
    WriteToStandardError(": ");
    WriteToStandardError(reason != nullptr ? reason : "unknown error");
    WriteToStandardError("\n");
    ::_exit(127);
}

} // namespace

pid_t SpawnChild(const std::string& program, const ChildStreams& streams, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = ChildEnvironment();
    std::vector<char*> argumentPointers = PointersTo(argumentTexts);
    std::vector<char*> environment = PointersTo(environmentTexts);
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (pid == 0) {
        BecomeProgram(streams, argumentPointers.data(), environment.data());
    }
    return pid;
}

int ExitCodeFromWaitStatus(int waitStatus)
{
    if (WIFSIGNALED(waitStatus)) {
        return 128 + WTERMSIG(waitStatus);
    }
    return WEXITSTATUS(waitStatus);
}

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
