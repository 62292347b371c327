// SPDX-License-Identifier: MIT
// The limits of the machine as run-time errors: a stack that runs out ends
// the program with the error 202, memory that cannot be had with the error
// 203, each with the device given back and the report line, at a terminal
// and with piped input. The limits are set by ulimit in the probe's shell.
#include <gtest/gtest.h>

#include <string>

#include "console/tests/internal/probes.h"
#include "tests/support/case_names.h"
#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"
#include "tests/support/terminal_modes.h"

namespace console {
namespace {

using testing_support::PtyOptions;
using testing_support::PtySession;
using testing_support::RunWithInput;
using testing_support::SameModes;
using testing_support::ShellScript;
using testing_support::StandardOutputTo;
using testing_support::StreamRun;

struct LimitCase {
    const char* name;
    const char* probe;
    const char* limit; // ulimit's option and value
    int errorNumber;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LimitReached : public testing::TestWithParam<LimitCase> {
protected:
    void SetUp() override
    {
#ifdef SANITIZED_BUILD
        // The sanitizers reserve far more address space than any such limit.
        if (std::string(GetParam().limit).starts_with("-v")) GTEST_SKIP();
#endif
    }

    ShellScript Script() const
    {
        return ShellScript(std::string("ulimit ") + GetParam().limit + "\nexec " + Probe(GetParam().probe));
    }

    std::string ReportStart() const { return "Runtime error " + std::to_string(GetParam().errorNumber) + " at "; }

    // The same error on standard error, and no word of the C++ runtime.
    std::string ToldOnStandardError() const
    {
        return std::string("console_probe_") + GetParam().probe + ": run-time error " +
               std::to_string(GetParam().errorNumber) + " at ";
    }
};

TEST_P(LimitReached, WithPipedInputEndsWithTheTranscriptAndTheReport)
{
    const ShellScript script = Script();
    const StreamRun run = RunWithInput(script.Path(), "");
    EXPECT_EQ(run.exitCode, GetParam().errorNumber);
    EXPECT_TRUE(run.output.starts_with(std::string(GetParam().probe) + "\n" + ReportStart())) << run.output;
    EXPECT_TRUE(run.output.ends_with(".\n")) << run.output;
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << run.output;
    EXPECT_TRUE(run.error.starts_with(ToldOnStandardError())) << run.error;
    EXPECT_EQ(run.error.find('\n'), run.error.size() - 1) << "one line alone: " << run.error;
}

TEST_P(LimitReached, AtATerminalRestoresItsModesAndShowsTheReportAtTheCursor)
{
    PtyOptions options;
    options.output = StandardOutputTo::Terminal;
    const ShellScript script = Script();
    PtySession session(script.Path(), options);
    EXPECT_EQ(session.WaitForExit(), GetParam().errorNumber) << session.ScreenText() << session.StandardError();
    EXPECT_TRUE(session.Row(1).starts_with(std::string(GetParam().probe) + ReportStart())) << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 2);
    EXPECT_EQ(session.CursorColumn(), 1);
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    EXPECT_TRUE(session.StandardError().starts_with(ToldOnStandardError())) << session.StandardError();
    EXPECT_EQ(session.StandardError().find('\n'), session.StandardError().size() - 1) << session.StandardError();
}

INSTANTIATE_TEST_SUITE_P(Limits, LimitReached,
                         testing::Values(LimitCase{"Stack", "deep", "-s 256", 202},
                                         LimitCase{"Memory", "hog", "-v 60000", 203}),
                         testing_support::NameOfCase<LimitCase>);

} // namespace
} // namespace console
