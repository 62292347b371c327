// SPDX-License-Identifier: MIT
// The signal handlers of a console run and the work they leave to the main flow (see signals.h).
#include "console/internal/signals.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include "console/internal/console_state.h"
#include "console/internal/standard_streams.h"

namespace console {
namespace {

constexpr int BreakSignals[] = {SIGINT, SIGQUIT};
// Every signal whose default action ends the process without a fault,
// besides SIGPIPE (ignored) and SIGKILL; the real-time signals come on top.
// MIPS has no SIGSTKFLT.
constexpr int TerminationSignals[] = {SIGTERM,  SIGHUP,  SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                      SIGPROF,  SIGXCPU, SIGXFSZ, SIGPWR,  SIGIO,
#ifdef SIGSTKFLT
                                      SIGSTKFLT
#endif
};
constexpr int TerminalSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// A fault this far below the lowest address of the stack, or this little
// above it, is taken for the stack running out: the kernel keeps a gap of
// at least this size below the stack, and a frame may reach past its first
// page.
constexpr std::uintptr_t StackGapBytes = std::uintptr_t{1024} * 1024;
constexpr std::uintptr_t StackEdgeBytes = std::uintptr_t{64} * 1024;

// How long the output of an end that a signal brought waits for room.
constexpr int EndingOutputWaitMilliseconds = 250;

HandlerShared& Shared() { return Console().handlers; }

template <class Action>
void ForEachTerminationSignal(Action action)
{
    for (int signal : TerminationSignals) action(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) action(signal);
}

template <class Action>
void ForEachHandledSignal(Action action)
{
    for (int signal : BreakSignals) action(signal);
    ForEachTerminationSignal(action);
    for (int signal : TerminalSignals) action(signal);
    for (int signal : FatalSignals) action(signal);
}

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

bool EndIsPending()
{
    const HandlerShared& shared = Shared();
    return shared.terminationSignal.load() != 0 || shared.breaks.load() >= 2;
}

bool HasLeftWork()
{
    const HandlerShared& shared = Shared();
    return EndIsPending() || shared.redrawWanted.load() || shared.resizeSeen.load();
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

sigset_t OnlySignal(int signal)
{
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    return only;
}

// Terminal modes set while SIGTTOU is held back, so that a change that
// races with the job's move to the background does not stop the program.
void SetModes(int fd, const termios& modes)
{
    const sigset_t ttou = OnlySignal(SIGTTOU);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    tcsetattr(fd, TCSANOW, &modes);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void RestoreFoundModes()
{
    WatchedTerminal& terminal = Shared().terminal;
    if (!TerminalIsOurs()) return;
    SetModes(terminal.inputFd, terminal.modesFound);
    terminal.rawModesSet.store(false);
}

// So that what follows on the terminal (the shell's word on the signal, its
// prompt) starts a line of its own.
void EndTerminalLine()
{
    const WatchedTerminal& terminal = Shared().terminal;
    if (TerminalIsOurs() && !terminal.cursorAtLineStart.load()) WriteAll(terminal.outputFd, "\r\n", 2);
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

// Work for the main flow, done by the handler where the main flow is outside.
void Request(std::atomic<bool>& wanted, void (*action)())
{
    if (MainFlowIsOutside()) {
        action();
        return;
    }
    wanted.store(true);
    Wake();
}

// The raw modes set again where they are not, and the screen drawn again
// where another job may have written over it meanwhile; for a terminal that
// is ours.
void TakeTerminalAgain()
{
    WatchedTerminal& terminal = Shared().terminal;
    if (!terminal.rawModesSet.exchange(true)) SetModes(terminal.inputFd, terminal.rawModes);
    if (terminal.screenLost.exchange(false)) Request(Shared().redrawWanted, Shared().actions.redraw);
}

// In the background the terminal belongs to another job: the program takes
// it again once its job is back in the foreground, at the next use of the
// terminal (HoldUntilForeground) if no SIGCONT tells it before.
void Resume()
{
    if (TerminalIsOurs()) TakeTerminalAgain();
}

void OnStop(int);
void OnContinue(int);
void OnResize(int);
void OnFatal(int);
void OnSegmentationFault(int signal, siginfo_t* info, void*);

bool IsOurs(const struct sigaction& action)
{
    if ((action.sa_flags & SA_SIGINFO) != 0) return action.sa_sigaction == OnSegmentationFault;
    const auto handler = action.sa_handler;
    return handler == OnBreak || handler == OnTermination || handler == OnStop || handler == OnContinue ||
           handler == OnResize || handler == OnFatal;
}

bool IsIgnored(int signal)
{
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) != 0 ||
           ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN);
}

// No handler of the layer runs inside another one, and none is stopped by SIGTTOU.
sigset_t HandlerMask(int unmasked)
{
    sigset_t mask;
    sigemptyset(&mask);
    for (int signal : BreakSignals) sigaddset(&mask, signal);
    ForEachTerminationSignal([&mask](int signal) { sigaddset(&mask, signal); });
    for (int signal : TerminalSignals)
        if (signal != unmasked) sigaddset(&mask, signal);
    sigaddset(&mask, SIGTTOU);
    return mask;
}

void Handle(int signal, void (*handler)(int), int flags, int unmasked = 0)
{
    if (IsIgnored(signal)) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = HandlerMask(unmasked);
    action.sa_flags = flags; // no SA_RESTART: a wait returns at once
    sigaction(signal, &action, nullptr);
}

void HandleWithInfo(int signal, void (*handler)(int, siginfo_t*, void*), int flags)
{
    if (IsIgnored(signal)) return;
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_mask = HandlerMask(0);
    action.sa_flags = flags | SA_SIGINFO;
    sigaction(signal, &action, nullptr);
}

void SetDefaultAction(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void GiveBackIfOurs(int signal)
{
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && IsOurs(current)) SetDefaultAction(signal);
}

// Ignored, so that a write to a pipe without reader fails and the layer
// restores the terminal before it ends by the signal itself.
void IgnoreBrokenPipes()
{
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_DFL) {
        Shared().brokenPipeEnds = true;
        std::signal(SIGPIPE, SIG_IGN);
    }
}

void SetMaskOf(int signal, int how)
{
    const sigset_t only = OnlySignal(signal);
    sigprocmask(how, &only, nullptr);
}

void OnContinue(int)
{
    const ErrnoKept kept;
    HandlerShared& shared = Shared();
    shared.continues.fetch_add(1);
    // Whatever stopped the program, another job may have had the terminal
    // meanwhile, and changed its modes and its screen.
    shared.terminal.rawModesSet.store(false);
    shared.terminal.screenLost.store(true);
    // A stop of the program's own takes the terminal again itself, once
    // the terminations are handled again.
    if (!shared.stopping.load()) Resume();
}

// Stops the program by `signal`, sent to it alone or to its whole process
// group, as the kernel sends the stops of a job. Meanwhile each termination
// that is handled takes its default action: a stopped process takes no
// signal, but one sent meanwhile then ends the program as soon as it is
// continued, before any of its code runs again and with the terminal as
// it was given back for the stop. Returns whether a SIGCONT came: the kernel
// drops a stop that no job control could undo (an orphaned process group).
bool StopBy(int signal, bool wholeGroup)
{
    HandlerShared& shared = Shared();
    const int continuesBefore = shared.continues.load();
    shared.stopping.store(true);
    sigset_t handledTerminations;
    sigemptyset(&handledTerminations);
    ForEachTerminationSignal([&handledTerminations](int termination) {
        struct sigaction current {};
        if (sigaction(termination, nullptr, &current) != 0 || !IsOurs(current)) return;
        SetDefaultAction(termination);
        sigaddset(&handledTerminations, termination);
    });
    struct sigaction stopAction {};
    sigaction(signal, nullptr, &stopAction);
    SetDefaultAction(signal);
    sigset_t unblocked = handledTerminations;
    sigaddset(&unblocked, signal);
    sigset_t previous;
    sigprocmask(SIG_UNBLOCK, &unblocked, &previous);
    if (wholeGroup)
        kill(0, signal);
    else
        raise(signal); // stopped here; SIGCONT's handler runs on the way back
    sigprocmask(SIG_BLOCK, &unblocked, nullptr);
    sigaction(signal, &stopAction, nullptr);
    ForEachTerminationSignal([&handledTerminations](int termination) {
        if (sigismember(&handledTerminations, termination) == 1) Handle(termination, OnTermination, 0);
    });
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    shared.stopping.store(false);
    return shared.continues.load() != continuesBefore;
}

void OnStop(int)
{
    const ErrnoKept kept;
    RestoreFoundModes();
    Shared().terminal.screenLost.store(true);
    StopBy(SIGTSTP, false);
    // After a dropped stop the run just goes on.
    Resume();
}

void OnResize(int)
{
    const ErrnoKept kept;
    if (!TerminalIsOurs()) return;
    // The job may have been brought to the foreground without a SIGCONT.
    TakeTerminalAgain();
    Request(Shared().resizeSeen, Shared().actions.resized);
}

void OnFatal(int signal)
{
    BeginEndBySignal();
    EndTerminalLine();
    RestoreFoundModes();
    EndBySignal(signal);
}

bool IsStackOverflow(const void* faultAddress)
{
    const auto address = reinterpret_cast<std::uintptr_t>(faultAddress);
    const std::uintptr_t lowest = Shared().stackLowest;
    return lowest != 0 && address < lowest + StackEdgeBytes && address + StackGapBytes >= lowest;
}

void OnSegmentationFault(int signal, siginfo_t* info, void*)
{
    // Only a fault the kernel found tells an address; a SIGSEGV sent by kill does not.
    if (info->si_code > 0 && IsStackOverflow(info->si_addr)) Shared().actions.endWithStackOverflow();
    OnFatal(signal);
}

// The lowest address that the main thread's stack may grow to.
std::uintptr_t LowestStackAddress()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* lowest = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0;
    pthread_attr_destroy(&attributes);
    return known ? reinterpret_cast<std::uintptr_t>(lowest) : 0;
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

// Ready, or failed in a way that the write then reports.
bool HasRoomNow(int fd)
{
    pollfd one{fd, POLLOUT, 0};
    return poll(&one, 1, 0) != 0;
}

} // namespace

void InstallSignalHandlers(SignalActions actions)
{
    HandlerShared& shared = Shared();
    shared.actions = actions;
    shared.breaks.store(0);
    shared.terminationSignal.store(0);
    shared.redrawWanted.store(false);
    shared.resizeSeen.store(false);
    shared.endingBySignal.store(false);
    if (shared.wakeRead < 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            shared.wakeRead = KeepAboveStandardStreams(ends[0]);
            shared.wakeWrite = KeepAboveStandardStreams(ends[1]);
        }
    }
    DrainWakePipe();
    if (shared.stackLowest == 0) shared.stackLowest = LowestStackAddress();
    // On a stack of its own, as the program's stack may have run out.
    UseAlternateStack();
    HandleWithInfo(SIGSEGV, OnSegmentationFault, SA_ONSTACK);
    for (int signal : BreakSignals) Handle(signal, OnBreak, 0);
    ForEachTerminationSignal([](int signal) { Handle(signal, OnTermination, 0); });
    IgnoreBrokenPipes();
}

