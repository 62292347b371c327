// The console on the terminal that standard input is: the screen model
// drawn on it as it changes, keys read raw from it. The sequences sent and
// the terminal's modes are listed in terminal.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <termios.h>

#include "console/device.h"
#include "console/key_decoder.h"

namespace console {

// Keys typed ahead, in the order typed; keys beyond its room are lost.
class KeyQueue final : public KeySink {
public:
    void KeyDecoded(Key key) override;
    void CursorReported(int column, int row) override;
    bool Empty() const { return count_ == 0; }
    Key Take();
    void Clear() { count_ = 0; }

    int reportedColumn = 0;
    int reportedRow = 0;

private:
    std::array<Key, 256> keys_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

class Terminal final : public Device {
public:
    void Start(Screen& screen) override;
    InputEvent NextKey(Key& key) override;
    void DiscardTypedAhead() override;
    void ShowCode(std::uint8_t code, const Screen& screen) override;
    void ShowCleared() override;
    void ShowCursorMoved(const Screen& screen) override;
    void Flush() override;
    void Redraw(const Screen& screen) override;
    bool ShowsStandardOutput() const override { return showsStandardOutput_; }
    void EndLastLine(const Screen& screen) override;
    int Finish(const Screen& screen) override;

private:
    void FindCursor(Screen& screen);
    void ReadKeys();
    void Send(std::string_view bytes);
    void SendGlyph(std::uint8_t code);
    void SendNumber(int number);
    void SendPlacement(int column, int row);

    int inputFd_ = -1;
    int outputFd_ = -1;
    termios modesFound_{};
    bool haveModes_ = false;
    bool showsStandardOutput_ = false;
    bool finished_ = false;
    bool ended_ = false;
    KeyDecoder decoder_;
    KeyQueue keys_;
    std::array<char, 4096> output_{};
    std::size_t outputLength_ = 0;
};

} // namespace console
