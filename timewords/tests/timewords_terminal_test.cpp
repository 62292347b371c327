// SPDX-License-Identifier: MIT
// timewords at a terminal, as a person sees it.
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include "tests/support/pty_session.h"
#include "tests/support/terminal_modes.h"

namespace timewords {
namespace {

using testing_support::PtyOptions;
using testing_support::PtySession;

// Runs timewords on a pseudo-terminal and checks the screen row by row, along with the cursor, the
// terminal modes and the exit code. The fixture starts a fresh program for each TEST_F; tests that
// need other start conditions build their own PtySession from PtyOptions. A test waits for text on
// the screen before it types or sends a signal, and waits for the exit before it checks the final
// screen, since the program runs at its own pace. Keys typed before the start are the deliberate
// exception.
class TimewordsAtTerminal : public testing::Test {
protected:
    PtySession session{TIMEWORDS_PROGRAM};

    // Returns void because ASSERT_TRUE needs that. A failed wait leaves only this helper, without
    // typing the keys; the calling test goes on to its next step.
    void Answer(const std::string& prompt, const std::string& keys)
    {
        ASSERT_TRUE(session.WaitForText(prompt)) << session.ScreenText();
        session.Type(keys);
    }
};

TEST_F(TimewordsAtTerminal, WritesTheTimeOnTheThirdRow)
{
    Answer("Hours: ", "3\r");
    Answer("Minutes: ", "20\r");
    ASSERT_EQ(session.WaitForExit(), 0) << session.StandardError();
    EXPECT_EQ(session.Row(1), "Hours: 3");
    EXPECT_EQ(session.Row(2), "Minutes: 20");
    EXPECT_EQ(session.Row(3), "Twenty minutes past three");
    EXPECT_EQ(session.Row(4), "");
    EXPECT_EQ(session.CursorColumn(), 1);
    EXPECT_EQ(session.CursorRow(), 4);
    EXPECT_EQ(session.StandardOutput(), "Hours: 3\nMinutes: 20\nTwenty minutes past three\n")
        << "standard output is not the terminal: the transcript goes there as well";
    // The same answers through a pipe must give the same transcript, byte for byte.
    EXPECT_EQ(session.StandardOutput(), testing_support::RunWithInput(TIMEWORDS_PROGRAM, "3\n20\n").output);
    EXPECT_TRUE(testing_support::SameModes(session.CurrentModes(), session.ModesAtStart()));
}

TEST_F(TimewordsAtTerminal, RefusedPairBringsBothPromptsBack)
{
    Answer("Hours: ", "13\r");
    Answer("Minutes: ", "5\r");
    // The first round's prompts are still on the screen, so "Hours:" alone would match at once.
    // Including the refused answer makes the wait match only the second round.
    ASSERT_TRUE(session.WaitForText("Minutes: 5\nHours:")) << session.ScreenText();
    session.Type("12\r");
    ASSERT_TRUE(session.WaitForText("Minutes: 5\nHours: 12\nMinutes:")) << session.ScreenText();
    session.Type("45\r");
    ASSERT_EQ(session.WaitForExit(), 0);
    // Two rounds of two prompts fill rows 1 to 4. 45 minutes leave 60 - 45 = 15, a quarter, to the
    // hour after twelve, which is one.
    EXPECT_EQ(session.Row(5), "Quarter to one");
}

TEST_F(TimewordsAtTerminal, BackspaceAndEscEditTheLine)
{
    Answer("Hours: ", "19");
    ASSERT_TRUE(session.WaitForText("Hours: 19"));
    session.Type("\x7f");
    ASSERT_TRUE(session.WaitUntil([this] { return session.Row(1) == "Hours: 1"; })) << session.ScreenText();
    // "Hours: " takes columns 1 to 7 and the remaining 1 takes column 8, which leaves the cursor
    // on 9. The next 1 makes the hour 11.
    EXPECT_EQ(session.CursorColumn(), 9);
    session.Type("1\r");
    Answer("Minutes: ", "59");
    ASSERT_TRUE(session.WaitForText("Minutes: 59"));
    // The 7 is typed only after the row is seen empty, since a key right behind Esc could be read
    // as part of an escape sequence.
    session.Type("\x1b");
    // The Esc key stands alone once its wait has passed.
    ASSERT_TRUE(session.WaitUntil([this] { return session.Row(2) == "Minutes:"; })) << session.ScreenText();
    EXPECT_EQ(session.CursorColumn(), 10);
    session.Type("7\r");
    ASSERT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.Row(3), "Seven minutes past eleven");
}

TEST_F(TimewordsAtTerminal, CursorAndFunctionKeysAddNothingToTheLine)
{
    // The keys around the 6 are Up, F1, F5 and Ctrl+Right. Their sequences contain digits of their
    // own, which would change the hour if they leaked into the line.
    Answer("Hours: ", "\x1b[A6\x1bOP\x1b[15~\x1b[1;5C\r");
    // The literal is split because a hex escape takes every hex digit that follows: "\x1a30" would
    // be one escape, not Ctrl+Z and 30.
    Answer("Minutes: ", "\x03\x1a"
                        "30\r");
    ASSERT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    EXPECT_EQ(session.Row(1), "Hours: 6");
    EXPECT_EQ(session.Row(2), "Minutes: 30") << "Ctrl+C and Ctrl+Z are ordinary keys";
    EXPECT_EQ(session.Row(3), "Half past six");
}

TEST_F(TimewordsAtTerminal, BreakKeyWhileTypingEndsAfterTheEcho)
{
    Answer("Hours: ", "12");
    ASSERT_TRUE(session.WaitForText("Hours: 12"));
    session.Type("\x1c"); // Ctrl+backslash
    ASSERT_EQ(session.WaitForExit(), 255);
    // The echo is ^C although the key is Ctrl+backslash, and it follows the 12 already typed.
    EXPECT_EQ(session.Row(1), "Hours: 12^C");
    EXPECT_EQ(session.CursorRow(), 2);
    EXPECT_EQ(session.CursorColumn(), 1);
    EXPECT_EQ(session.StandardOutput(), "Hours: 12^C\n");
    EXPECT_TRUE(testing_support::SameModes(session.CurrentModes(), session.ModesAtStart()));
}

TEST_F(TimewordsAtTerminal, InterruptSignalIsABreakToo)
{
    ASSERT_TRUE(session.WaitForText("Hours: "));
    session.SendSignal(SIGINT);
    // The code is 255, as for the break key, and not 128 + SIGINT.
    ASSERT_EQ(session.WaitForExit(), 255);
    EXPECT_EQ(session.Row(1), "Hours: ^C");
}

TEST_F(TimewordsAtTerminal, TerminationRestoresTheTerminal)
{
    ASSERT_TRUE(session.WaitForText("Hours: "));
    session.SendSignal(SIGTERM);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
    EXPECT_TRUE(testing_support::SameModes(session.CurrentModes(), session.ModesAtStart()));
}

TEST_F(TimewordsAtTerminal, AFaultEndsTheLineBeforeTheShellTellsOfIt)
{
    const rlimit noCoreFile{0, 0};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCoreFile), 0);
    Answer("Hours: ", "5");
    ASSERT_TRUE(session.WaitForText("Hours: 5")) << session.ScreenText();
    session.SendSignal(SIGSEGV);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGSEGV);
    EXPECT_EQ(session.Row(1), "Hours: 5");
    // Row 2, column 1 shows that a line end followed the 5, so a shell's message would start on a
    // line of its own.
    EXPECT_EQ(session.CursorRow(), 2);
    EXPECT_EQ(session.CursorColumn(), 1);
    EXPECT_TRUE(testing_support::SameModes(session.CurrentModes(), session.ModesAtStart()));
}

