// SPDX-License-Identifier: MIT
// timewords with its keys piped in: the transcript of its screen.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/case_names.h"
#include "tests/support/pipe_session.h"
#include "tests/support/program_link.h"
#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"

namespace timewords {
namespace {

// Pipes keys into the timewords program and compares what it leaves behind: the transcript on
// standard output, the exit code and the message on standard error. The rows of StreamCase feed
// one parameterized test. The separate tests need a setup that a row cannot express: an output
// that is full, a reader that leaves early, or a signal sent between two answers.
struct StreamCase {
    const char* name;
    const char* input;
    const char* transcript;
    int exitCode;
    const char* error = "";
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the struct's bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class TimewordsWithPipedInput : public testing::TestWithParam<StreamCase> {};

TEST_P(TimewordsWithPipedInput, PrintsItsTranscript)
{
    const auto run = testing_support::RunWithInput(TIMEWORDS_PROGRAM, GetParam().input);
    EXPECT_EQ(run.output, GetParam().transcript);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.error;
    EXPECT_EQ(run.error, GetParam().error);
}

const char* const InputEnded = "timewords: input ended before the dialogue did\n";

// In the refused pairs -1 becomes 255 and x becomes 0, so neither is an hour from 1 to 12. 12:31
// is 60 - 31 = 29 minutes before the next hour, which wraps round to one. In the last two rows the
// first prompt at the end of input counts as an empty answer; the next one ends the run.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TimewordsWithPipedInput,
    testing::Values(
        StreamCase{"ThreeTwenty", "3\n20\n", "Hours: 3\nMinutes: 20\nTwenty minutes past three\n", 0},
        StreamCase{"CarriageReturns", "6\r\n30\r\n", "Hours: 6\nMinutes: 30\nHalf past six\n", 0},
        StreamCase{"LastLineWithoutLineEnd", "7\n0", "Hours: 7\nMinutes: 0\nseven o'clock\n", 0},
        StreamCase{"EmptyMinuteIsOClock", "7\n\n", "Hours: 7\nMinutes:\nseven o'clock\n", 0},
        StreamCase{"LowEightBitsCount", "268\n5\n", "Hours: 268\nMinutes: 5\nFive minutes past twelve\n", 0},
        StreamCase{"RefusedPairsAreAskedAgain", "0\n5\n-1\n5\nx\n5\n12\n31\n",
                   "Hours: 0\nMinutes: 5\nHours: -1\nMinutes: 5\nHours: x\nMinutes: 5\nHours: 12\nMinutes: 31\n"
                   "Twenty nine minutes to one\n",
                   0},
        // Typed text is UTF-8, as at a terminal.
        StreamCase{"Utf8Text", "caf\xc3\xa9\n5\n3\n20\n",
                   "Hours: caf\xc3\xa9\nMinutes: 5\nHours: 3\nMinutes: 20\nTwenty minutes past three\n", 0},
        StreamCase{"EndOfInputBeforeAnAcceptablePair", "13\n", "Hours: 13\nMinutes:\nHours:\n", 255, InputEnded},
        StreamCase{"NoInputAtAll", "", "Hours:\nMinutes:\n", 255, InputEnded}),
    testing_support::NameOfCase<StreamCase>);

TEST(TimewordsWithPipedInput, ATranscriptThatCannotBeWrittenIsToldByName)
{
    // Started by another name, the program still gives its own.
    const testing_support::ProgramLink renamed(TIMEWORDS_PROGRAM);
    const auto run = testing_support::RunWithStreams(
        renamed.Path(), "3\n20\n", {testing_support::StreamInput::Pipe, testing_support::StreamOutput::Full});
    EXPECT_EQ(run.error, "timewords: cannot write the transcript: No space left on device\n");
    EXPECT_EQ(run.exitCode, 1);
}

// `yes 13 | timewords | head -1`: the hour is asked for again without end,
// and once head has its line only the failed write can end the run.
TEST(TimewordsWithPipedInput, AnEndlessInputEndsWhenTheReaderHasGone)
{
    // Here $? is the status of timewords, the last command of the inner pipeline. The echo goes to
    // standard error because head no longer reads the pipe. The script's own status is that of
    // head, hence the 0 below.
    const testing_support::ShellScript script(std::string("(yes 13 | ") + TIMEWORDS_PROGRAM +
                                              "; echo \"timewords ended with $?\" >&2) | head -n 1");
    const auto run = testing_support::RunWithInput(script.Path(), "");
    EXPECT_EQ(run.exitCode, 0) << "-1: it ran on";
    EXPECT_EQ(run.output, "Hours: 13\n");
    EXPECT_EQ(run.error, "timewords ended with " + std::to_string(128 + SIGPIPE) + "\n") << "and without a word";
}

// As under nohup: a hangup that was ignored when the program started stays ignored.
TEST(TimewordsWithPipedInput, AHangUpIgnoredAtTheStartStaysIgnored)
{
    // An ignored signal stays ignored across exec, and exec keeps the process id, so the signal
    // sent below reaches timewords itself and not a shell around it.
    const testing_support::ShellScript script(std::string("trap '' HUP\nexec ") + TIMEWORDS_PROGRAM);
    testing_support::PipeSession session(script.Path());
    session.Type("3\n");
    // Both waits come before the signal, so that it arrives while the program waits for the
    // minutes.
    ASSERT_TRUE(session.WaitUntilTaken());
    ASSERT_TRUE(session.WaitUntilAsleep());
    session.SendSignal(SIGHUP);
    session.Type("20\n");
    session.CloseInput();
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.Output(), "Hours: 3\nMinutes: 20\nTwenty minutes past three\n");
}

} // namespace
} // namespace timewords
