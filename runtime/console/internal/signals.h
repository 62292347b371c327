// SPDX-License-Identifier: MIT
// The signals a console run reacts to, and the part of the console state
// that their handlers share with the main flow.
//
// A signal that the program found ignored stays ignored, as under nohup or
// in a background job of a shell without job control; every other one of
// these gets the layer's handler. (A program starts with each signal either
// at its default action or ignored.)
//
//   SIGINT, SIGQUIT   the break key (Ctrl+\ at a terminal): break pending,
//                     noticed by the next break check; a second one while
//                     it is pending ends the program with ^C at once
//   SIGTERM, SIGHUP and every other signal whose default action ends the
//   process without a fault: SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
//   SIGXCPU, SIGXFSZ, SIGSTKFLT (where there is one), SIGPWR, SIGIO and
//   the real-time signals
//                     the device given back (the stream transcript printed,
//                     the terminal's line ended and its modes restored),
//                     then the signal's default action
//   SIGPIPE           ignored while the program runs: a write to a pipe
//                     without reader fails, and the program then ends at
//                     once and quietly, its terminal restored, by SIGPIPE
//                     (see EndForGoneReader)
//   SIGSEGV at the edge of the stack (the stack has run out), on a stack
//   of its own: the device given back, then the run-time error 202
// and at a terminal only:
//   SIGTSTP           the terminal's modes restored, then the process stops
//   SIGCONT           raw modes back, the screen drawn again from the model,
//                     where the program's job has the terminal
// While the program is stopped, the terminations take their default action,
// so that they end it at once, as they end any stopped program.
//   SIGWINCH          the screen drawn again for the terminal's new size
//   SIGSEGV elsewhere, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS (faults)
//                     the terminal's line ended and its modes restored,
//                     then the default action
//
// An end that a signal brings (a termination, a second break) does not
// wait for output that nobody takes: a write that waits for room gives up
// once such an end is pending, and the end's own output waits only a moment.
// The terminal is changed only while this program's job has it (its
// foreground process group), and SIGTTOU is held back meanwhile, so that
// ending in the background does not stop the program.
//
// A handler may read and write only the HandlerShared fields, at any moment.
// It acts on the rest of the console state only while the main flow is
// outside every console operation: all of that state changes only inside
// operations, so then nothing is half changed. Inside an operation the
// handler records its work and wakes the operation's wait for input or
// room; the operation does the work when it wakes, at its break checks and
// before it returns.
#pragma once

#include <atomic>
#include <cstdint>
#include <termios.h>

namespace console {

// What a handler does itself when it finds the main flow outside every
// console operation, and what the main flow does with work left to it.
struct SignalActions {
    void (*endWithBreak)();               // ^C, the device given back, exit code 255
    void (*endByTermination)(int signal); // the device given back, the default action
    void (*redraw)();                     // after a stop: the screen drawn again
    void (*resized)();                    // the terminal's size changed
    void (*endWithStackOverflow)();       // the device given back, run-time error 202
};

// The handlers share these atomics with the main flow, so they must be
// lock-free. ARMv5 (Debian's armel) has no atomic instructions of its own:
// its atomics go through the kernel's helper, lock-free at run time, and the
// compiler can promise them only "sometimes" (1), which is taken; "never"
// (0) is refused. The console's tests check them at run time.
static_assert(ATOMIC_INT_LOCK_FREE >= 1 && ATOMIC_BOOL_LOCK_FREE >= 1);

// The terminal as handlers and the main flow both reach it: its modes as
// found and the raw modes of the run are kept here alone. Fixed before
// `watched` is set.
struct WatchedTerminal {
    std::atomic<bool> watched{false};
    int inputFd = -1;  // whose modes the run sets
    int outputFd = -1; // where the screen is drawn
    termios modesFound{};
    termios rawModes{};
    // Whether the cursor that the terminal shows stands in column 1, as of
    // the last output sent to it.
    std::atomic<bool> cursorAtLineStart{true};
    // Whether the run's raw modes are set, rather than the found ones.
    std::atomic<bool> rawModesSet{false};
    // Whether another job may have written over the screen since it was drawn.
    std::atomic<bool> screenLost{false};
};

struct HandlerShared {
    std::atomic<int> operationDepth{0}; // console operations the main flow is inside
    std::atomic<int> breaks{0};         // 0; 1 break pending; 2 one more came meanwhile
    std::atomic<int> terminationSignal{0};
    std::atomic<bool> redrawWanted{false};
    std::atomic<bool> resizeSeen{false};
    std::atomic<int> continues{0}; // SIGCONTs taken, to tell a stop that happened
    std::atomic<bool> stopping{false}; // the program stops itself now
    std::atomic<bool> endingBySignal{false};

