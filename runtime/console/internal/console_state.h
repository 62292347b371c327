// SPDX-License-Identifier: MIT
// The state of the program's one console, all in one place.
//
// The main flow changes it only inside console operations. Signal handlers
// share `handlers` with it (lock-free atomics, and values fixed before they
// are published; see signals.h) and touch the rest only while the main flow
// is outside every console operation. It is built when the program starts,
// in storage that starts as zeros (console.cpp).
#pragma once

#include <cstdint>

#include "console/console.h"
#include "console/internal/device.h"
#include "console/internal/screen.h"
#include "console/internal/signals.h"
#include "console/internal/stream.h"
#include "console/internal/terminal.h"
#include "console/short_text.h"

namespace console {

struct ConsoleState {
    Screen screen;
    Device* device = nullptr; // one of the two below, or a test's own
    std::uint8_t pendingKey = 0; // the scan code after a 0 from ReadKeyChar
    ShortText line;              // the line being edited
    bool endOfInputTaken = false;

    const char* programName = nullptr; // in the line that tells of lost output

    Terminal terminal;
    Stream stream;
    HandlerShared handlers;
};

ConsoleState& Console();

} // namespace console