void TakeTerminal(int inputFd, int outputFd, const termios& modesFound, const termios& rawModes)
{
    WatchedTerminal& terminal = Shared().terminal;
    terminal.inputFd = inputFd;
    terminal.outputFd = outputFd;
    terminal.modesFound = modesFound;
    terminal.rawModes = rawModes;
    terminal.cursorAtLineStart.store(true);
    terminal.rawModesSet.store(false);
    terminal.screenLost.store(false);
    terminal.watched.store(true, std::memory_order_release);
    Handle(SIGTSTP, OnStop, 0, SIGCONT);
    Handle(SIGCONT, OnContinue, 0);
    Handle(SIGWINCH, OnResize, 0);
    for (int signal : FatalSignals)
        if (signal != SIGSEGV) Handle(signal, OnFatal, SA_ONSTACK);
    HoldUntilForeground(SIGTTOU);
    // Nothing is drawn yet: a stop before the start loses nothing.
    terminal.screenLost.store(false);
    Shared().redrawWanted.store(false);
}

bool TerminalIsOurs()
{
    const WatchedTerminal& terminal = Shared().terminal;
    if (!terminal.watched.load(std::memory_order_acquire)) return false;
    const pid_t foreground = tcgetpgrp(terminal.inputFd);
    // A terminal that is not the controlling one has no jobs to share it with.
    return foreground == getpgrp() || (foreground < 0 && errno == ENOTTY);
}

