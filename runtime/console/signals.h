// The break key and the other signals that end a program.
//
// The break key (the terminal's quit character, Ctrl+\, or SIGINT) only sets
// break pending and wakes a wait for input; the program's thread notices it
// at its next console operation. A second break while one is still pending
// ends the program from the handler. SIGTERM and SIGHUP end it too.
#pragma once

namespace console {

struct SignalEnds {
    void (*secondBreak)();          // ends the program as the break check does
    void (*terminated)(int signal); // gives the device back, ends with 128 + signal
};

void InstallSignalHandlers(SignalEnds ends);
void RemoveSignalHandlers();

// Tests and clears break pending.
bool TakeBreakPending();
bool BreakIsPending();

} // namespace console
