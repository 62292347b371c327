// SPDX-License-Identifier: MIT
// Stream runs of small shell scripts: input fed, output and exit code collected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

#include "tests/support/case_names.h"
#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"

namespace testing_support {
namespace {

using testing::ElementsAre;

// Runs small shell scripts as child programs and checks what RunWithInput and RunWithStreams bring
// back. The plain tests use pipes for input and output; the parameterised suite swaps one of them
// for a closed, full or readerless stream, and its scripts report on standard error so that the
// verdict does not depend on the stream under test. The exit code carries three kinds of ending:
// the script's own status, 128 plus the number of a fatal signal, or -1 after a timeout.
TEST(PtySessionStreamRun, FeedsInputAndCollectsOutputErrorAndExitCode)
{
    ShellScript script("cat; echo err >&2; exit 4");
    const StreamRun run = RunWithInput(script.Path(), "abc\ndef");
    EXPECT_EQ(run.output, "abc\ndef");
    EXPECT_EQ(run.error, "err\n");
    EXPECT_EQ(run.exitCode, 4);
}

TEST(PtySessionStreamRun, HasNoTerminal)
{
    // The subshell is needed because a failed redirection on the special builtin ":" may end the
    // shell itself. Its complaint goes to /dev/null, so only the echo tells that /dev/tty could
    // not be opened.
    ShellScript script("[ -t 0 ] || echo stdin-is-a-pipe; (: </dev/tty) 2>/dev/null || echo no-controlling-terminal");
    const StreamRun run = RunWithInput(script.Path(), "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(Lines(run.output), ElementsAre("stdin-is-a-pipe", "no-controlling-terminal"));
}

TEST(PtySessionStreamRun, ProgramThatIgnoresALargeInputDoesNotHurtTheCaller)
{
    ShellScript script("exit 0");
    // One mebibyte is more than a pipe normally holds, so the caller is still writing when the
    // script ends and must survive the broken pipe.
    const StreamRun run = RunWithInput(script.Path(), std::string(1 << 20, 'x'));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(PtySessionStreamRun, LargeInputAndOutputFlowTogether)
{
    ShellScript script("cat");
    // Writing all the input before reading any output would deadlock here: cat blocks on its full
    // output pipe and stops reading.
    const std::string input(1 << 20, 'y');
    const StreamRun run = RunWithInput(script.Path(), input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, input);
}

TEST(PtySessionStreamRun, SignalGivesItsNumberPlus128)
{
    ShellScript script("kill -TERM $$");
    EXPECT_EQ(RunWithInput(script.Path(), "").exitCode, 128 + SIGTERM);
}

struct StreamSetupCase {
    const char* name;
    StreamSetup setup;
    const char* body;
    const char* error;
    int exitCode;
};

void PrintTo(const StreamSetupCase& c, std::ostream* os) { *os << c.name; }

class PtySessionStreamSetup : public testing::TestWithParam<StreamSetupCase> {};

TEST_P(PtySessionStreamSetup, GivesTheProgramTheStreamsAsked)
{
    ShellScript script(GetParam().body);
    // The input matters for FullOutput: cat fails only when it has bytes to write.
    const StreamRun run = RunWithStreams(script.Path(), "abc", GetParam().setup);
    EXPECT_EQ(run.error, GetParam().error);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Setups, PtySessionStreamSetup,
    testing::Values(
        StreamSetupCase{"ClosedInput", {StreamInput::Closed, StreamOutput::Pipe},
                        "[ -e /proc/self/fd/0 ] || echo closed >&2", "closed\n", 0},
        StreamSetupCase{"ClosedOutput", {StreamInput::Pipe, StreamOutput::Closed},
                        "[ -e /proc/self/fd/1 ] || echo closed >&2", "closed\n", 0},
        StreamSetupCase{"FullOutput", {StreamInput::Pipe, StreamOutput::Full},
                        "cat 2>/dev/null || echo \"cat failed\" >&2", "cat failed\n", 0},
        StreamSetupCase{"OutputPipeWithoutReader", {StreamInput::Pipe, StreamOutput::PipeWithoutReader},
                        "printf x; echo not reached >&2", "", 128 + SIGPIPE}),
    NameOfCase<StreamSetupCase>);
// clang-format on

TEST(PtySessionStreamRun, TimeoutKillsTheProgram)
{
    // exec puts sleep in the shell's own process, so the kill hits it directly and no child stays
    // behind holding the output pipe open.
    ShellScript script("echo started; exec sleep 10");
    const StreamRun run = RunWithInput(script.Path(), "", 200ms);
    // A program's own status lies between 0 and 255, so -1 cannot be mistaken for one. Output
    // written before the kill is still kept.
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_EQ(run.output, "started\n");
}

} // namespace
} // namespace testing_support
