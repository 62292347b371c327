// SPDX-License-Identifier: MIT
// Where the console's keys come from and where its screen is shown: a
// terminal (terminal.h) or the standard streams (stream.h). The console
// operations (console.cpp) keep the screen model and drive one device.
#pragma once

#include <cstdint>

#include "console/internal/key_decoder.h"
#include "console/internal/screen.h"

namespace console {

// Woken: a signal left work for the main flow (see signals.h).
enum class InputEvent { Key, EndOfInput, Woken };

class Device {
public:
    // Sizes the screen and takes over the device. The cursor starts where
    // the device shows it.
    virtual void Start(Screen& screen) = 0;
    // Waits for the next key; returns Woken early when a signal wakes it.
    virtual InputEvent NextKey(Key& key) = 0;
    // After EndOfInput: 0 where the input ended, else the errno of the read
    // that failed.
    virtual int InputError() const = 0;
    virtual void DiscardTypedAhead() = 0;

    // Called before the screen model takes each code, then after a clear
    // or a cursor move; Flush puts all of it on the device.
    virtual void ShowCode(std::uint8_t code, const Screen& screen) = 0;
    virtual void ShowCleared() = 0;
    virtual void ShowCursorMoved(const Screen& screen) = 0;
    virtual void Flush() = 0;
    // Shows the whole model again, where the device may have lost it
    // (after a stop); and after the device's size changed.
    virtual void Redraw(const Screen& screen) = 0;
    virtual void Resized(const Screen& screen) = 0;

    // Whether the process's standard output shows on this device, so that
    // a run-time error report lands at its cursor.
    virtual bool ShowsStandardOutput() const = 0;
    // Whether the device can show nothing more, as its output fails: the
    // program then ends, as nobody sees its prompts.
    virtual bool ShowsNoMore() const = 0;
    // What output that could not be written was, for the line that tells it.
    virtual const char* OutputName() const = 0;
    // Leaves the device's own cursor at the start of a line for whatever
    // follows the program there; the model is not changed.
    virtual void EndLastLine(const Screen& screen) = 0;
    // Gives the device back as it was found; safe from a signal handler
    // (system calls on fixed buffers only) and more than once. Returns 0, or
    // the errno of output that could not be written.
    virtual int Finish(const Screen& screen) = 0;

protected:
    ~Device() = default;
};

} // namespace console
