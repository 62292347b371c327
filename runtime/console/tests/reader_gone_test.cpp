// SPDX-License-Identifier: MIT
// A run whose output nobody reads any more, as in `program | head -1`: it
// ends at once and quietly, by SIGPIPE as a filter does, its terminal
// restored first; where SIGPIPE was found ignored, with exit code 1.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "console/tests/internal/probes.h"
#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"
#include "tests/support/terminal_modes.h"

namespace console {
namespace {

using testing_support::PtyOptions;
using testing_support::PtySession;
using testing_support::RunWithStreams;
using testing_support::SameModes;
using testing_support::ShellScript;
using testing_support::StandardOutputTo;
using testing_support::StreamInput;
using testing_support::StreamOutput;
using testing_support::StreamRun;
using testing_support::StreamSetup;

constexpr StreamSetup NoReader{StreamInput::Pipe, StreamOutput::PipeWithoutReader};

// The flood probe writes lines for ever: only the failed write can end it.
TEST(ReaderGoneWithPipedInput, AnEndlessTranscriptEndsAtItsFirstFailedWrite)
{
    const StreamRun run = RunWithStreams(Probe("flood"), "", NoReader);
    EXPECT_EQ(run.exitCode, 128 + SIGPIPE) << "-1: it ran on";
    EXPECT_EQ(run.error, "");
}

TEST(ReaderGoneWithPipedInput, TheTranscriptAtTheEndEndsTheRunQuietly)
{
    const StreamRun run = RunWithStreams(Probe("dialogue"), "one\nend\n", NoReader);
    EXPECT_EQ(run.exitCode, 128 + SIGPIPE);
    EXPECT_EQ(run.error, "");
}

// The report line on standard error is no word on the pipe; the error's
// code stays.
TEST(ReaderGoneWithPipedInput, ARunTimeErrorKeepsItsCodeAndItsLineOnStandardError)
{
    const StreamRun run = RunWithStreams(Probe("dialogue"), "fail\n", NoReader);
    EXPECT_EQ(run.exitCode, 200);
    EXPECT_EQ(run.error, "console_probe_dialogue: run-time error 200 at 0001:0002\n");
}

// As under a caller that ignores SIGPIPE for its children.
TEST(ReaderGoneWithPipedInput, WithSigpipeFoundIgnoredTheRunEndsWithCodeOne)
{
    const ShellScript ignoring("trap '' PIPE\nexec '" + Probe("flood") + "'");
    const StreamRun run = RunWithStreams(ignoring.Path(), "", NoReader);
    EXPECT_EQ(run.exitCode, 1) << "-1: it ran on";
    EXPECT_EQ(run.error, "");
}

// At a terminal the transcript goes to the redirected standard output as well.
TEST(ReaderGoneAtTerminal, TheTerminalIsRestoredAndTheRunEndsBySigpipe)
{
    PtyOptions options;
    options.output = StandardOutputTo::PipeWithoutReader;
    PtySession session(Probe("flood"), options);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGPIPE) << "-1: it ran on";
    EXPECT_TRUE(session.EndedBySignal());
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    EXPECT_EQ(session.StandardError(), "");
    EXPECT_EQ(session.CursorColumn(), 1) << "the shell's prompt on a line of its own";
}

TEST(ReaderGoneAtTerminal, AnEndAtTheLastPromptIsQuietToo)
{
    PtyOptions options;
    options.output = StandardOutputTo::PipeWithoutReader;
    PtySession session(Probe("dialogue"), options);
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 128 + SIGPIPE);
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    EXPECT_EQ(session.StandardError(), "");
}

} // namespace
} // namespace console
