// SPDX-License-Identifier: MIT
// The PC keys the decoder makes of a terminal's bytes.
#include "console/internal/key_decoder.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// Feeds byte strings to a KeyDecoder and compares the keys it makes with the expected ones. The
// decoder returns nothing itself: keys and cursor reports reach a KeySink through callbacks, and
// this sink keeps both in order of arrival. Decode runs one whole string through a new decoder,
// and the parameterised test checks a table of such strings against it. Two plain tests cover the
// cursor report and the moments at which the decoder waits for more bytes.
class RecordingSink final : public KeySink {
public:
    void KeyDecoded(Key key) override { keys.push_back(key); }
    void CursorReported(int column, int row) override { reports.emplace_back(column, row); }
    std::vector<Key> keys;
    std::vector<std::pair<int, int>> reports;
};

// Each call makes its own decoder, so no half-read sequence carries over from an earlier string.
// The sink belongs to the caller, who can still look at the reports afterwards; the keys returned
// are a copy of all the sink holds.
std::vector<Key> Decode(const std::string& bytes, bool timeOutAtEnd, RecordingSink& sink)
{
    KeyDecoder decoder;
    // Where char is signed, the byte c3 is -61; the cast hands it over as 195.
    for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), sink);
    // Stands for the wait running out after the last byte: a pending lone escape becomes key 27,
    // while a sequence cut short yields nothing.
    if (timeOutAtEnd) decoder.TimeOut(sink);
    return sink.keys;
}

// A key carries either a character code or a scan code, and the other field is 0. The comparison
// checks both, so a scan code delivered as a character fails.
Key Scan(std::uint8_t scanCode) { return Key{0, scanCode}; }
Key Char(std::uint8_t code) { return Key{code, 0}; }

struct DecoderCase {
    std::string name;
    std::string bytes;
    std::vector<Key> keys;
    bool timeOutAtEnd = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of a
// dump of the struct's bytes.
void PrintTo(const DecoderCase& c, std::ostream* os) { *os << c.name; }

class KeyDecoderTest : public testing::TestWithParam<DecoderCase> {};

TEST_P(KeyDecoderTest, GivesThePcKeys)
{
    const DecoderCase& c = GetParam();
    RecordingSink sink;
    const std::vector<Key> keys = Decode(c.bytes, c.timeOutAtEnd, sink);
    // Must stop the test on a mismatch, as the loop below indexes the expected keys by the number
    // of decoded ones.
    ASSERT_EQ(keys.size(), c.keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].code, c.keys[i].code) << "key " << i;
        EXPECT_EQ(keys[i].scanCode, c.keys[i].scanCode) << "key " << i;
    }
    EXPECT_TRUE(sink.reports.empty());
}

// In ByteAfterDroppedSequenceCounts the parameters 1;5 make the sequence unknown, so it is dropped
// up to and including its A, and only z arrives. A control byte inside a sequence ends it and
// still counts as a key itself. BrokenUtf8IsDropped splits its literal because a hex escape takes
// in every hex digit that follows, and the letter a is one.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyDecoderTest,
    testing::Values(
        DecoderCase{"CursorKeys", "\x1b[A\x1b[B\x1b[C\x1b[D", {Scan(72), Scan(80), Scan(77), Scan(75)}},
        DecoderCase{"CursorKeysApplicationMode", "\x1bOA\x1bOB\x1bOC\x1bOD", {Scan(72), Scan(80), Scan(77), Scan(75)}},
        DecoderCase{"HomeEnd",
                    "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
                    {Scan(71), Scan(79), Scan(71), Scan(79), Scan(71), Scan(79), Scan(71), Scan(79)}},
        DecoderCase{"EditingKeys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Scan(82), Scan(83), Scan(73), Scan(81)}},
        DecoderCase{"F1ToF4SingleShift", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Scan(59), Scan(60), Scan(61), Scan(62)}},
        DecoderCase{"F1ToF4ControlSequence", "\x1b[P\x1b[Q\x1b[S", {Scan(59), Scan(60), Scan(62)}},
        DecoderCase{"F1ToF5Numbered",
                    "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
                    {Scan(59), Scan(60), Scan(61), Scan(62), Scan(63)}},
        DecoderCase{"F1ToF5LinuxConsole",
                    "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
                    {Scan(59), Scan(60), Scan(61), Scan(62), Scan(63)}},
        DecoderCase{"F6ToF12",
                    "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
                    {Scan(64), Scan(65), Scan(66), Scan(67), Scan(68), Scan(133), Scan(134)}},
        DecoderCase{"UnmodifiedParameterIsTaken", "\x1b[1;1A\x1b[1A", {Scan(72), Scan(72)}},
        DecoderCase{
            "UnknownSequencesAreDroppedWhole", "\x1b[1;5A\x1b[99~\x1b[?1h\x1b[200~\x1b[1;2;3A\x1bOZ\x1b[[Z\x1bx", {}},
        DecoderCase{"ByteAfterDroppedSequenceCounts", "\x1b[1;5Az", {Char('z')}},
        DecoderCase{"ControlByteBreaksASequenceOff", "\x1b[1\r", {Char(13)}},
        DecoderCase{"PlainBytes", "a\r\x03\x1a\t\x08", {Char('a'), Char(13), Char(3), Char(26), Char(9), Char(8)}},
        DecoderCase{"DeleteIsBackspace", "\x7f", {Char(8)}},
        DecoderCase{"Utf8InTheCodePage", "\xc3\xa9\xe2\x96\x91\xc2\xa0", {Char(0x82), Char(0xB0), Char(0xFF)}},
        DecoderCase{"Utf8OutsideTheCodePageIsDropped", "\xe2\x82\xac\xf0\x9f\x98\x80x", {Char('x')}},
        DecoderCase{"BrokenUtf8IsDropped",
                    "\xc3"
                    "a\xa9\xff",
                    {Char('a')}},
        DecoderCase{"LoneEscapeAfterTheWait", "\x1b", {Char(27)}, true},
        DecoderCase{"NoEscapeBeforeTheWait", "\x1b", {}, false},
        DecoderCase{"TwoEscapes", "\x1b\x1b", {Char(27), Char(27)}, true},
        DecoderCase{"SequenceCutShortIsDropped", "\x1b[1;", {}, true}),
    testing_support::NameOfCase<DecoderCase>);

TEST(KeyDecoder, ReportsTheCursorPositionWithoutAKey)
{
    RecordingSink sink;
    // The terminal reports the row first, so 12;40 must arrive as column 40, row 12. Unequal
    // numbers make a swap visible.
    Decode("\x1b[12;40R\x1b[1;1R", false, sink);
    EXPECT_TRUE(sink.keys.empty());
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[0], std::make_pair(40, 12));
    EXPECT_EQ(sink.reports[1], std::make_pair(1, 1));
}

TEST(KeyDecoder, WaitsInsideSequencesOnly)
{
    RecordingSink sink;
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.Waiting());
    // An escape byte may be the Escape key or the start of a sequence, so the decoder has to wait
    // for more.
    decoder.Feed(0x1b, sink);
    EXPECT_TRUE(decoder.Waiting());
    decoder.Feed('[', sink);
    EXPECT_TRUE(decoder.Waiting());
    decoder.Feed('A', sink);
    EXPECT_FALSE(decoder.Waiting());
    // c3 leads a two-byte UTF-8 character, which is also left pending until Reset forgets it.
    decoder.Feed(0xc3, sink);
    EXPECT_TRUE(decoder.Waiting());
    decoder.Reset();
    EXPECT_FALSE(decoder.Waiting());
}

} // namespace
} // namespace console
