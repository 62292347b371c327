// SPDX-License-Identifier: MIT
// The key decoder on any bytes a terminal may send, with the escape wait
// running out wherever the input says: the input is read in blocks of one
// control byte and up to eight bytes for the decoder, and bit j of the
// control byte lets the wait run out after byte j of its block.
//
// Whatever comes, every key is a character or a documented scan key, and
// none appears without a byte to give it. Between sequences a plain byte is
// its own key at once, and a documented key sequence or a UTF-8 character
// of the code page that arrives whole, without the wait running out inside
// it, gives its key as its last byte arrives, whatever came before; a byte
// that breaks a UTF-8 character off counts as such a byte on its own. The
// end of the wait leaves the decoder ready for the next key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/internal/code_page.h"
#include "console/internal/key_decoder.h"
#include "fuzz/internal/property_check.h"

namespace fuzz {
namespace {

using console::Key;

constexpr std::uint8_t Escape = 27;

struct KnownKey {
    std::string_view bytes;
    std::uint8_t scanCode;
};

// The sequences the decoder documents, each with the scan code it stands for.
constexpr KnownKey KnownKeys[] = {
    {"\x1b[A", 72},   {"\x1b[B", 80},   {"\x1b[C", 77},    {"\x1b[D", 75},   {"\x1bOA", 72},    {"\x1bOB", 80},
    {"\x1bOC", 77},   {"\x1bOD", 75},   {"\x1b[1;1A", 72}, {"\x1b[1A", 72},  {"\x1b[H", 71},    {"\x1b[F", 79},
    {"\x1bOH", 71},   {"\x1bOF", 79},   {"\x1b[1~", 71},   {"\x1b[7~", 71},  {"\x1b[4~", 79},   {"\x1b[8~", 79},
    {"\x1b[2~", 82},  {"\x1b[3~", 83},  {"\x1b[5~", 73},   {"\x1b[6~", 81},  {"\x1b[3;1~", 83}, {"\x1bOP", 59},
    {"\x1bOQ", 60},   {"\x1bOR", 61},   {"\x1bOS", 62},    {"\x1b[P", 59},   {"\x1b[Q", 60},    {"\x1b[R", 61},
    {"\x1b[S", 62},   {"\x1b[11~", 59}, {"\x1b[12~", 60},  {"\x1b[13~", 61}, {"\x1b[14~", 62},  {"\x1b[15~", 63},
    {"\x1b[[A", 59},  {"\x1b[[B", 60},  {"\x1b[[C", 61},   {"\x1b[[D", 62},  {"\x1b[[E", 63},   {"\x1b[17~", 64},
    {"\x1b[18~", 65}, {"\x1b[19~", 66}, {"\x1b[20~", 67},  {"\x1b[21~", 68}, {"\x1b[23~", 133}, {"\x1b[24~", 134},
};

bool IsDocumentedScanCode(std::uint8_t scanCode)
{
    return std::ranges::any_of(KnownKeys, [&](const KnownKey& known) { return known.scanCode == scanCode; });
}

struct Event {
    std::uint8_t byte;
    bool waitEndsAfter;
};

std::vector<Event> EventsOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<Event> events;
    for (std::size_t block = 0; block < size; block += 9) {
        const std::uint8_t waitEnds = data[block];
        for (std::size_t i = block + 1; i < std::min(size, block + 9); ++i)
            events.push_back(Event{data[i], (waitEnds >> (i - block - 1) & 1u) != 0});
    }
    return events;
}

// Whether `bytes` arrive from events[at] on, without the wait ending before the last.
bool ArriveWhole(const std::vector<Event>& events, std::size_t at, std::string_view bytes)
{
    if (events.size() - at < bytes.size()) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (events[at + i].byte != static_cast<std::uint8_t>(bytes[i])) return false;
        if (i + 1 < bytes.size() && events[at + i].waitEndsAfter) return false;
    }
    return true;
}

