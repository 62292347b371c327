// The signal handlers of a console run and the work they leave to the main flow (see signals.h).
#include "console/signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "console/console_state.h"
#include "console/standard_streams.h"

namespace console {
namespace {

constexpr int BreakSignals[] = {SIGINT, SIGQUIT};
constexpr int TerminationSignals[] = {SIGTERM, SIGHUP};
constexpr int TerminalSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

HandlerShared& Shared() { return Console().handlers; }

// A handler gives the interrupted code its errno back.
class ErrnoKept {
public:
    ErrnoKept() : saved_(errno) {}
    ~ErrnoKept() { errno = saved_; }
    ErrnoKept(const ErrnoKept&) = delete;
    ErrnoKept& operator=(const ErrnoKept&) = delete;

private:
    int saved_;
};

bool MainFlowIsOutside()
{
    const bool outside = Shared().operationDepth.load(std::memory_order_relaxed) == 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return outside;
}

bool HasLeftWork()
{
    const HandlerShared& shared = Shared();
    return shared.terminationSignal.load() != 0 || shared.breaks.load() >= 2 || shared.redrawWanted.load();
}

// What a wait for input must wake for: also a first break.
bool HasWorkForTheWait() { return HasLeftWork() || Shared().breaks.load() != 0; }

void Wake()
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(Shared().wakeWrite, &byte, 1);
}

void DrainWakePipe()
{
    char buffer[64];
    while (read(Shared().wakeRead, buffer, sizeof buffer) > 0) {
    }
}

void OnBreak(int)
{
    const ErrnoKept kept;
    HandlerShared& shared = Shared();
    if (shared.breaks.load() == 0) {
        shared.breaks.store(1);
        Wake();
        return;
    }
    shared.breaks.store(2);
    if (MainFlowIsOutside()) shared.actions.endWithBreak();
    Wake();
}

void OnTermination(int signal)
{
    const ErrnoKept kept;
    if (MainFlowIsOutside()) Shared().actions.endByTermination(signal);
    Shared().terminationSignal.store(signal);
    Wake();
}

void RestoreFoundModes()
{
    const HandlerShared& shared = Shared();
    if (shared.terminalWatched.load(std::memory_order_acquire))
        tcsetattr(shared.terminalFd, TCSANOW, &shared.modesFound);
}

bool InForeground()
{
    const HandlerShared& shared = Shared();
    return shared.terminalWatched.load(std::memory_order_acquire) && tcgetpgrp(shared.terminalFd) == getpgrp();
}

void RequestRedraw()
{
    if (MainFlowIsOutside()) {
        Shared().actions.redraw();
        return;
    }
    Shared().redrawWanted.store(true);
    Wake();
}

// In the background the terminal belongs to another job; the next SIGCONT
// brings this one back to the foreground.
void Resume()
{
    if (!InForeground()) return;
    tcsetattr(Shared().terminalFd, TCSANOW, &Shared().rawModes);
    RequestRedraw();
}

void Handle(int signal, void (*handler)(int), int flags, int unmasked = 0)
{
    struct sigaction action {};
    action.sa_handler = handler;
    // No handler of the layer runs inside another one.
    sigemptyset(&action.sa_mask);
    for (const auto* group : {&BreakSignals, &TerminationSignals})
        for (int other : *group) sigaddset(&action.sa_mask, other);
    for (int other : TerminalSignals)
        if (other != unmasked) sigaddset(&action.sa_mask, other);
    action.sa_flags = flags; // no SA_RESTART: a wait for input returns at once
    sigaction(signal, &action, nullptr);
}

void SetDefaultAction(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void SetMaskOf(int signal, int how)
{
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(how, &only, nullptr);
}

void OnContinue(int)
{
    const ErrnoKept kept;
    Shared().continues.fetch_add(1);
    Resume();
}

void OnStop(int)
{
    const ErrnoKept kept;
    const int continuesBefore = Shared().continues.load();
    RestoreFoundModes();
    SetDefaultAction(SIGTSTP);
    SetMaskOf(SIGTSTP, SIG_UNBLOCK);
    raise(SIGTSTP); // stopped here; SIGCONT's handler runs on the way back
    SetMaskOf(SIGTSTP, SIG_BLOCK);
    Handle(SIGTSTP, OnStop, 0, SIGCONT);
    // The kernel drops a stop that no job control could undo (an orphaned
    // process group); then no SIGCONT came and the run just goes on.
    if (Shared().continues.load() == continuesBefore) Resume();
}

void OnResize(int)
{
    const ErrnoKept kept;
    if (InForeground()) RequestRedraw();
}

void OnFatal(int signal)
{
    RestoreFoundModes();
    EndBySignal(signal);
}

// Unless the process has one of its own already.
void UseAlternateStack()
{
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
    stack_t own{};
    own.ss_sp = Shared().alternateStack;
    own.ss_size = sizeof Shared().alternateStack;
    sigaltstack(&own, nullptr);
}

} // namespace

void InstallSignalHandlers(SignalActions actions)
{
    HandlerShared& shared = Shared();
    shared.actions = actions;
    shared.breaks.store(0);
    shared.terminationSignal.store(0);
    shared.redrawWanted.store(false);
    if (shared.wakeRead < 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            shared.wakeRead = KeepAboveStandardStreams(ends[0]);
            shared.wakeWrite = KeepAboveStandardStreams(ends[1]);
        }
    }
    DrainWakePipe();
    for (int signal : BreakSignals) Handle(signal, OnBreak, 0);
    for (int signal : TerminationSignals) Handle(signal, OnTermination, 0);
    std::signal(SIGPIPE, SIG_IGN);
}

