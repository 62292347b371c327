// The layer on a real pseudo-terminal, read back through a terminal emulator.
#include <gtest/gtest.h>

#include <thread>

#include "pty_session.h"
#include "terminal_modes.h"

namespace {

using namespace std::chrono_literals;
using testing_support::PtySession;

std::string Probe(const char* mode) { return std::string(PROBE_DIRECTORY) + "/console_probe_" + mode; }

struct KeyCase {
    const char* name;
    const char* typed;
    const char* codes;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeysAtTerminal : public testing::TestWithParam<KeyCase> {};

TEST_P(KeysAtTerminal, ArriveAsPcKeyCodes)
{
    PtySession session(Probe("keys"));
    session.Settle();
    session.Type(GetParam().typed);
    session.Type("q");
    ASSERT_EQ(session.WaitForExit(), 0) << session.StandardError();
    EXPECT_EQ(session.Row(1), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysAtTerminal,
    testing::Values(KeyCase{"Characters", "aZ1 ", "97 90 49 32"},
                    KeyCase{"EnterBackspaceTab", "\r\x7f\x08\t", "13 8 8 9"},
                    KeyCase{"ControlKeysAreOrdinaryCodes", "\x03\x1a\x01", "3 26 1"},
                    KeyCase{"CursorKeysGiveZeroThenTheScanCode", "\x1b[A\x1bOB\x1b[C\x1b[D", "0 72 0 80 0 77 0 75"},
                    KeyCase{"EditingKeys", "\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "0 71 0 79 0 82 0 83 0 73 0 81"},
                    KeyCase{"FunctionKeys", "\x1bOP\x1b[15~\x1b[21~\x1b[23~\x1b[24~", "0 59 0 63 0 68 0 133 0 134"},
                    KeyCase{"UnknownSequenceIsDroppedWhole", "\x1b[1;5A\x1b[?25hx", "120"},
                    KeyCase{"Utf8InTheCodePage", "\xc3\xa9\xe2\x96\x91\xe2\x82\xac", "130 176"}),
    [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST(EscapeKeyAtTerminal, StandsAloneAfterItsWait)
{
    PtySession session(Probe("keys"));
    session.Settle();
    session.Type("\x1b");
    ASSERT_TRUE(session.WaitForText("27 ")) << session.ScreenText();
    session.Type("\x1b");
    std::this_thread::sleep_for(20ms);
    session.Type("[A");
    ASSERT_TRUE(session.WaitForText("27 0 72 ")) << "Esc [ A typed slowly still counts as one key";
    session.Type("q");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(ScreenAtTerminal, ShowsTheModel)
{
    PtySession session(Probe("screen"), 20, 5);
    ASSERT_TRUE(session.WaitForText("z")) << session.ScreenText();
    session.Settle();
    EXPECT_EQ(session.Row(1), std::string(20, 'x'));
    EXPECT_EQ(session.Row(2), "y\u263A\u00E9\u2591 z") << "glyphs of code page 437, code 0 as a blank";
    EXPECT_EQ(session.BellCount(), 1);
    EXPECT_EQ(session.CursorRow(), 3);
    EXPECT_EQ(session.CursorColumn(), 1);
    session.Type("\r");
    ASSERT_TRUE(session.WaitForText("Z"));
    session.Settle();
    // The Z in the bottom right cell scrolled the screen at once.
    EXPECT_EQ(session.Row(1), "y\u263A\u00E9\u2591 z");
    EXPECT_EQ(session.Row(4), std::string(19, ' ') + "Z");
    EXPECT_EQ(session.Row(5), "");
    EXPECT_EQ(session.CursorRow(), 5);
    EXPECT_EQ(session.CursorColumn(), 1);
    session.Type("\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.StandardError();
}

TEST(ScreenAtTerminal, FullRowWrapsAtOnce)
{
    PtySession session(Probe("fullrow"), 20, 5);
    ASSERT_TRUE(session.WaitForText(std::string(20, 'x')));
    session.Settle();
    EXPECT_EQ(session.CursorRow(), 2) << "not left on the last column, waiting to wrap";
    EXPECT_EQ(session.CursorColumn(), 1);
    session.Type("\r");
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.Row(2), "") << "a full row and Enter leave an empty row";
    EXPECT_EQ(session.CursorRow(), 3);
}

TEST(ScreenAtTerminal, SizeIsTheTerminalsAtStart)
{
    PtySession session(Probe("size"), 100, 30);
    ASSERT_TRUE(session.WaitForText("100 30")) << session.ScreenText();
    session.Type("\r");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(ScreenAtTerminal, StartsFromTheCursorTheTerminalReports)
{
    PtySession session(Probe("away"), 20, 6);
    session.Settle();
    session.Type("\r");
    ASSERT_EQ(session.WaitForExit(), 0);
    EXPECT_GE(session.CursorRequestsAnswered(), 1);
    EXPECT_EQ(session.Row(3), "  " + std::string(18, 'x'));
    EXPECT_EQ(session.Row(4), "y") << session.ScreenText();
}

TEST(BreakAtTerminal, SecondBreakEndsAComputingProgram)
{
    PtySession session(Probe("compute"));
    ASSERT_TRUE(session.WaitForText("busy"));
    session.Type("\x1c");
    session.Settle(200ms);
    EXPECT_FALSE(session.HasExited()) << "the first break waits for a console operation";
    session.Type("\x1c");
    ASSERT_EQ(session.WaitForExit(), 255);
    EXPECT_EQ(session.Row(1), "busy^C");
    EXPECT_EQ(session.CursorRow(), 2);
    EXPECT_TRUE(testing_support::SameModes(session.CurrentModes(), session.ModesAtStart()));
}

TEST(BreakAtTerminal, HangUpRestoresAndEnds)
{
    PtySession session(Probe("keys"));
    session.Settle();
    session.SendSignal(SIGHUP);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGHUP);
    EXPECT_TRUE(testing_support::SameModes(session.CurrentModes(), session.ModesAtStart()));
}

} // namespace
