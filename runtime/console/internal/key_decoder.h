// SPDX-License-Identifier: MIT
// Turns the bytes a terminal sends for its keys into PC keys: a character
// code, or 0 with the IBM PC scan code of a key that has no character.
#pragma once

#include <array>
#include <cstdint>

#include "console/internal/utf8_decoder.h"

namespace console {

struct Key {
    std::uint8_t code = 0;     // 0 for a key without a character
    std::uint8_t scanCode = 0; // its scan code then
    friend bool operator==(const Key&, const Key&) = default;
};

// What the decoder makes of the terminal's bytes. The cursor position
// report only matters while the layer is asking for it, at start.
class KeySink {
public:
    virtual void KeyDecoded(Key key) = 0;
    virtual void CursorReported(int column, int row) = 0;

protected:
    ~KeySink() = default;
};

class KeyDecoder {
public:
    void Feed(std::uint8_t byte, KeySink& sink);
    // No byte came within the escape wait: a lone Esc is the Esc key, a
    // sequence cut short is dropped.
    void TimeOut(KeySink& sink);
    // Inside an escape sequence or a UTF-8 character, waiting for more.
    bool Waiting() const { return state_ != State::Ground || text_.Collecting(); }
    void Reset()
    {
        state_ = State::Ground;
        text_.Reset();
    }

private:
    enum class State { Ground, Escape, ControlSequence, SingleShift };
    void FeedGround(std::uint8_t byte, KeySink& sink);
    void FeedControlSequence(std::uint8_t byte, KeySink& sink);
    void FinishControlSequence(std::uint8_t final, KeySink& sink);

    State state_ = State::Ground;
    // Control sequence parameters: up to two numbers, and whether the
    // sequence holds anything else that no key of ours sends.
    std::array<int, 2> parameters_{};
    int parameterCount_ = 0;
    bool unusual_ = false;
    bool linuxFunctionKey_ = false; // ESC [ [ A .. E, the Linux console's F1 to F5
    Utf8Decoder text_;
};

} // namespace console
