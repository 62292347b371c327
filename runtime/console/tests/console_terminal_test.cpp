// SPDX-License-Identifier: MIT
// The layer on a real pseudo-terminal, read back through a terminal emulator.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "console/tests/internal/probes.h"
#include "tests/support/case_names.h"
#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"
#include "tests/support/terminal_modes.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using testing_support::PtySession;
using testing_support::SameModes;

// Runs small probe programs on a pseudo-terminal, directly or through a shell script, and checks
// what a terminal emulator shows of them. A test waits for known text before it types or sends a
// signal, because the probe is a separate process and input sent too early would meet a program
// that is not ready. The probe then ends by a key, a command, a break or a signal, and the checks
// cover screen rows, cursor, exit code and, where the ending matters, the terminal modes compared
// with those at the start.
struct KeyCase {
    const char* name;
    // The raw bytes a terminal sends for the keys, escape sequences included.
    const char* typed;
    // Decimal codes as the probe lists them. A key without a character gives two numbers, 0 and
    // its scan code: cursor up is "0 72".
    const char* codes;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the struct
// as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeysAtTerminal : public testing::TestWithParam<KeyCase> {};

TEST_P(KeysAtTerminal, ArriveAsPcKeyCodes)
{
    PtySession session(Probe("keys"));
    ASSERT_TRUE(session.WaitForText("Keys: ")) << session.ScreenText();
    session.Type(GetParam().typed);
    // The q ends the probe and is not listed itself, so the row holds the codes of the case alone.
    session.Type("q");
    ASSERT_EQ(session.WaitForExit(), 0) << session.StandardError();
    EXPECT_EQ(session.Row(1), std::string("Keys: ") + GetParam().codes);
}

// Both bytes a terminal may send for Backspace, 7f and 08, give 8. Cursor keys count in either
// form, ESC [ or ESC O. In the UTF-8 case é becomes 130 and the light shade 176, while the euro
// sign, which code page 437 lacks, gives nothing. An unknown sequence must be consumed to its
// final letter, or its tail would show up as typed characters before the 120 of x.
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
    testing_support::NameOfCase<KeyCase>);

