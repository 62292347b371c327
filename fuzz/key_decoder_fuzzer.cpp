// The key decoder on any bytes a terminal may send, with the escape wait
// running out wherever the input says: the input is read in blocks of one
// control byte and up to eight bytes for the decoder, and bit j of the
// control byte lets the wait run out after byte j of its block.
//
// Whatever comes, every key is a character or a documented scan key, no
// key appears without a byte to give it, a printable byte between sequences
// is that key at once, the wait's end leaves the decoder ready for the next
// key, and a known sequence after that is decoded as if nothing came before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "key_decoder.h"
#include "property_check.h"

namespace fuzz {
namespace {

using console::Key;

constexpr std::uint8_t DocumentedScanCodes[] = {72, 80, 77, 75, 71, 79, 82, 83, 73, 81, 59, 60, 61,
                                                62, 63, 64, 65, 66, 67, 68, 133, 134};
constexpr std::uint8_t Escape = 27;

class CheckingSink final : public console::KeySink {
public:
    void KeyDecoded(Key key) override
    {
        if (key.scanCode != 0) {
            Require(key.code == 0, "a scan key has the character code 0");
            Require(std::ranges::find(DocumentedScanCodes, key.scanCode) != std::end(DocumentedScanCodes),
                    "a scan code is one of the documented keys");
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

void FeedChecked(console::KeyDecoder& decoder, std::uint8_t byte, CheckingSink& sink)
{
    const bool betweenSequences = !decoder.Waiting();
    const std::size_t before = sink.keys.size();
    decoder.Feed(byte, sink);
    if (betweenSequences && byte < 0x80 && byte != Escape) {
        Require(sink.keys.size() == before + 1, "a plain byte between sequences is one key");
        Require(sink.keys.back() == Key{byte == 127 ? std::uint8_t{8} : byte, 0}, "a plain byte is its own key");
    }
}

void TimeOutChecked(console::KeyDecoder& decoder, CheckingSink& sink)
{
    const bool afterEscape = decoder.Waiting();
    const std::size_t before = sink.keys.size();
    decoder.TimeOut(sink);
    Require(!decoder.Waiting(), "the end of the escape wait ends every sequence");
    Require(sink.keys.size() <= before + 1, "the end of the wait gives at most one key");
    if (sink.keys.size() == before + 1) Require(afterEscape && sink.keys.back() == Key{Escape, 0}, "that key is Esc");
}

// Up, a letter and a character of the code page, as they arrive on a clean line.
void RequireCleanDecoding(console::KeyDecoder& decoder)
{
    CheckingSink sink;
    constexpr std::uint8_t CleanLine[] = {0x1B, '[', 'A', 'x', 0xC3, 0x87};
    for (const std::uint8_t byte : CleanLine) decoder.Feed(byte, sink);
    Require(sink.keys == std::vector<Key>{Key{0, 72}, Key{'x', 0}, Key{128, 0}}, "a clean line decodes as usual");
}

} // namespace
} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz;
    console::KeyDecoder decoder;
    CheckingSink sink;
    std::size_t bytesFed = 0;
    for (std::size_t block = 0; block < size; block += 9) {
        const std::uint8_t timeOuts = data[block];
        const std::size_t end = std::min(size, block + 9);
        for (std::size_t i = block + 1; i < end; ++i) {
            FeedChecked(decoder, data[i], sink);
            ++bytesFed;
            if (timeOuts & (1u << (i - block - 1))) TimeOutChecked(decoder, sink);
        }
    }
    Require(sink.keys.size() + sink.reports <= bytesFed, "every key takes at least one byte");
    TimeOutChecked(decoder, sink);
    RequireCleanDecoding(decoder);
    decoder.Reset();
    RequireCleanDecoding(decoder);
    return 0;
}
