#include "signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "device.h"

namespace console {
namespace {

volatile std::sig_atomic_t BreakPending = 0;
SignalEnds Ends{};
int WakePipe[2] = {-1, -1};
constexpr int HandledSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

void OnBreak(int)
{
    if (BreakPending) {
        Ends.secondBreak();
        return;
    }
    BreakPending = 1;
    const int savedErrno = errno;
    const char wake = 1;
    [[maybe_unused]] const ssize_t ignored = write(WakePipe[1], &wake, 1);
    errno = savedErrno;
}

void OnTermination(int signal) { Ends.terminated(signal); }

void Handle(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int other : HandledSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = 0; // no SA_RESTART: a wait for input returns at once
    sigaction(signal, &action, nullptr);
}

void DrainWakePipe()
{
    char buffer[64];
    while (read(WakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

} // namespace

void InstallSignalHandlers(SignalEnds ends)
{
    Ends = ends;
    BreakPending = 0;
    if (WakePipe[0] < 0 && pipe2(WakePipe, O_CLOEXEC | O_NONBLOCK) != 0) WakePipe[0] = WakePipe[1] = -1;
    DrainWakePipe();
    Handle(SIGINT, OnBreak);
    Handle(SIGQUIT, OnBreak);
    Handle(SIGTERM, OnTermination);
    Handle(SIGHUP, OnTermination);
    std::signal(SIGPIPE, SIG_IGN); // a closed standard output only loses the transcript
}

void RemoveSignalHandlers()
{
    for (int signal : HandledSignals) std::signal(signal, SIG_DFL);
}

bool BreakIsPending() { return BreakPending != 0; }

bool TakeBreakPending()
{
    if (!BreakPending) return false;
    BreakPending = 0;
    DrainWakePipe();
    return true;
}

WaitResult WaitForInput(int fd, int timeoutMilliseconds)
{
    for (;;) {
        if (BreakPending) return WaitResult::Woken;
        pollfd fds[2] = {{fd, POLLIN, 0}, {WakePipe[0], POLLIN, 0}};
        const int ready = poll(fds, WakePipe[0] < 0 ? 1 : 2, timeoutMilliseconds);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return WaitResult::Readable; // let the read report the failure
        }
        if (ready == 0) return WaitResult::TimedOut;
        if (fds[1].revents != 0 && BreakPending) return WaitResult::Woken;
        if (fds[0].revents != 0) return WaitResult::Readable;
        DrainWakePipe();
    }
}

} // namespace console
