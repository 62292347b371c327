// SPDX-License-Identifier: MIT
// Terminals of other kinds: one that cannot be written, one that takes no
// escape sequences (TERM=dumb, or no TERM), and one smaller than the screen.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "console/tests/internal/probes.h"
#include "tests/support/case_names.h"
#include "tests/support/pipe_session.h"
#include "tests/support/pty_session.h"
#include "tests/support/terminal_modes.h"

namespace console {
namespace {

using testing_support::PipeSession;
using testing_support::PtyOptions;
using testing_support::PtySession;
using testing_support::SameModes;

// As `setsid -w program < $(tty)`: the layer can only try to write to its
// standard input, which is open for reading only.
TEST(UnwritableTerminal, EndsTheProgramAtOnceAndSaysSo)
{
    PtyOptions options;
    options.controllingTerminal = false;
    PtySession session(Probe("dialogue"), options);
    EXPECT_EQ(session.WaitForExit(), 1) << "it waited for keys behind a screen nobody sees";
    // This is the system's text for EBADF, the error write() gives for a descriptor that is not
    // open for writing.
    EXPECT_EQ(session.StandardError(), "console_probe_dialogue: cannot write the screen: Bad file descriptor\n");
    // Even this early exit has to leave the terminal's modes as they were found.
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
}

// In terminalType, nullopt stands for no type at all, which is a case apart from a string that is
// present.
struct DumbCase {
    const char* name;
    std::optional<std::string> terminalType;
};

// googletest finds this by argument-dependent lookup and prints the name in a failure instead of
// the struct's bytes.
void PrintTo(const DumbCase& c, std::ostream* os) { *os << c.name; }

PtySession AtTerminalOfType(const char* mode, const std::optional<std::string>& terminalType)
{
    PtyOptions options;
    options.terminalType = terminalType;
    return PtySession(Probe(mode), options);
}

// Only the TEST_P below runs once for each case. The plain TESTs that share the suite name have no
// parameter and pick their terminal type themselves.
class DumbTerminal : public testing::TestWithParam<DumbCase> {};

TEST_P(DumbTerminal, GetsNoEscapeSequenceAndShowsTheDialogueAsItGoes)
{
    PtySession session = AtTerminalOfType("dialogue", GetParam().terminalType);
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    session.Type("one\r");
    // Waiting for the next prompt as well as the answer means the following keys are typed only
    // once this line is done with.
    ASSERT_TRUE(session.WaitForText("got one\n>")) << session.ScreenText();
    // 0x7f is DEL: it takes back the "x", so the line read is "two", and the row must show "> two"
    // although no escape sequence may be used to erase.
    session.Type("tx\x7fwo\r"); // an erasure on the way
    ASSERT_TRUE(session.WaitForText("got two\n>")) << session.ScreenText();
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0);
    // Rows takes the first and the last row, both included and counted from 1.
    EXPECT_EQ(session.Rows(1, 6), (Rows{"> one", "got one", "> two", "got two", "> end", ""}));
    // Escape sequences start with ESC, so its absence from the raw bytes rules them all out.
    EXPECT_EQ(session.RawOutput().find('\x1b'), std::string::npos) << "an escape sequence";
    EXPECT_EQ(session.CursorRequestsAnswered(), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, DumbTerminal,
                         testing::Values(DumbCase{"Dumb", "dumb"}, DumbCase{"NoType", std::nullopt},
                                         DumbCase{"EmptyType", ""}),
                         testing_support::NameOfCase<DumbCase>);

// The moves probe: "a" on row 1, a move down to row 3 for "c", a move up
// behind the "a" for "b"; a teletype cannot go back up.
TEST(DumbTerminal, AMoveUpStartsANewLineAndTypesTheRowAgain)
{
    PtySession session = AtTerminalOfType("moves", "dumb");
    ASSERT_TRUE(session.WaitForText("a b")) << session.ScreenText();
    // Row 2 stays empty on the way down to "c" on row 3. The move up cannot be made, so row 1's
    // "a" is typed again on row 4, and "b" follows it there.
    EXPECT_EQ(session.Rows(1, 5), (Rows{"a", "", "c", "a b", ""}));
    session.Type("\r");
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.RawOutput().find('\x1b'), std::string::npos) << "an escape sequence";
}

TEST(DumbTerminal, AfterAStopTheCursorsRowIsTypedAgainButNotAfterAResize)
{
    PtySession session = AtTerminalOfType("dialogue", "dumb");
    StartDialogue(session);
    // The prompt is on row 5 now. The resize must add no row and the stop one, so exactly one
    // extra ">" is expected below, and "three" lands on row 6.
    session.SendSignal(SIGWINCH);
    session.SendSignal(SIGCONT);
    // Row 5 already shows a prompt, so the wait has to be for row 6 in particular.
    ASSERT_TRUE(session.WaitUntil([&session] { return session.Row(6) == ">"; })) << session.ScreenText();
    session.Type("three\r");
    ASSERT_TRUE(session.WaitForText("got three\n>")) << session.ScreenText();
    EXPECT_EQ(session.Rows(1, 8), (Rows{"> one", "got one", "> two", "got two", ">", "> three", "got three", ">"}));
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(DumbTerminalWithPipedInput, GivesTheSameTranscript)
{
    PipeSession session(Probe("moves"), testing_support::OutputReading::WhileItRuns, "dumb");
    session.CloseInput();
    EXPECT_EQ(session.WaitForExit(), 0);
    // The finished rows in order, with "b" already in row 1: nothing is typed twice, unlike at the
    // dumb terminal above.
    EXPECT_EQ(session.Output(), "a b\n\nc\n");
}

// The dialogue probe on a model of 40 by 10 with the cursor on row 7:
// "> one", "got one", "> two", "got two", "> three", "got three", ">".
void StartThreeLines(PtySession& session)
{
    StartDialogue(session);
    session.Type("three\r");
    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on.
    ASSERT_TRUE(session.WaitForText("got three\n>")) << session.ScreenText();
}

// Counts from 1: column 3 is the cell behind the prompt "> ".
bool CursorAt(const PtySession& session, int column, int row)
{
    return session.CursorColumn() == column && session.CursorRow() == row;
}

TEST(SmallerTerminal, ShowsTheRowsAroundTheCursorWithTheCursorOnItsCell)
{
    PtySession session(Probe("dialogue"), 40, 10);
    StartThreeLines(session);
    session.Resize(40, 4);
    ASSERT_TRUE(session.WaitUntil([&session] {
        // The cursor is on row 7 of the model, so four rows show the model's rows 4 to 7 and the
        // cursor lands on the terminal's row 4. Rows and cursor are tested in one condition
        // because a redraw may be seen before the cursor is back in place.
        return session.Rows(1, 4) == Rows{"got two", "> three", "got three", ">"} && CursorAt(session, 3, 4);
    })) << session.ScreenText();
    session.Type("four\r");
    ASSERT_TRUE(session.WaitUntil([&session] {
        // The cursor has moved on to the model's row 9, and the view follows it to rows 6 to 9.
        return session.Rows(1, 4) == Rows{"got three", "> four", "got four", ">"} && CursorAt(session, 3, 4);
    })) << session.ScreenText();
    session.Type("size\r");
    ASSERT_TRUE(session.WaitForText("40 10\n>")) << "the model keeps its size";
    session.Resize(40, 10);
    ASSERT_TRUE(session.WaitUntil([&session] {
        // Eleven lines have gone into ten rows by now, so "> one" has scrolled off the top.
        return session.Rows(1, 10) == Rows{"got one", "> two",    "got two", "> three", "got three",
                                           "> four",  "got four", "> size",  "40 10",   ">"} &&
               CursorAt(session, 3, 10);
    })) << session.ScreenText();
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(SmallerTerminal, ShowsTheColumnsThatFit)
{
    PtySession session(Probe("dialogue"), 40, 10);
    StartDialogue(session);
    session.Resize(20, 10);
    session.Type("full\r");
    ASSERT_TRUE(session.WaitUntil([&session] {
        // The row of 40 is cut at column 20, not wrapped: the prompt is still on row 7.
        return session.Rows(5, 7) == Rows{"> full", std::string(20, 'x'), ">"} && CursorAt(session, 3, 7);
    })) << session.ScreenText();
    session.Resize(40, 10);
    // No key is typed before this: columns 21 to 40 must come back from the resize alone.
    ASSERT_TRUE(session.WaitUntil([&session] { return session.Row(6) == std::string(40, 'x'); }))
        << session.ScreenText();
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(SmallerTerminalWithPipedInput, AResizeSignalChangesNothing)
{
    PipeSession session(Probe("dialogue"));
    session.Type("one\n");
    ASSERT_TRUE(session.WaitUntilTaken());
    // The signal has to arrive while the probe is blocked waiting for input, with "one" already
    // read.
    ASSERT_TRUE(session.WaitUntilAsleep());
    session.SendSignal(SIGWINCH);
    session.Type("size\nend\n");
    session.CloseInput();
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.Output(), "> one\ngot one\n> size\n80 25\n> end\n");
}

} // namespace
} // namespace console