    // Fixed before the handlers are installed.
    SignalActions actions{};
    int wakeRead = -1; // a byte in this pipe wakes a wait for input or room
    int wakeWrite = -1;
    // Whether SIGPIPE's action was the default when the program started.
    bool brokenPipeEnds = false;
    std::uintptr_t stackLowest = 0; // the lowest address the main thread's stack may take

    WatchedTerminal terminal;

    // The fatal handlers' stack, so that a stack overflow still restores
    // the modes.
    alignas(16) char alternateStack[64 * 1024];
};

void InstallSignalHandlers(SignalActions actions);
// Sets the raw modes on inputFd, once the program's job has the terminal.
// From here on the found modes are restored on a stop or a fatal signal,
// and the screen drawn again after a stop or a resize.
void TakeTerminal(int inputFd, int outputFd, const termios& modesFound, const termios& rawModes);
// Before each use of a taken terminal: where the program's job is in the
// background, the program stops itself by `stopSignal` (SIGTTOU before
// output, SIGTTIN before input), as the kernel stops a job that uses its
// terminal, until its job is in the foreground again. There it sets the raw
// modes again and has the screen drawn again where it may have been lost,
// whether a SIGCONT came or not (a shell's fg sends none to a job that runs).
// False where the terminal stays another job's: an end that a signal brought
// is pending, or the stop did not happen (an orphaned process group, or the
// signal ignored); the use is then left out. True where no terminal is taken.
bool HoldUntilForeground(int stopSignal);
// Whether a terminal is taken and this program's job has it now, so that
// the layer may write its last line and change its modes.
bool TerminalIsOurs();
// The terminal's modes as found, set again where the terminal is ours; it
// is no longer watched. Safe from a handler.
void GiveTerminalBack();
// Told with each output sent to the terminal.
void NoteCursorAtLineStart(bool atLineStart);
// Gives back only the handlers that are still ours.
void RemoveSignalHandlers();

// Brackets each console operation; they nest. Leaving the outermost one
// first does the work that handlers left meanwhile.
void EnterOperation();
void LeaveOperation();
// The work handlers left: an end of the program, or a redraw.
void DoLeftWork();

// Tests and clears break pending.
bool TakeBreakPending();
// The termination that came and was not acted on yet, or 0; taken.
int TakeTerminationSignal();

// Waits until fd can be read or a handler wakes the wait; a negative
// timeout waits for ever.
enum class WaitResult { Readable, TimedOut, Woken };
WaitResult WaitForInput(int fd, int timeoutMilliseconds);

// An end of the program that a signal brought begins: from here on output
// waits only a moment for room, and SIGTTOU is held back. Safe from a handler.
void BeginEndBySignal();
// Waits until fd has room for more output. False where an end that a
// signal brought is pending meanwhile (the output is then cut short), or,
// once that end has begun, where fd took nothing for a moment. Safe from a
// handler.
bool WaitForRoom(int fd);

// The end once the output's reader has gone, without a word: by SIGPIPE,
// as a program that did not ignore it, where the program found that
// signal at its default action; otherwise with exitCode, 0 made 1.
[[noreturn]] void EndForGoneReader(int exitCode);

// Ends the process by the signal's default action.
[[noreturn]] void EndBySignal(int signal);

} // namespace console