void WatchTerminal(int fd, const termios& modesFound, const termios& rawModes)
{
    HandlerShared& shared = Shared();
    shared.terminalFd = fd;
    shared.modesFound = modesFound;
    shared.rawModes = rawModes;
    shared.terminalWatched.store(true, std::memory_order_release);
    UseAlternateStack();
    Handle(SIGTSTP, OnStop, 0, SIGCONT);
    Handle(SIGCONT, OnContinue, 0);
    Handle(SIGWINCH, OnResize, 0);
    for (int signal : FatalSignals) Handle(signal, OnFatal, SA_ONSTACK);
}

void RemoveSignalHandlers()
{
    for (const auto* group : {&BreakSignals, &TerminationSignals})
        for (int signal : *group) SetDefaultAction(signal);
    for (int signal : TerminalSignals) SetDefaultAction(signal);
    for (int signal : FatalSignals) SetDefaultAction(signal);
    Shared().terminalWatched.store(false);
}

void EnterOperation()
{
    Shared().operationDepth.fetch_add(1, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void LeaveOperation()
{
    HandlerShared& shared = Shared();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (shared.operationDepth.load(std::memory_order_relaxed) > 1) {
        shared.operationDepth.fetch_sub(1, std::memory_order_relaxed);
        return;
    }
    for (;;) {
        DoLeftWork();
        std::atomic_signal_fence(std::memory_order_seq_cst);
        shared.operationDepth.store(0, std::memory_order_relaxed);
        // A handler from here on acts itself; one that came just before left work.
        if (!HasLeftWork()) return;
        shared.operationDepth.store(1, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
}

void DoLeftWork()
{
    HandlerShared& shared = Shared();
    if (const int signal = shared.terminationSignal.exchange(0); signal != 0) shared.actions.endByTermination(signal);
    if (shared.breaks.load() >= 2) shared.actions.endWithBreak();
    if (shared.redrawWanted.exchange(false)) shared.actions.redraw();
}

bool TakeBreakPending()
{
    if (Shared().breaks.exchange(0) == 0) return false;
    DrainWakePipe();
    return true;
}

WaitResult WaitForInput(int fd, int timeoutMilliseconds)
{
    const int wakeRead = Shared().wakeRead;
    for (;;) {
        if (HasWorkForTheWait()) return WaitResult::Woken;
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
        const int ready = poll(fds, wakeRead < 0 ? 1 : 2, timeoutMilliseconds);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return WaitResult::Readable; // let the read report the failure
        }
        if (HasWorkForTheWait()) return WaitResult::Woken;
        if (ready == 0) return WaitResult::TimedOut;
        if (fds[0].revents != 0) return WaitResult::Readable;
        DrainWakePipe();
    }
}

void EndBySignal(int signal)
{
    SetDefaultAction(signal);
    SetMaskOf(signal, SIG_UNBLOCK);
    raise(signal);
    _exit(128 + signal); // not reached: the default action of each of ours ends the process
}

} // namespace console
