// SPDX-License-Identifier: MIT
// The key sequences decoded (ESC is 27; CSI is ESC [; SS3 is ESC O):
//
//   CSI A, CSI B, CSI C, CSI D    Up 72, Down 80, Right 77, Left 75
//   SS3 A, SS3 B, SS3 C, SS3 D    the same, in application cursor mode
//   CSI H, CSI F, SS3 H, SS3 F    Home 71, End 79
//   CSI 1 ~, CSI 7 ~              Home 71
//   CSI 4 ~, CSI 8 ~              End 79
//   CSI 2 ~, CSI 3 ~              Insert 82, Delete 83
//   CSI 5 ~, CSI 6 ~              Page Up 73, Page Down 81
//   SS3 P .. SS3 S, CSI P .. CSI S  F1 to F4, 59 to 62
//   CSI 11 ~ .. CSI 15 ~          F1 to F5, 59 to 63
//   CSI [ A .. CSI [ E            F1 to F5 (the Linux console)
//   CSI 17 ~ .. CSI 21 ~          F6 to F10, 64 to 68
//   CSI 23 ~, CSI 24 ~            F11 133, F12 134
//   CSI row ; column R            the cursor position report, asked for at start
//
// A sequence may carry the parameter 1 (as "CSI 1 A" or "CSI 1 ; 1 A");
// a sequence with any other modifier, or any other sequence, is dropped
// whole. ESC followed by a byte that starts no sequence drops both (an Alt
// combination, which no program uses), except that ESC ESC gives the Esc key
// for the first. DEL (127) is Backspace (8). Other bytes are UTF-8 text,
// decoded as piped input is (utf8_decoder.h).
#include "console/internal/key_decoder.h"

namespace console {
namespace {

constexpr std::uint8_t Escape = 27;

Key ScanKey(std::uint8_t scanCode) { return Key{0, scanCode}; }

// Final byte of CSI or SS3 without a number: the cursor keys, Home, End, F1 to F4.
std::uint8_t ScanCodeOfLetter(std::uint8_t final)
{
    switch (final) {
    case 'A': return 72;
    case 'B': return 80;
    case 'C': return 77;
    case 'D': return 75;
    case 'H': return 71;
    case 'F': return 79;
    case 'P': return 59;
    case 'Q': return 60;
    case 'R': return 61;
    case 'S': return 62;
    default: return 0;
    }
}

// The number of CSI number ~.
std::uint8_t ScanCodeOfNumber(int number)
{
    // clang-format off
    switch (number) {
    case 1: case 7: return 71;
    case 2: return 82;
    case 3: return 83;
    case 4: case 8: return 79;
    case 5: return 73;
    case 6: return 81;
    case 11: case 12: case 13: case 14: case 15: return static_cast<std::uint8_t>(59 + number - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<std::uint8_t>(64 + number - 17);
    case 23: return 133;
    case 24: return 134;
    default: return 0;
    }
    // clang-format on
}

} // namespace

void KeyDecoder::Feed(std::uint8_t byte, KeySink& sink)
{
    switch (state_) {
    case State::Ground: FeedGround(byte, sink); return;
    case State::Escape:
        if (byte == '[') {
            state_ = State::ControlSequence;
            parameters_ = {};
            parameterCount_ = 0;
            unusual_ = false;
            linuxFunctionKey_ = false;
        } else if (byte == 'O') {
            state_ = State::SingleShift;
        } else if (byte == Escape) {
            sink.KeyDecoded(Key{Escape, 0}); // stays in Escape for the second
        } else {
            state_ = State::Ground;
        }
        return;
    case State::SingleShift: {
        state_ = State::Ground;
        const std::uint8_t scanCode = ScanCodeOfLetter(byte);
        if (scanCode != 0) sink.KeyDecoded(ScanKey(scanCode));
        return;
    }
    case State::ControlSequence: FeedControlSequence(byte, sink); return;
    }
}

void KeyDecoder::TimeOut(KeySink& sink)
{
    if (state_ == State::Escape) sink.KeyDecoded(Key{Escape, 0});
    Reset();
}

void KeyDecoder::FeedGround(std::uint8_t byte, KeySink& sink)
{
    // Esc and DEL cut a UTF-8 character short, as any ASCII byte does.
    if (byte == Escape) {
        text_.Reset();
        state_ = State::Escape;
    } else if (byte == 127) {
        text_.Reset();
        sink.KeyDecoded(Key{8, 0});
    } else if (const auto code = text_.Feed(byte)) {
        sink.KeyDecoded(Key{*code, 0});
    }
}

void KeyDecoder::FeedControlSequence(std::uint8_t byte, KeySink& sink)
{
    if (byte >= '0' && byte <= '9') {
        if (parameterCount_ == 0) parameterCount_ = 1;
        int& parameter = parameters_[static_cast<std::size_t>(parameterCount_ - 1)];
        if (parameter < 1000) parameter = parameter * 10 + (byte - '0');
    } else if (byte == ';') {
        if (parameterCount_ == 0) parameterCount_ = 1;
        if (parameterCount_ < 2)
            ++parameterCount_;
        else
            unusual_ = true;
    } else if (byte == '[' && parameterCount_ == 0 && !linuxFunctionKey_ && !unusual_) {
        linuxFunctionKey_ = true;
    } else if (byte >= 0x20 && byte <= 0x3F) {
        unusual_ = true; // private markers and intermediates: no key of ours
    } else if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::Ground;
        FinishControlSequence(byte, sink);
    } else {
        // A control byte breaks the sequence off; the byte counts on its own.
        state_ = State::Ground;
        FeedGround(byte, sink);
    }
}

void KeyDecoder::FinishControlSequence(std::uint8_t final, KeySink& sink)
{
    if (unusual_) return;
    if (linuxFunctionKey_) {
        if (parameterCount_ == 0 && final >= 'A' && final <= 'E')
            sink.KeyDecoded(ScanKey(static_cast<std::uint8_t>(59 + final - 'A')));
        return;
    }
    if (final == 'R' && parameterCount_ == 2) {
        // Also F3 with a modifier, which we drop anyway.
        sink.CursorReported(parameters_[1], parameters_[0]);
        return;
    }
    // Only the modifier 1 (none) may stand in the second place.
    if (parameterCount_ == 2 && parameters_[1] != 1) return;
    std::uint8_t scanCode = 0;
    if (final == '~')
        scanCode = parameterCount_ >= 1 ? ScanCodeOfNumber(parameters_[0]) : 0;
    else if (parameterCount_ == 0 || parameters_[0] == 1)
        scanCode = ScanCodeOfLetter(final);
    if (scanCode != 0) sink.KeyDecoded(ScanKey(scanCode));
}

} // namespace console