// Typed while the shell still starts the program, in the terminal's cooked modes.
TEST(TimewordsTypedAhead, TakesTheKeysTypedBeforeItStarted)
{
    PtyOptions options;
    // Nothing is typed later, so the dialogue can finish only if these keys survive the change to
    // raw modes.
    options.typedAhead = "3\r20\r";
    PtySession session(TIMEWORDS_PROGRAM, options);
    ASSERT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    EXPECT_EQ(session.Row(1), "Hours: 3");
    EXPECT_EQ(session.Row(2), "Minutes: 20");
    EXPECT_EQ(session.Row(3), "Twenty minutes past three");
}

TEST(TimewordsAtADumbTerminal, WritesItsDialogueAsLinesWithoutEscapeSequences)
{
    PtyOptions options;
    options.terminalType = "dumb";
    PtySession session(TIMEWORDS_PROGRAM, options);
    ASSERT_TRUE(session.WaitForText("Hours: ")) << session.ScreenText();
    session.Type("3\r");
    ASSERT_TRUE(session.WaitForText("Minutes: ")) << session.ScreenText();
    session.Type("20\r");
    ASSERT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    EXPECT_EQ(session.Row(1), "Hours: 3");
    EXPECT_EQ(session.Row(2), "Minutes: 20");
    EXPECT_EQ(session.Row(3), "Twenty minutes past three");
    // The rows alone would not show this: the raw bytes must hold no Esc at all.
    EXPECT_EQ(session.RawOutput().find('\x1b'), std::string::npos);
}

// As `setsid -w timewords < $(tty)`: no controlling terminal, and standard
// input open for reading only.
TEST(TimewordsAtAnUnwritableTerminal, SaysSoAndEndsWithExitCodeOne)
{
    PtyOptions options;
    options.controllingTerminal = false;
    PtySession session(TIMEWORDS_PROGRAM, options);
    EXPECT_EQ(session.WaitForExit(), 1);
    // This is the text of EBADF, which a write to a descriptor open only for reading gives.
    EXPECT_EQ(session.StandardError(), "timewords: cannot write the screen: Bad file descriptor\n");
}

TEST_F(TimewordsAtTerminal, RawModesWhileItRuns)
{
    // The modes are read only once the prompt shows; earlier they could still be those from before
    // the start.
    ASSERT_TRUE(session.WaitForText("Hours: "));
    const termios modes = session.CurrentModes();
    EXPECT_EQ(modes.c_lflag & (ECHO | ICANON), 0u);
    EXPECT_EQ(modes.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(modes.c_oflag & OPOST, 0u);
    // ISIG stays on so that VQUIT, Ctrl+backslash, still raises a signal. With VINTR and VSUSP
    // disabled, Ctrl+C and Ctrl+Z arrive as plain bytes.
    EXPECT_NE(modes.c_lflag & ISIG, 0u);
    EXPECT_EQ(modes.c_cc[VINTR], _POSIX_VDISABLE);
    EXPECT_EQ(modes.c_cc[VSUSP], _POSIX_VDISABLE);
    EXPECT_EQ(modes.c_cc[VQUIT], 0x1c);
}

} // namespace
} // namespace timewords
