// Where the console's keys come from and where its screen is shown: a
// terminal (terminal.cpp) or the standard streams (stream.cpp). The console
// operations (console.cpp) keep the screen model and drive one device.
#pragma once

#include <cstdint>

#include "key_decoder.h"
#include "screen.h"

namespace console {

enum class InputEvent { Key, EndOfInput, Break };

class Device {
public:
    // Sizes the screen and takes over the device. The cursor starts where
    // the device shows it.
    virtual void Start(Screen& screen) = 0;
    // Waits for the next key; returns early when the break key is pressed.
    virtual InputEvent NextKey(Key& key) = 0;
    virtual void DiscardTypedAhead() = 0;

    // Called before the screen model takes each code, then after a clear
    // or a cursor move; Flush puts all of it on the device.
    virtual void ShowCode(std::uint8_t code, const Screen& screen) = 0;
    virtual void ShowCleared() = 0;
    virtual void ShowCursorMoved(const Screen& screen) = 0;
    virtual void Flush() = 0;

    // Gives the device back as it was found; safe to call from a signal
    // handler (system calls on fixed buffers only) and more than once.
    virtual void Finish(const Screen& screen) = 0;

protected:
    ~Device() = default;
};

Device& TerminalDevice();
// Keys from inputFd, the transcript to outputFd.
Device& StreamDevice(int inputFd, int outputFd);

// Writes all of the bytes, retrying after interruptions; a device that
// fails takes no more output.
void WriteAll(int fd, const char* bytes, std::size_t count);

// Waits until fd can be read or the break key wakes the wait; a negative
// timeout waits for ever.
enum class WaitResult { Readable, TimedOut, Woken };
WaitResult WaitForInput(int fd, int timeoutMilliseconds);

} // namespace console
