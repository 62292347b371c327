// SPDX-License-Identifier: MIT
// The solver at a terminal, as a person sees it: the dialogue typed line by
// line and the screen read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"

namespace unitfrac {
namespace {

using testing_support::PtySession;
using Rows = std::vector<std::string>;

// Generous: the sanitizer build runs the longest search here in seconds.
constexpr std::chrono::seconds ProgramTime{60};

void EnterFraction(PtySession& session, const std::string& numerator, const std::string& denominator)
{
    ASSERT_TRUE(session.WaitForText("Numerator: ")) << session.ScreenText();
    session.Type(numerator + "\r");
    ASSERT_TRUE(session.WaitForText("Denominator: ")) << session.ScreenText();
    session.Type(denominator + "\r");
}

// The result line ends behind its last blank; the terminal's cursor then
// goes on to the next line, where the shell's prompt will stand.
TEST(SolverAtATerminal, FiveSixthsEndsWithTheOptimalLineAndThePromptOnTheNextLine)
{
    PtySession session(UNITFRAC_PROGRAM);
    EnterFraction(session, "5", "6");
    ASSERT_EQ(session.WaitForExit(ProgramTime), 0) << session.ScreenText();
    EXPECT_EQ(session.Rows(1, 5), (Rows{"Numerator: 5", "Denominator: 6", "", "Optimal Solution: 2 3", ""}))
        << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 5);
    EXPECT_EQ(session.CursorColumn(), 1);
    // Standard output is not the terminal: the transcript goes there, as a pipe's would.
    EXPECT_EQ(session.StandardOutput(), "Numerator: 5\nDenominator: 6\n\nOptimal Solution: 2 3\n");
    EXPECT_EQ(session.StandardOutput(), testing_support::RunWithInput(UNITFRAC_PROGRAM, "5\n6\n").output);
}

TEST(SolverAtATerminal, ANumeratorOfOneGetsTheNoticeAndWaitsForEnter)
{
    PtySession session(UNITFRAC_PROGRAM);
    EnterFraction(session, "1", "7");
    ASSERT_TRUE(session.WaitForText("Already a unit fraction?!?!")) << session.ScreenText();
    session.Settle();
    EXPECT_FALSE(session.HasExited());
    EXPECT_EQ(session.Rows(3, 4), (Rows{"Already a unit fraction?!?!", ""})) << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 4);
    EXPECT_EQ(session.CursorColumn(), 1);

    session.Type("\r");
    ASSERT_EQ(session.WaitForExit(ProgramTime), 0) << session.ScreenText();
    EXPECT_EQ(session.Rows(3, 5), (Rows{"", "Optimal Solution: 7", ""})) << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 5);
    EXPECT_EQ(session.CursorColumn(), 1);
}

// 3/2 is solved by its sixth pass; what the pass found stands on row 3
// until the result lines replace it.
TEST(SolverAtATerminal, TheProgressLineStandsOnRowThreeUntilTheResultReplacesIt)
{
    PtySession session(UNITFRAC_PROGRAM);
    EnterFraction(session, "3", "2");
    bool progressShown = false;
    ASSERT_TRUE(session.WaitUntil(
        [&session, &progressShown] {
            progressShown = progressShown || session.Row(3) == "Current Optimal Solution: 2 3 4 5 6 20";
            return session.Row(4).starts_with("Optimal Solution: ");
        },
        ProgramTime))
        << session.ScreenText();
    EXPECT_TRUE(progressShown) << session.ScreenText();
    ASSERT_EQ(session.WaitForExit(ProgramTime), 0) << session.ScreenText();
    EXPECT_EQ(session.Rows(3, 4), (Rows{"", "Optimal Solution: 2 3 4 5 6 20"})) << session.ScreenText();
}

TEST(SolverAtATerminal, AFractionThatNeedsSevenTermsEndsWithTheLiteralSearchsOptimum)
{
    // The literal odometer takes hours over this one; the result is the same.
    PtySession session(UNITFRAC_PROGRAM);
    EnterFraction(session, "732", "733");
    ASSERT_EQ(session.WaitForExit(ProgramTime), 0) << session.ScreenText();
    EXPECT_EQ(session.Rows(1, 5),
              (Rows{"Numerator: 732", "Denominator: 733", "", "Optimal Solution: 2 3 8 25 5864 8796 54975", ""}))
        << session.ScreenText();
    EXPECT_EQ(session.StandardOutput(),
              "Numerator: 732\nDenominator: 733\n\nOptimal Solution: 2 3 8 25 5864 8796 54975\n");
}

TEST(SolverAtATerminal, ADenominatorOfZeroIsRunTimeErrorTwoHundredBeforeAnyOtherOutput)
{
    PtySession session(UNITFRAC_PROGRAM);
    EnterFraction(session, "3", "0");
    ASSERT_EQ(session.WaitForExit(ProgramTime), 200) << session.ScreenText();
    // The report follows the transcript on the redirected output, as in a pipe.
    EXPECT_THAT(
        session.StandardOutput(),
        testing::MatchesRegex("Numerator: 3\nDenominator: 0\nRuntime error 200 at [0-9A-F]{4}:[0-9A-F]{4}\\.\n"));
    EXPECT_THAT(session.StandardError(),
                testing::MatchesRegex("unitfrac: run-time error 200 at [0-9A-F]{4}:[0-9A-F]{4}\n"));
    EXPECT_EQ(session.Rows(1, 4), (Rows{"Numerator: 3", "Denominator: 0", "", ""})) << session.ScreenText();
}

TEST(SolverAtATerminal, ANegativeFractionHasNoSolution)
{
    PtySession session(UNITFRAC_PROGRAM);
    EnterFraction(session, "5", "-6");
    ASSERT_EQ(session.WaitForExit(ProgramTime), 0) << session.ScreenText();
    EXPECT_EQ(session.Rows(3, 5), (Rows{"", "No solution with at most 10 terms", ""})) << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 5);
    EXPECT_EQ(session.CursorColumn(), 1);
}

// Its progress lines run past the first 60 columns of row 3.
TEST(SolverAtATerminal, AProgressLineLongerThanSixtyColumnsLeavesNothingBehind)
{
    PtySession session(UNITFRAC_PROGRAM);
    EnterFraction(session, "11543", "30937");
    ASSERT_EQ(session.WaitForExit(ProgramTime), 0) << session.ScreenText();
    EXPECT_EQ(session.Rows(3, 5), (Rows{"", "Optimal Solution: 3 28 280 5812 7265 10171 11624 674271915", ""}))
        << session.ScreenText();
}

// The progress line rewritten in place with carriage returns, no cursor placement.
TEST(SolverAtATerminal, AtADumbTerminalEndsWithWhatThePipedTranscriptShows)
{
    testing_support::PtyOptions options;
    options.terminalType = "dumb";
    PtySession session(UNITFRAC_PROGRAM, options);
    EnterFraction(session, "3", "7");
    ASSERT_EQ(session.WaitForExit(ProgramTime), 0) << session.ScreenText();
    EXPECT_EQ(session.Rows(1, 5), (Rows{"Numerator: 3", "Denominator: 7", "", "Optimal Solution: 4 7 28", ""}))
        << session.ScreenText();
    EXPECT_EQ(session.RawOutput().find('\x1b'), std::string::npos);
}

} // namespace
} // namespace unitfrac
