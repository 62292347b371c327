// SPDX-License-Identifier: MIT
// fraccount at a terminal and with piped input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/program_link.h"
#include "tests/support/pty_session.h"
#include "tests/support/terminal_modes.h"

namespace fraccount {
namespace {

using namespace std::chrono_literals;
// The tests run the program itself, on a pseudo-terminal or with piped input, and compare its
// screen, output and exit code with fixed values. They share this line, whose count belongs to the
// default limit 1000 and has to change with it.
constexpr const char* ResultLine = "No of diff. fractions 0<a<b<1000 : 303791";

TEST(FraccountAtTerminal, ShowsTheCountAndWaitsForEnter)
{
    testing_support::PtySession session(FRACCOUNT_PROGRAM);
    ASSERT_TRUE(session.WaitForText(ResultLine)) << session.ScreenText();
    // A program that failed to wait might not have ended yet when its text appears; the pause
    // gives it time to do so before HasExited is asked.
    session.Settle(200ms);
    EXPECT_FALSE(session.HasExited());
    EXPECT_EQ(session.Row(1), ResultLine);
    EXPECT_EQ(session.Row(2), "");
    EXPECT_EQ(session.CursorRow(), 2);
    EXPECT_EQ(session.CursorColumn(), 1);
    // The carriage return is Enter. The typed text is echoed on row 2, and the transcript ends
    // that row with a line feed.
    session.Type("any text\r");
    ASSERT_EQ(session.WaitForExit(), 0) << session.StandardError();
    EXPECT_EQ(session.Row(2), "any text");
    EXPECT_EQ(session.StandardOutput(), std::string(ResultLine) + "\nany text\n");
    EXPECT_TRUE(testing_support::SameModes(session.CurrentModes(), session.ModesAtStart()));
}

TEST(FraccountAtTerminal, BreakKeyAtTheWaitEndsWithCaretC)
{
    testing_support::PtySession session(FRACCOUNT_PROGRAM);
    // The count shows before its line ends: the wait is the cursor on the next line.
    ASSERT_TRUE(session.WaitUntil([&] {
        return session.Row(1) == ResultLine && session.CursorRow() == 2 && session.CursorColumn() == 1;
    })) << session.ScreenText();
    session.Type("\x1c");
    ASSERT_EQ(session.WaitForExit(), 255);
    EXPECT_EQ(session.Row(1), ResultLine);
    EXPECT_EQ(session.Row(2), "^C");
}

struct PipedCase {
    const char* name;
    const char* input;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
// struct's raw bytes.
void PrintTo(const PipedCase& c, std::ostream* os) { *os << c.name; }

class FraccountWithPipedInput : public testing::TestWithParam<PipedCase> {};

TEST_P(FraccountWithPipedInput, PrintsTheCount)
{
    const char* input = GetParam().input;
    const auto run = testing_support::RunWithInput(FRACCOUNT_PROGRAM, input);
    EXPECT_EQ(run.exitCode, 0) << '"' << input << '"' << run.error;
    // Only the first line is read: "some text\nmore\n" has its line feed at 9, which leaves "some
    // text". With no line feed, find gives npos and substr keeps the whole input.
    const std::string typed = std::string(input).substr(0, std::string(input).find('\n'));
    // An empty line adds no row, so "\n" and "" both give just the result line.
    EXPECT_EQ(run.output, std::string(ResultLine) + "\n" + (typed.empty() ? "" : typed + "\n")) << '"' << input << '"';
}

INSTANTIATE_TEST_SUITE_P(Inputs, FraccountWithPipedInput,
                         testing::Values(PipedCase{"EmptyLine", "\n"}, PipedCase{"NoInput", ""},
                                         PipedCase{"TwoLinesOfText", "some text\nmore\n"}),
                         testing_support::NameOfCase<PipedCase>);

TEST(FraccountWithPipedInput, ATranscriptThatCannotBeWrittenIsToldByName)
{
    // Started by another name, the program still gives its own.
    const testing_support::ProgramLink renamed(FRACCOUNT_PROGRAM);
    // The Full output makes writing the transcript fail, which turns the exit code from 0 to 1.
    const auto run = testing_support::RunWithStreams(
        renamed.Path(), "\n", {testing_support::StreamInput::Pipe, testing_support::StreamOutput::Full});
    EXPECT_EQ(run.error, "fraccount: cannot write the transcript: No space left on device\n");
    EXPECT_EQ(run.exitCode, 1);
}

} // namespace
} // namespace fraccount
