// SPDX-License-Identifier: MIT
// The layer in whole processes whose standard streams are closed, full, or
// a pipe that nobody reads: nothing hangs, and lost output is told.
#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"

namespace console {
namespace {

using testing_support::RunWithInput;
using testing_support::RunWithStreams;
using testing_support::ShellScript;
using testing_support::StreamInput;
using testing_support::StreamOutput;
using testing_support::StreamRun;
using testing_support::StreamSetup;

// Path of the probe built in its "dialogue" mode, which takes lines such as "end" and "fail" as
// commands. PROBE_DIRECTORY has to be defined by the build.
const std::string Dialogue = std::string(PROBE_DIRECTORY) + "/console_probe_dialogue";

TEST(StandardStreams, AClosedInputIsAnEmptyInput)
{
    // The empty input is the yardstick: the closed one has to match it in exit code, output and
    // error text. It can because PrepareStandardStreams puts /dev/null on descriptor 0, whose
    // first read returns 0 bytes.
    const StreamRun empty = RunWithStreams(Dialogue, "", StreamSetup{});
    const StreamRun closed = RunWithStreams(Dialogue, "", StreamSetup{StreamInput::Closed, StreamOutput::Pipe});
    EXPECT_EQ(empty.exitCode, 255) << "the end of input, taken twice";
    EXPECT_EQ(closed.exitCode, empty.exitCode) << "-1: it hung";
    EXPECT_EQ(closed.output, empty.output);
    EXPECT_EQ(closed.error, empty.error);
}

// Standard input that cannot be read, as the shell's redirection leaves it.
struct UnreadableCase {
    const char* name;
    const char* redirection;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableInput : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableInput, EndsTheProgramSayingWhy)
{
    // The redirection replaces the input that RunWithInput gives, and exec lets the probe take the
    // shell's place. "< /" makes read fail with EISDIR. "0>/dev/null" leaves a descriptor that is
    // open, so PrepareStandardStreams keeps it, but that fails each read with EBADF.
    const ShellScript script("exec " + Dialogue + " " + GetParam().redirection);
    const StreamRun run = RunWithInput(script.Path(), "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.error, std::string("console_probe_dialogue: cannot read the input: ") + GetParam().reason + "\n");
    // The prompt is "> ", but blanks at the end of a row are left out of the transcript.
    EXPECT_EQ(run.output, ">\n") << "the transcript of the screen as it stood";
}

INSTANTIATE_TEST_SUITE_P(Inputs, UnreadableInput,
                         testing::Values(UnreadableCase{"Directory", "< /", "Is a directory"},
                                         UnreadableCase{"WriteOnly", "0>/dev/null", "Bad file descriptor"}),
                         testing_support::NameOfCase<UnreadableCase>);

struct LostCase {
    const char* name;
    StreamOutput output;
    const char* input;
    int exitCode;
    // Goes without the program's name and the line end, which the test adds.
    const char* error;
    // What follows that line on standard error, whole with name and line end; empty where nothing
    // more is told.
    const char* thenTold = "";
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LostTranscript : public testing::TestWithParam<LostCase> {};

TEST_P(LostTranscript, IsToldOnStandardError)
{
    const StreamRun run = RunWithStreams(Dialogue, GetParam().input, StreamSetup{StreamInput::Pipe, GetParam().output});
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // Compared as a whole, so the lost transcript has to be told once, and before the reason for
    // the program's end.
    EXPECT_EQ(run.error, std::string("console_probe_dialogue: ") + GetParam().error + "\n" + GetParam().thenTold);
}

// A lost transcript turns only exit code 0 into 1; 255 and 200 already tell of a failure and stay.
INSTANTIATE_TEST_SUITE_P(Outputs, LostTranscript,
                         testing::Values(LostCase{"Full", StreamOutput::Full, "end\n", 1,
                                                  "cannot write the transcript: No space left on device"},
                                         LostCase{"Closed", StreamOutput::Closed, "end\n", 1,
                                                  "cannot write the transcript: Bad file descriptor"},
                                         LostCase{"EndOfInputKeepsItsCode", StreamOutput::Full, "", 255,
                                                  "cannot write the transcript: No space left on device",
                                                  "console_probe_dialogue: input ended before the dialogue did\n"},
                                         LostCase{"ErrorReportKeepsItsCode", StreamOutput::Full, "fail\n", 200,
                                                  "cannot write the transcript: No space left on device",
                                                  "console_probe_dialogue: run-time error 200 at 0001:0002\n"}),
                         testing_support::NameOfCase<LostCase>);

} // namespace
} // namespace console
