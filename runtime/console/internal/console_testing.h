// SPDX-License-Identifier: MIT
// For the layer's own tests: a console on given file descriptors, and a look
// at the screen model.
#pragma once

#include "console/internal/device.h"
#include "console/internal/screen.h"

namespace console {

// As ConsoleInit in stream mode: keys from inputFd, the transcript to outputFd.
void ConsoleInitWithStreams(int inputFd, int outputFd);
// As ConsoleInit on a device of the test's own.
void ConsoleInitWithDevice(Device& device);
const Screen& CurrentScreen();

} // namespace console
