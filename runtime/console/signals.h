// The signals a console run reacts to, and the part of the console state
// that their handlers share with the main flow.
//
//   SIGINT, SIGQUIT   the break key (Ctrl+\ at a terminal): break pending,
//                     noticed by the next break check; a second one while
//                     it is pending ends the program with ^C at once
//   SIGTERM, SIGHUP   the device given back (the stream transcript printed,
//                     the terminal's modes restored), then the signal's
//                     default action
//   SIGPIPE           ignored: a write to a pipe without reader fails and
//                     is told on standard error
// and at a terminal only:
//   SIGTSTP           the terminal's modes restored, then the process stops
//   SIGCONT, SIGWINCH raw modes back, the screen drawn again from the model
//   SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT
//                     the terminal's modes restored, then the default action
//
// A handler may read and write only the HandlerShared fields, at any moment.
// It acts on the rest of the console state only while the main flow is
// outside every console operation: all of that state changes only inside
// operations, so then nothing is half changed. Inside an operation the
// handler records its work and wakes the operation's wait for input; the
// operation does the work when it wakes, at its break checks and before it
// returns.
#pragma once

#include <atomic>
#include <termios.h>

namespace console {

// What a handler does itself when it finds the main flow outside every
// console operation, and what the main flow does with work left to it.
struct SignalActions {
    void (*endWithBreak)();               // ^C, the device given back, exit code 255
    void (*endByTermination)(int signal); // the device given back, the default action
    void (*redraw)();
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

struct HandlerShared {
    std::atomic<int> operationDepth{0}; // console operations the main flow is inside
    std::atomic<int> breaks{0};         // 0; 1 break pending; 2 one more came meanwhile
    std::atomic<int> terminationSignal{0};
    std::atomic<bool> redrawWanted{false};
    std::atomic<int> continues{0}; // SIGCONTs taken, to tell a stop that happened

    // Fixed before the handlers are installed.
    SignalActions actions{};
    int wakeRead = -1; // a byte in this pipe wakes the wait for input
    int wakeWrite = -1;

    // Fixed before terminalWatched is set.
    std::atomic<bool> terminalWatched{false};
    int terminalFd = -1;
    termios modesFound{};
    termios rawModes{};

    // The fatal handlers' stack, so that a stack overflow still restores
    // the modes.
    alignas(16) char alternateStack[64 * 1024]{};
};

void InstallSignalHandlers(SignalActions actions);
// From here on the terminal's modes are restored on a stop or a fatal
// signal, and its screen drawn again after a stop or a resize.
void WatchTerminal(int fd, const termios& modesFound, const termios& rawModes);
void RemoveSignalHandlers();

// Brackets each console operation; they nest. Leaving the outermost one
// first does the work that handlers left meanwhile.
void EnterOperation();
void LeaveOperation();
// The work handlers left: an end of the program, or a redraw.
void DoLeftWork();

// Tests and clears break pending.
bool TakeBreakPending();

// Waits until fd can be read or a handler wakes the wait; a negative
// timeout waits for ever.
enum class WaitResult { Readable, TimedOut, Woken };
WaitResult WaitForInput(int fd, int timeoutMilliseconds);

// Ends the process by the signal's default action.
[[noreturn]] void EndBySignal(int signal);

} // namespace console