bool HoldUntilForeground(int stopSignal)
{
    HandlerShared& shared = Shared();
    for (;;) {
        if (!shared.terminal.watched.load(std::memory_order_acquire)) return true;
        if (TerminalIsOurs()) {
            TakeTerminalAgain();
            return true;
        }
        // An end in the background leaves the terminal to the job that has it.
        if (shared.endingBySignal.load() || IsIgnored(stopSignal) || !StopBy(stopSignal, true)) {
            shared.terminal.screenLost.store(true);
            return false;
        }
    }
}

void GiveTerminalBack()
{
    RestoreFoundModes();
    Shared().terminal.watched.store(false);
}

void NoteCursorAtLineStart(bool atLineStart) { Shared().terminal.cursorAtLineStart.store(atLineStart); }

void RemoveSignalHandlers()
{
    ForEachHandledSignal(GiveBackIfOurs);
    Shared().terminal.watched.store(false);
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
    if (shared.resizeSeen.exchange(false)) shared.actions.resized();
}

bool TakeBreakPending()
{
    if (Shared().breaks.exchange(0) == 0) return false;
    DrainWakePipe();
    return true;
}

int TakeTerminationSignal() { return Shared().terminationSignal.exchange(0); }

WaitResult WaitForInput(int fd, int timeoutMilliseconds)
{
    const int wakeRead = Shared().wakeRead;
    for (;;) {
        // A read from the background would stop the program in the kernel,
        // where a termination could not end it at once.
        HoldUntilForeground(SIGTTIN);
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

void BeginEndBySignal()
{
    Shared().endingBySignal.store(true);
    SetMaskOf(SIGTTOU, SIG_BLOCK);
}

bool WaitForRoom(int fd)
{
    if (HasRoomNow(fd)) return true;
    HandlerShared& shared = Shared();
    for (;;) {
        const bool ending = shared.endingBySignal.load();
        if (!ending && EndIsPending()) return false;
        pollfd fds[2] = {{fd, POLLOUT, 0}, {shared.wakeRead, POLLIN, 0}};
        const int ready = poll(fds, shared.wakeRead < 0 ? 1 : 2, ending ? EndingOutputWaitMilliseconds : -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return true; // let the write report the failure
        }
        if (ready == 0) return false; // nobody took any of the end's output
        if (fds[0].revents != 0) return true;
        // Woken: a first break or a redraw waits for the write; an end does not.
        DrainWakePipe();
    }
}

void EndForGoneReader(int exitCode)
{
    if (Shared().brokenPipeEnds) EndBySignal(SIGPIPE);
    std::exit(exitCode == 0 ? 1 : exitCode);
}

void EndBySignal(int signal)
{
    SetDefaultAction(signal);
    SetMaskOf(signal, SIG_UNBLOCK);
    raise(signal);
    _exit(128 + signal); // not reached: the default action of each of ours ends the process
}

} // namespace console