// The key that must come with the last byte of what arrives from events[at]
// on, and the number of bytes it takes.
struct Expected {
    Key key;
    std::size_t length;
};

// The code page character whose UTF-8 form arrives whole from events[at] on.
std::optional<Expected> CharacterArriving(const std::vector<Event>& events, std::size_t at)
{
    for (int value = 128; value < 256; ++value) {
        const auto code = static_cast<std::uint8_t>(value);
        char utf8[4];
        const auto count = static_cast<std::size_t>(console::AppendUtf8(console::GlyphOf(code), utf8));
        if (ArriveWhole(events, at, std::string_view(utf8, count))) return Expected{Key{code, 0}, count};
    }
    return std::nullopt;
}

std::optional<Expected> ExpectedFrom(const std::vector<Event>& events, std::size_t at)
{
    const std::uint8_t byte = events[at].byte;
    if (byte < 0x80 && byte != Escape) return Expected{Key{byte == 127 ? std::uint8_t{8} : byte, 0}, 1};
    for (const KnownKey& known : KnownKeys)
        if (ArriveWhole(events, at, known.bytes)) return Expected{Key{0, known.scanCode}, known.bytes.size()};
    return CharacterArriving(events, at);
}

class CheckingSink final : public console::KeySink {
public:
    void KeyDecoded(Key key) override
    {
        if (key.scanCode != 0) {
            Require(key.code == 0, "a scan key has the character code 0");
            Require(IsDocumentedScanCode(key.scanCode), "a scan code is one of the documented keys");
        }
        Require(key.code != 127, "DEL arrives as Backspace");
        keys.push_back(key);
    }
    void CursorReported(int column, int row) override
    {
        Require(column >= 0 && column <= 9999 && row >= 0 && row <= 9999, "a cursor report stays in four digits");
        ++reports;
    }

    std::vector<Key> keys;
    std::size_t reports = 0;
};

void TimeOutChecked(console::KeyDecoder& decoder, CheckingSink& sink)
{
    const bool inSequence = decoder.Waiting();
    const std::size_t before = sink.keys.size();
    decoder.TimeOut(sink);
    Require(!decoder.Waiting(), "the end of the escape wait ends every sequence");
    Require(sink.keys.size() <= before + 1, "the end of the wait gives at most one key");
    if (sink.keys.size() == before + 1) Require(inSequence && sink.keys.back() == Key{Escape, 0}, "that key is Esc");
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    const std::vector<Event> events = EventsOf(data, size);
    console::KeyDecoder decoder;
    CheckingSink sink;
    std::optional<Expected> expected;
    std::size_t expectedAt = 0, keysBefore = 0;
    int continuationsLeft = 0; // of a UTF-8 character begun between sequences
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::uint8_t byte = events[i].byte;
        // A byte that breaks a UTF-8 character off counts on its own.
        const bool onItsOwn = !decoder.Waiting() || (continuationsLeft > 0 && (byte & 0xC0) != 0x80);
        if (onItsOwn && !expected) {
            expected = ExpectedFrom(events, i);
            expectedAt = i;
            keysBefore = sink.keys.size();
        }
        if (onItsOwn)
            continuationsLeft = byte >= 0xC2 && byte <= 0xF4 ? (byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3) : 0;
        else if (continuationsLeft > 0)
            --continuationsLeft;
        decoder.Feed(byte, sink);
        if (expected && i == expectedAt + expected->length - 1) {
            Require(sink.keys.size() == keysBefore + 1 && sink.keys.back() == expected->key,
                    "a key that arrives whole between sequences is decoded as that key");
            expected.reset();
        }
        if (events[i].waitEndsAfter) {
            TimeOutChecked(decoder, sink);
            continuationsLeft = 0;
        }
    }
    Require(sink.keys.size() + sink.reports <= events.size(), "every key takes at least one byte");
    TimeOutChecked(decoder, sink);
    return 0;
}