// A lone Esc and the start of a key sequence are the same byte, so only the time until the next
// byte tells them apart. Both outcomes are tried: Esc followed by nothing gives 27, Esc followed
// by "[A" after 20 ms gives 0 72.
TEST(EscapeKeyAtTerminal, StandsAloneAfterItsWait)
{
    PtySession session(Probe("keys"));
    ASSERT_TRUE(session.WaitForText("Keys: ")) << session.ScreenText();
    session.Type("\x1b");
    // Seeing 27 first proves that the first Esc is finished, so the second one starts a sequence
    // of its own.
    ASSERT_TRUE(session.WaitForText("Keys: 27 ")) << session.ScreenText();
    session.Type("\x1b");
    std::this_thread::sleep_for(20ms); // a slow typist, still within the Esc key's wait
    session.Type("[A");
    ASSERT_TRUE(session.WaitForText("Keys: 27 0 72 ")) << "Esc [ A typed slowly still counts as one key";
    session.Type("q");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(ScreenAtTerminal, ShowsTheModel)
{
    PtySession session(Probe("screen"), 20, 5);
    ASSERT_TRUE(session.WaitForText("z")) << session.ScreenText();
    // The z is not the last output: the cursor still has to reach row 3, so the checks wait for
    // the rest.
    session.Settle();
    EXPECT_EQ(session.Row(1), std::string(20, 'x'));
    EXPECT_EQ(session.Row(2), "y\u263A\u00E9\u2591 z") << "glyphs of code page 437, code 0 as a blank";
    // The bell sounds once and takes no cell, so no glyph for it appears in row 2.
    EXPECT_EQ(session.BellCount(), 1);
    EXPECT_EQ(session.CursorRow(), 3);
    EXPECT_EQ(session.CursorColumn(), 1);
    session.Type("\r");
    ASSERT_TRUE(session.WaitForText("Z"));
    session.Settle();
    // The Z in the bottom right cell scrolled the screen at once.
    EXPECT_EQ(session.Row(1), "y\u263A\u00E9\u2591 z");
    // Z was written in row 5, column 20; the scroll by one line moved it to row 4, behind 19
    // blanks, just as the old row 2 became row 1.
    EXPECT_EQ(session.Row(4), std::string(19, ' ') + "Z");
    EXPECT_EQ(session.Row(5), "");
    EXPECT_EQ(session.CursorRow(), 5);
    EXPECT_EQ(session.CursorColumn(), 1);
    session.Type("\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.StandardError();
}

// Many terminals hold the cursor on the last column after a full row and wrap only with the next
// character. Here 20 characters in 20 columns must put it at row 2, column 1 at once, so the Enter
// that follows moves it to row 3 and leaves row 2 empty.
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

// Output begins at row 3, column 3, so 18 characters fill that row to column 20 and y wraps to row
// 4. A model that assumed column 1 would disagree with the terminal about where the row ends.
TEST(ScreenAtTerminal, StartsFromTheCursorTheTerminalReports)
{
    PtySession session(Probe("away"), 20, 6);
    ASSERT_TRUE(session.WaitForText("y")) << session.ScreenText();
    session.Type("\r");
    ASSERT_EQ(session.WaitForExit(), 0);
    EXPECT_GE(session.CursorRequestsAnswered(), 1);
    EXPECT_EQ(session.Row(3), "  " + std::string(18, 'x'));
    EXPECT_EQ(session.Row(4), "y") << session.ScreenText();
}

TEST(BreakAtTerminal, SecondBreakEndsAComputingProgram)
{
    PtySession session(Probe("compute"));
    ASSERT_TRUE(WaitUntilComputing(session)) << session.ScreenText();
    session.Type("\x1c");
    // Nothing shows that a break is pending; give it time to end the program wrongly.
    session.Settle(200ms);
    ASSERT_FALSE(session.HasExited()) << "the first break waits for a console operation";
    EXPECT_EQ(session.Row(1), "busy");
    session.Type("\x1c");
    ASSERT_EQ(session.WaitForExit(), 255);
    EXPECT_EQ(session.Row(1), "busy ^C");
    EXPECT_EQ(session.CursorRow(), 2);
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
}

TEST(BreakAtTerminal, HangUpRestoresAndEnds)
{
    PtySession session(Probe("keys"));
    ASSERT_TRUE(session.WaitForText("Keys: ")) << session.ScreenText();
    session.SendSignal(SIGHUP);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGHUP);
    // WaitForExit gives 128 plus the signal's number for a death by signal, 129 for SIGHUP. This
    // check tells such a death from a plain exit with that code, so the signal must still take its
    // effect after the modes are restored.
    EXPECT_TRUE(session.EndedBySignal());
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
}

// Unlike a first break, SIGTERM does not wait for a console operation. The cursor stood behind
// "busy " in row 1, so a line end has to be written before the program dies.
TEST(BreakAtTerminal, TerminationOfAComputingProgramRestoresAndEnds)
{
    PtySession session(Probe("compute"));
    ASSERT_TRUE(WaitUntilComputing(session)) << session.ScreenText();
    session.SendSignal(SIGTERM);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
    EXPECT_TRUE(session.EndedBySignal());
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    EXPECT_EQ(session.CursorRow(), 2) << "the shell's prompt on a line of its own";
    EXPECT_EQ(session.CursorColumn(), 1);
}

class FatalSignalAtTerminal : public testing::Test {
protected:
    // The limit is inherited by the probe, which is started later from this process. A failed
    // assertion in SetUp keeps the test body from running.
    void SetUp() override { ForbidCoreFiles(); }
};

TEST_F(FatalSignalAtTerminal, AnAbortInTheProgramRestoresTheModes)
{
    PtySession session(Probe("dialogue"));
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    session.Type("abort\r");
    EXPECT_EQ(session.WaitForExit(), 128 + SIGABRT);
    EXPECT_TRUE(session.EndedBySignal());
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
}

// The parameter is the signal that asks for the redraw.
class RedrawAtTerminal : public testing::TestWithParam<int> {};

TEST_P(RedrawAtTerminal, DrawsTheScreenAgainFromTheModel)
{
    PtySession session(Probe("dialogue"));
    StartDialogue(session);
    // This goes to the emulator behind the layer's back, so the model still holds the dialogue
    // while the screen does not. It also leaves the cursor at row 2, column 1, so the cursor
    // checks below pass only if the redraw puts it back behind the prompt.
    session.WriteToScreen("\x1b[H\x1b[2Jthe screen lost\r\n"); // as another program may leave it
    session.SendSignal(GetParam());
    ASSERT_TRUE(session.WaitUntil([&session] { return session.Rows(1, 6) == DialogueOfTwoLines; }))
        << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 5);
    EXPECT_EQ(session.CursorColumn(), 3);
    session.Type("three\r");
    ASSERT_TRUE(session.WaitForText("got three\n>")) << session.ScreenText();
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, RedrawAtTerminal, testing::Values(SIGWINCH, SIGCONT),
                         [](const testing::TestParamInfo<int>& param) {
                             // Gives the name without SIG, such as WINCH, which is valid as part
                             // of a test name.
                             return std::string(sigabbrev_np(param.param));
                         });

