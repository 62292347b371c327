// SPDX-License-Identifier: MIT
// The harness itself, on small shell scripts whose behaviour is known.
#include "tests/support/pty_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <set>
#include <thread>

#include "tests/support/case_names.h"
#include "tests/support/shell_script.h"

namespace testing_support {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The script's body runs in /bin/sh; `>&0` writes to the terminal, plain output goes to the pipe.
struct ScriptSession {
    explicit ScriptSession(const std::string& body, int columns = 80, int rows = 25)
        : script(body), session(script.Path(), columns, rows)
    {
    }
    // Order matters: the session starts the script's file, so the script is made first, and
    // members are destroyed in reverse, so the file is still there while the session ends.
    ShellScript script;
    PtySession session;
};

// Columns and rows count from 1, and expectedRows has an entry for each row of the screen, blank
// ones included. "Hello\n  world" leaves the cursor on row 2, column 8: two blanks and five
// letters take columns 1 to 7.
struct ScreenCase {
    const char* name;
    const char* output;  // printf format, written to the terminal
    int columns;
    int rows;
    std::vector<std::string> expectedRows;
    int cursorColumn;
    int cursorRow;
    std::vector<std::string> scrolledOff;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class PtySessionScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(PtySessionScreen, ShowsWhatTheProgramWrote)
{
    const ScreenCase& screen = GetParam();
    // The output stands between single quotes and is the format of the shell's printf, so a case
    // can hold neither a single quote nor a plain percent sign. Escapes are doubled in the C++
    // source so that printf is the one to interpret them.
    ScriptSession run(std::string("printf '") + screen.output + "' >&0", screen.columns, screen.rows);
    ASSERT_EQ(run.session.WaitForExit(), 0) << run.session.StandardError();
    EXPECT_EQ(run.session.Rows(), screen.expectedRows) << run.session.ScreenText();
    EXPECT_EQ(run.session.CursorColumn(), screen.cursorColumn);
    EXPECT_EQ(run.session.CursorRow(), screen.cursorRow);
    EXPECT_EQ(run.session.ScrolledOffRows(), screen.scrolledOff);
}

// In ScrollAtTheBottom four lines meet three rows, so "one" scrolls off and the cursor stands
// after "four" in column 5. In BackspaceAndCarriageReturn the two \b go back to column 2, X
// replaces b, and after \r Z replaces a: "ZXc". In WideGlyphTakesTwoCells the glyph fills columns
// 1 and 2 and x column 3, which puts the cursor in column 4.
INSTANTIATE_TEST_SUITE_P(
    Outputs, PtySessionScreen,
    testing::Values(
        ScreenCase{"TextAndCursor", "Hello\\n  world", 12, 3, {"Hello", "  world", ""}, 8, 2, {}},
        ScreenCase{"CursorPlacement", "\\033[2;4Hx\\033[1;1Hy", 6, 3, {"y", "   x", ""}, 2, 1, {}},
        ScreenCase{"WrapAfterTheLastColumn", "0123456789AB", 10, 3, {"0123456789", "AB", ""}, 3, 2, {}},
        // libvterm keeps the cursor on the last column until the next character arrives.
        ScreenCase{"FullRowWaitsToWrap", "0123456789", 10, 3, {"0123456789", "", ""}, 10, 1, {}},
        ScreenCase{"ScrollAtTheBottom", "one\\ntwo\\nthree\\nfour", 10, 3, {"two", "three", "four"}, 5, 3, {"one"}},
        ScreenCase{"Utf8Glyphs", "caf\\303\\251 \\342\\202\\254 \\342\\226\\222", 12, 2, {"café € ▒", ""}, 9, 1, {}},
        ScreenCase{"WideGlyphTakesTwoCells", "\\346\\274\\242x", 6, 2, {"漢x", ""}, 4, 1, {}},
        ScreenCase{"BackspaceAndCarriageReturn", "abc\\b\\bX\\rZ", 6, 2, {"ZXc", ""}, 2, 1, {}}),
    NameOfCase<ScreenCase>);

TEST(PtySessionWait, SeesATextThatLaterOutputReplaced)
{
    // One write: the text stands on the screen only until the escape sequence after it.
    ScriptSession run("printf 'flash\\033[1;1Hgone!' >&0; sleep 0.2");
    // This first run checks the end state alone: both words have five letters, so nothing of
    // "flash" is left to be seen.
    run.session.WaitForExit();
    ASSERT_EQ(run.session.Row(1), "gone!");
    ScriptSession again("printf 'flash\\033[1;1Hgone!' >&0; sleep 0.2");
    std::this_thread::sleep_for(100ms);  // both parts are waiting in the terminal by now
    // The text and its replacement can be read in one go here, so looking at the screen after the
    // whole read would miss it. The second wait must fail, since a text seen earlier does not
    // count again.
    EXPECT_TRUE(again.session.WaitForText("flash"));
    EXPECT_FALSE(again.session.WaitForText("flash", 50ms)) << "only while it stood there";
}

TEST(PtySessionBell, CountsEveryBell)
{
    // A bell rings without taking a cell, so three of them leave just the two letters in the row.
    ScriptSession run("printf 'a\\007b\\007\\007' >&0");
    ASSERT_EQ(run.session.WaitForExit(), 0);
    EXPECT_EQ(run.session.BellCount(), 3);
    EXPECT_EQ(run.session.Row(1), "ab");
}

// The code follows the shell's convention of 128 plus the signal number. That makes "exit 143" and
// an end by SIGTERM (128 + 15) look alike, and bySignal tells them apart.
struct ExitCase {
    const char* name;
    const char* body;
    int exitCode;
    bool bySignal;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class PtySessionExit : public testing::TestWithParam<ExitCase> {};

TEST_P(PtySessionExit, GivesTheExitCodeOrTheSignal)
{
    ScriptSession run(GetParam().body);
    EXPECT_EQ(run.session.WaitForExit(), GetParam().exitCode) << run.session.StandardError();
    // A child can be reaped just once, so a second answer has to come from a kept result.
    EXPECT_EQ(run.session.WaitForExit(), GetParam().exitCode) << "asked a second time";
    EXPECT_EQ(run.session.EndedBySignal(), GetParam().bySignal);
}

INSTANTIATE_TEST_SUITE_P(Ends, PtySessionExit,
                         testing::Values(ExitCase{"Normal", "exit 0", 0, false}, ExitCase{"Code", "exit 3", 3, false},
                                         ExitCase{"Highest", "exit 255", 255, false},
                                         ExitCase{"CodeOfASignal", "exit 143", 143, false},
                                         ExitCase{"Terminated", "kill -TERM $$", 128 + SIGTERM, true},
                                         ExitCase{"Killed", "kill -KILL $$", 128 + SIGKILL, true}),
                         NameOfCase<ExitCase>);

TEST(PtySessionExit, HasExitedSeesTheEndWithoutWaitingForIt)
{
    ScriptSession run("printf done >&0; exit 3");
    ASSERT_TRUE(run.session.WaitForText("done"));
    // "done" is written before the shell exits, so the first check may still find it running;
    // WaitUntil repeats the check. WaitForExit must then still give the code although the end was
    // already noticed.
    EXPECT_TRUE(run.session.WaitUntil([&run] { return run.session.HasExited(); }));
    EXPECT_EQ(run.session.WaitForExit(), 3);
}

TEST(PtySessionSignal, SendSignalEndsTheProgram)
{
    // With exec, sleep takes the place of the shell and gets the signal itself. Without it the
    // shell could die alone and leave a sleep behind that holds the pipes open.
    ScriptSession run("printf ready >&0; exec sleep 10");
    ASSERT_TRUE(run.session.WaitForText("ready"));
    run.session.SendSignal(SIGTERM);
    EXPECT_EQ(run.session.WaitForExit(), 128 + SIGTERM);
}

// The outer shell has no trap for USR1 and would be ended by it, so its exit code 0 and its last
// line show that the signal went to the inner shell alone. The 5 is the exit code from the inner
// trap.
TEST(PtySessionSignal, SendSignalToForegroundReachesTheForegroundJobOnly)
{
    // With job control the shell runs the inner one in a process group of its own.
    ScriptSession run("set -m; sh -c 'trap \"echo job got it; exit 5\" USR1; printf ready >&0; "
                      "while :; do sleep 0.05; done'; echo \"shell goes on after $?\"");
    // The trap is set before "ready" is written; a signal sent earlier would end the inner shell.
    ASSERT_TRUE(run.session.WaitForText("ready"));
    run.session.SendSignalToForeground(SIGUSR1);
    EXPECT_EQ(run.session.WaitForExit(), 0);
    EXPECT_EQ(run.session.StandardOutput(), "job got it\nshell goes on after 5\n");
}

TEST(PtySessionSignal, ResizeTellsTheProgramItsNewSize)
{
    // The loop sleeps in short steps because the shell runs a trap only after the current command
    // has ended. WINCH is ignored by default, so without the wait for "ready" a resize could pass
    // unnoticed and the loop would go on.
    ScriptSession run("trap 'stty size; exit 0' WINCH; printf ready >&0; while :; do sleep 0.05; done");
    ASSERT_TRUE(run.session.WaitForText("ready"));
    run.session.Resize(100, 30);
    EXPECT_EQ(run.session.WaitForExit(), 0);
    // stty prints rows before columns, the reverse of the order Resize takes them in.
    EXPECT_EQ(run.session.StandardOutput(), "30 100\n");
    EXPECT_EQ(run.session.Rows().size(), 30u);
    EXPECT_EQ(run.session.Row(1), "ready");
}

TEST(PtySessionScreen, WriteToScreenShowsBesideTheProgramsOutput)
{
    // The read holds the program still between its two outputs, so the text from outside lands at
    // a known place.
    ScriptSession run("printf 'ready\\n' >&0; read x; printf after >&0");
    ASSERT_TRUE(run.session.WaitForText("ready"));
    run.session.WriteToScreen("from outside ");
    EXPECT_EQ(run.session.Row(2), "from outside");
    // The terminal turns the carriage return into the line feed that ends the read, and its echo
    // moves the cursor to the next row. That is why "after" stands on row 3.
    run.session.Type("\r");
    ASSERT_EQ(run.session.WaitForExit(), 0);
    EXPECT_EQ(run.session.Row(3), "after") << run.session.ScreenText();
}

TEST(PtySessionStreams, KeepsStandardOutputAndErrorOffTheScreen)
{
    ScriptSession run("echo out; echo err >&2; printf screen >&0; echo more");
    ASSERT_EQ(run.session.WaitForExit(), 0);
    EXPECT_EQ(run.session.StandardOutput(), "out\nmore\n");
    EXPECT_EQ(run.session.StandardError(), "err\n");
    EXPECT_EQ(run.session.Row(1), "screen");
    EXPECT_EQ(run.session.Row(2), "");
    EXPECT_THAT(run.session.ScreenText(), testing::Not(HasSubstr("out")));
}

TEST(PtySessionStreams, StandardOutputOnTheTerminalWhenAsked)
{
    // Built from its two parts because ScriptSession has no parameter for where standard output
    // goes. Standard error is expected in its pipe all the same.
    ShellScript script("echo out; echo err >&2");
    PtySession session(script.Path(), 80, 25, StandardOutputTo::Terminal);
    ASSERT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.Row(1), "out");
    EXPECT_EQ(session.StandardOutput(), "");
    EXPECT_EQ(session.StandardError(), "err\n");
}

TEST(PtySessionStreams, ChattyProgramNeverBlocks)
{
    // Each amount is more than a pipe or terminal buffers by default, so the program gets to its
    // end only if all three are drained while it runs. The last part writes to /dev/tty because
    // standard input of that tr is the pipe, not the terminal.
    ScriptSession run("head -c 300000 /dev/zero | tr '\\0' o; head -c 300000 /dev/zero | tr '\\0' e >&2; "
                      "head -c 100020 /dev/zero | tr '\\0' s >/dev/tty");
    ASSERT_EQ(run.session.WaitForExit(10s), 0) << run.session.StandardError().substr(0, 200);
    EXPECT_EQ(run.session.StandardOutput(), std::string(300000, 'o'));
    EXPECT_EQ(run.session.StandardError(), std::string(300000, 'e'));
    EXPECT_EQ(run.session.Row(25), std::string(20, 's'));  // 1250 full rows of 80, then 20 more
}

TEST(PtySessionInput, TypedKeysReachTheProgram)
{
    ScriptSession run("printf 'Name? ' >&0; read x; echo \"got $x\"");
    ASSERT_TRUE(run.session.WaitForText("Name? ")) << run.session.ScreenText();
    run.session.Type("abc\r");
    ASSERT_EQ(run.session.WaitForExit(), 0);
    EXPECT_EQ(run.session.StandardOutput(), "got abc\n");
    EXPECT_EQ(run.session.Row(1), "Name? abc") << "the terminal's own echo";
}

TEST(PtySessionInput, SignalKeysReachTheProgramThroughItsControllingTerminal)
{
    ScriptSession run("trap 'echo interrupted; exit 7' INT; printf ready >&0; while :; do sleep 0.05; done");
    ASSERT_TRUE(run.session.WaitForText("ready"));
    // This is Ctrl-C as a byte. The terminal itself turns it into SIGINT for its foreground
    // process group, and exit code 7 shows that the trap ran.
    run.session.Type("\x03");
    EXPECT_EQ(run.session.WaitForExit(), 7);
    EXPECT_EQ(run.session.StandardOutput(), "interrupted\n");
}

TEST(PtySessionInput, TypingMoreThanTheTerminalBuffersWaitsForTheProgram)
{
    // Raw mode is needed because in cooked mode the terminal holds input back until a line ends
    // and limits the line's length. It is set before "go", so no key is typed under the old modes.
    ScriptSession run("stty raw -echo; printf go >&0; head -c 50000 | wc -c");
    ASSERT_TRUE(run.session.WaitForText("go"));
    run.session.Type(std::string(50000, 'k'));
    ASSERT_EQ(run.session.WaitForExit(), 0);
    EXPECT_EQ(run.session.StandardOutput(), "50000\n");
}

// The answer has the form ESC [ row ; column R, with the row first. The script reads exactly six
// bytes, so row and column must each have one digit.
struct CursorRequestCase {
    const char* name;
    const char* body;  // writes, then asks for the cursor position
    const char* answer;
};

void PrintTo(const CursorRequestCase& c, std::ostream* os) { *os << c.name; }

class PtySessionCursorRequest : public testing::TestWithParam<CursorRequestCase> {};

TEST_P(PtySessionCursorRequest, IsAnsweredWithTheCursorPosition)
{
    // The six bytes of the answer come back as input; ESC shows as E on standard output.
    ScriptSession run(std::string("stty -icanon -echo min 1; ") + GetParam().body +
                      "; r=$(dd bs=1 count=6 2>/dev/null); printf '%s' \"$r\" | tr '\\033' E");
    ASSERT_EQ(run.session.WaitForExit(), 0) << run.session.StandardError();
    EXPECT_EQ(run.session.StandardOutput(), GetParam().answer);
    EXPECT_EQ(run.session.CursorRequestsAnswered(), 1);
}

// After "abc" the cursor waits in column 4 of row 1. In the split case it is placed on row 3,
// column 5, and "ab" moves it to column 7; the pause lets the two halves of the request arrive
// apart.
INSTANTIATE_TEST_SUITE_P(
    Requests, PtySessionCursorRequest,
    testing::Values(CursorRequestCase{"AfterText", "printf 'abc\\033[6n' >&0", "E[1;4R"},
                    CursorRequestCase{"AfterPlacement", "printf '\\033[7;9H\\033[6n' >&0", "E[7;9R"},
                    CursorRequestCase{"SplitAcrossWrites",
                                      "printf '\\033[3;5Hab\\033[' >&0; sleep 0.05; printf '6n' >&0", "E[3;7R"}),
    NameOfCase<CursorRequestCase>);

// Other tests build on these modes: ICRNL makes a typed \r end a line, ISIG turns Ctrl-C into a
// signal, and ONLCR makes \n go back to the first column.
TEST(PtySessionModes, StartInCookedModes)
{
    ScriptSession run("exit 0");
    const termios modes = run.session.ModesAtStart();
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ISIG);
    EXPECT_TRUE(modes.c_iflag & ICRNL);
    EXPECT_TRUE(modes.c_iflag & IXON);
    EXPECT_TRUE(modes.c_oflag & OPOST);
    EXPECT_TRUE(modes.c_oflag & ONLCR);
}

TEST(PtySessionModes, CurrentModesShowWhatTheProgramLeftBehind)
{
    ScriptSession run("stty raw -echo");
    ASSERT_EQ(run.session.WaitForExit(), 0) << run.session.StandardError();
    // Asked after the program has ended, so the terminal's modes must still be readable then.
    const termios modes = run.session.CurrentModes();
    EXPECT_FALSE(modes.c_lflag & ICANON);
    EXPECT_FALSE(modes.c_lflag & ECHO);
    EXPECT_FALSE(modes.c_lflag & ISIG);
    EXPECT_TRUE(run.session.ModesAtStart().c_lflag & ICANON) << "the modes at start are kept";
}

TEST(PtySessionModes, ProgramThatRestoresItsModesLeavesThemAsAtStart)
{
    // stty -g prints the modes in a form that stty takes back as an argument. It works inside
    // $(...) because stty reads them from standard input, which is still the terminal.
    ScriptSession run("saved=$(stty -g); stty raw -echo; stty \"$saved\"");
    ASSERT_EQ(run.session.WaitForExit(), 0) << run.session.StandardError();
    const termios before = run.session.ModesAtStart();
    const termios after = run.session.CurrentModes();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST(PtySessionChild, RunsOnItsOwnTerminalOfTheGivenSize)
{
    // Opening /dev/tty fails for a process without a controlling terminal. The parentheses keep
    // such a failure in a subshell, as a failed redirection on the built-in ":" may end the shell
    // that runs it.
    ScriptSession run("stty size; echo \"$TERM\"; [ -t 0 ] && echo stdin-is-a-tty; "
                      "[ -t 1 ] || echo stdout-is-not; (: </dev/tty) && echo has-controlling-terminal",
                      30, 7);
    ASSERT_EQ(run.session.WaitForExit(), 0) << run.session.StandardError();
    EXPECT_THAT(Lines(run.session.StandardOutput()),
                ElementsAre("7 30", "xterm-256color", "stdin-is-a-tty", "stdout-is-not", "has-controlling-terminal"));
}

std::set<std::string> OpenDescriptors(const std::string& listing)
{
    const std::vector<std::string> lines = Lines(listing);
    return {lines.begin(), lines.end()};
}

// Names are kept as text, the way ls prints them, so that both sets compare directly.
std::set<std::string> OpenDescriptorsOfThisProcess()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(PtySessionChild, InheritsNoDescriptorOfTheHarness)
{
    // Descriptors this test process was given without close-on-exec are not the harness's.
    const std::set<std::string> inheritedFromOutside = OpenDescriptorsOfThisProcess();
    // With exec, ls is the child itself, and /proc/self/fd shows the descriptors it has rather
    // than those of a process the shell started. The set above is taken first, before the session
    // opens any of its own.
    ScriptSession run("exec ls /proc/self/fd");
    ASSERT_EQ(run.session.WaitForExit(), 0) << run.session.StandardError();
    // ls opens the directory it lists as descriptor 3.
    for (const std::string& descriptor : OpenDescriptors(run.session.StandardOutput())) {
        EXPECT_TRUE(descriptor == "0" || descriptor == "1" || descriptor == "2" || descriptor == "3" ||
                    inheritedFromOutside.contains(descriptor))
            << "descriptor " << descriptor << " leaked into the child";
    }
}

TEST(PtySessionChild, ProgramThatCannotStartEndsWith127)
{
    // A program that cannot be started does not make the constructor fail; it shows as an exit
    // code, 127 as in the shell, and a message on standard error.
    PtySession session("/nonexistent/program");
    EXPECT_EQ(session.WaitForExit(), 127);
    EXPECT_THAT(session.StandardError(), HasSubstr("cannot start /nonexistent/program"));
}

std::size_t OpenDescriptorCount()
{
    // Reading the directory takes a descriptor that is listed too. It adds one to each count, so
    // two counts still compare.
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

TEST(PtySessionChild, LeavesNoDescriptorOpen)
{
    const std::size_t before = OpenDescriptorCount();
    {
        // Two ways to end are covered: a session whose program was waited for, and one destroyed
        // while its program still runs. The inner scope destroys both before the second count.
        ScriptSession ended("exit 0");
        ended.session.WaitForExit();
        ScriptSession running("exec sleep 10");
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(PtySessionTimeout, WaitsGiveUpWithoutHanging)
{
    ScriptSession run("printf waiting >&0; exec sleep 10");
    ASSERT_TRUE(run.session.WaitForText("waiting"));
    EXPECT_FALSE(run.session.WaitForText("never shown", 100ms));
    // -1 means that the time ran out, not that the program ended: it is left running, which
    // HasExited confirms.
    EXPECT_EQ(run.session.WaitForExit(100ms), -1);
    EXPECT_FALSE(run.session.HasExited());
    run.session.Settle(20ms);  // the destructor then kills the sleeping child
}

TEST(PtySessionTimeout, SettleEndsWhileTheProgramKeepsWriting)
{
    // The loop neither ends nor pauses, so Settle cannot rely on the output stopping and has to
    // return by its time limits.
    ScriptSession run("while :; do printf x >&0; done");
    run.session.Settle(100ms, 200ms);
    EXPECT_THAT(run.session.ScreenText(), HasSubstr("xxx"));
}

TEST(PtySessionWaitForText, MatchesTrailingBlanksAndTextAcrossRows)
{
    // Row drops blanks at the end of a row, but WaitForText must match them, since prompts often
    // end in one. Rows are joined by a line feed in the text it searches, which lets one wait span
    // two rows.
    ScriptSession run("printf 'Numerator: \\nnext' >&0; exec sleep 10");
    EXPECT_TRUE(run.session.WaitForText("Numerator: "));
    EXPECT_TRUE(run.session.WaitForText("Numerator:\nnext"));
    EXPECT_EQ(run.session.Row(1), "Numerator:");
}

} // namespace
} // namespace testing_support