// No console operation follows in the compute probe, so the redraw cannot be put off until the
// next one.
TEST(RedrawAtTerminal, AComputingProgramIsDrawnAgainAtOnce)
{
    PtySession session(Probe("compute"));
    ASSERT_TRUE(WaitUntilComputing(session)) << session.ScreenText();
    // Clearing the screen makes the condition of WaitUntilComputing false again; the second wait
    // can pass only after a redraw.
    session.WriteToScreen("\x1b[H\x1b[2J");
    session.SendSignal(SIGWINCH);
    ASSERT_TRUE(WaitUntilComputing(session)) << session.ScreenText();
    session.SendSignal(SIGTERM);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
}

// The program keeps the 40 by 10 screen it started with, even on a terminal of 60 by 12. A row
// must therefore wrap after 40 characters although the terminal has room for 20 more.
TEST(RedrawAtTerminal, AResizedTerminalKeepsTheScreensSize)
{
    PtySession session(Probe("dialogue"), 40, 10);
    StartDialogue(session);
    session.WriteToScreen("\x1b[H\x1b[2J"); // a terminal may lose its content as it is resized
    // A changed window size makes the kernel send SIGWINCH to the foreground process group, so the
    // test sends none itself.
    session.Resize(60, 12);
    ASSERT_TRUE(session.WaitUntil([&session] { return session.Rows(1, 6) == DialogueOfTwoLines; }))
        << session.ScreenText();
    session.Type("size\r");
    ASSERT_TRUE(session.WaitForText("\n40 10\n>")) << session.ScreenText();
    session.Type("full\r");
    ASSERT_TRUE(session.WaitForText(std::string(40, 'x') + "\n>")) << "wrapped after the 40th column";
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0);
}

// A shell with job control runs the probe as its foreground job, as a
// person's shell does; a stop is then undone by the shell's fg.
TEST(StopAtTerminal, GivesTheTerminalBackAndTakesItAgainOnContinue)
{
    // printf writes to descriptor 0, the terminal. The read holds the shell between the stop and
    // fg, so the modes can be checked while the probe is stopped.
    const testing_support::ShellScript script =
        JobControlScript(Probe("dialogue") + "\nprintf 'stopped\\n' >&0\nread answer\nfg >/dev/null\n");
    PtySession session(script.Path());
    StartDialogue(session);
    // The session's own process is the shell; the probe runs in a process group of its own, which
    // is the one to stop.
    session.SendSignalToForeground(SIGTSTP);
    ASSERT_TRUE(session.WaitForText("stopped")) << session.ScreenText();
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    session.Type("\r"); // the shell's read; then fg
    // The redraw must also remove "stopped" from the screen. The exit code 0 expected at the end
    // is the shell's, which takes it from fg and so from the probe.
    ResumeDialogue(session);
}

TEST(StopAtTerminal, CtrlZIsAnOrdinaryKey)
{
    PtySession session(Probe("keys"));
    ASSERT_TRUE(session.WaitForText("Keys: ")) << session.ScreenText();
    session.Type("\x1a");
    ASSERT_TRUE(session.WaitForText("Keys: 26 ")) << session.ScreenText();
    session.Type("q");
    EXPECT_EQ(session.WaitForExit(), 0);
}

// Where the program's last output leaves the cursor inside a row, the
// terminal's cursor goes on to the start of the next line.
struct LastLineCase {
    const char* name;
    const char* typed;
    bool breakKeyAfter; // once the typed keys show
    int exitCode;
    // The screen from row 1 down to the cursor. The last entry is the empty row where the cursor
    // must end up, so the number of rows is also the cursor's row.
    Rows rows;
};

void PrintTo(const LastLineCase& c, std::ostream* os) { *os << c.name; }

class LastLineAtTerminal : public testing::TestWithParam<LastLineCase> {};

TEST_P(LastLineAtTerminal, LeavesTheCursorAtTheStartOfALine)
{
    PtySession session(Probe("dialogue"), 40, 10);
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    session.Type(GetParam().typed);
    if (GetParam().breakKeyAfter) {
        // A break sent sooner could end the program before the keys are echoed, and "> ab^C" would
        // lack some of them.
        ASSERT_TRUE(session.WaitForText(std::string("> ") + GetParam().typed)) << session.ScreenText();
        session.Type("\x1c");
    }
    EXPECT_EQ(session.WaitForExit(), GetParam().exitCode);
    const Rows& rows = GetParam().rows;
    EXPECT_EQ(session.Rows(1, static_cast<int>(rows.size())), rows) << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), static_cast<int>(rows.size()));
    EXPECT_EQ(session.CursorColumn(), 1);
}

// A line end is added only where the cursor is inside a row: "ending here" gets one, while after
// "end" no further empty row appears. On the bottom row, four times "> full" with its row of x
// take 8 rows, and "> stay" and "ending here" fill the 10; the added line end then scrolls by one.
INSTANTIATE_TEST_SUITE_P(
    Ends, LastLineAtTerminal,
    testing::Values(LastLineCase{"InsideARow", "stay\r", false, 0, {"> stay", "ending here", ""}},
                    LastLineCase{"AtTheStartOfARow", "end\r", false, 0, {"> end", ""}},
                    LastLineCase{"AfterABreak", "ab", true, 255, {"> ab^C", ""}},
                    LastLineCase{"AfterAnErrorReportedElsewhere", "fail\r", false, 200, {"> fail", "failing", ""}},
                    // Ten rows: the line end scrolls "> full" off the top.
                    LastLineCase{"OnTheBottomRow",
                                 "full\rfull\rfull\rfull\rstay\r",
                                 false,
                                 0,
                                 {std::string(40, 'x'), "> full", std::string(40, 'x'), "> full", std::string(40, 'x'),
                                  "> full", std::string(40, 'x'), "> stay", "ending here", ""}}),
    testing_support::NameOfCase<LastLineCase>);

// With standard output on the terminal, the report continues the row of "failing" and brings its
// own line end. A second one from the layer would put the cursor on row 4 instead of 3.
TEST(LastLineAtTerminal, AnErrorReportOnTheTerminalEndsItsLineItself)
{
    PtySession session(Probe("dialogue"), 80, 25, testing_support::StandardOutputTo::Terminal);
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    session.Type("fail\r");
    EXPECT_EQ(session.WaitForExit(), 200);
    EXPECT_EQ(session.Rows(1, 3), (Rows{"> fail", "failingRuntime error 200 at 0001:0002.", ""}))
        << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 3);
    EXPECT_EQ(session.CursorColumn(), 1);
    EXPECT_EQ(session.StandardError(), "console_probe_dialogue: run-time error 200 at 0001:0002\n")
        << "standard error is a pipe here, where a script looks for the error";
}

// Standard error on the terminal too: the report shows there once.
TEST(LastLineAtTerminal, AnErrorReportThatTheTerminalShowsIsNotToldTwice)
{
    // exec replaces the shell, so the exit code comes from the probe itself. The redirection sends
    // standard error where standard output goes, to the terminal.
    const testing_support::ShellScript errorToTerminal("exec '" + Probe("dialogue") + "' 2>&1");
    PtySession session(errorToTerminal.Path(), 80, 25, testing_support::StandardOutputTo::Terminal);
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    session.Type("fail\r");
    EXPECT_EQ(session.WaitForExit(), 200);
    // The empty third row shows that the line starting with the program's name, which the test
    // above finds on the pipe, is left out here.
    EXPECT_EQ(session.Rows(1, 3), (Rows{"> fail", "failingRuntime error 200 at 0001:0002.", ""}))
        << session.ScreenText();
}

// Opening a file returns the lowest free descriptor, so with 1 closed the terminal could easily
// land there.
TEST(DescriptorsAtTerminal, AClosedStandardOutputStaysClosed)
{
    // Had the layer's own descriptor for the terminal taken 1, the report would show.
    PtySession session(Probe("dialogue"), 80, 25, testing_support::StandardOutputTo::Nowhere);
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    session.Type("fail\r");
    EXPECT_EQ(session.WaitForExit(), 200);
    // The failed write is told first, then the error itself, and the exit code stays 200.
    EXPECT_EQ(session.StandardError(),
              "console_probe_dialogue: cannot write the run-time error report: Bad file descriptor\n"
              "console_probe_dialogue: run-time error 200 at 0001:0002\n");
    EXPECT_EQ(session.Row(2), "failing");
    EXPECT_EQ(session.Row(3), "");
}

} // namespace
} // namespace console
