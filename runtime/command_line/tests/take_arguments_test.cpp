// SPDX-License-Identifier: MIT
// TakeArguments ends the process, so each case runs in a death test's child.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "command_line/command_line.h"

namespace command_line {
namespace {

constexpr ProgramAbout Program{"timewords", "Usage: timewords\n"};

void Take(std::vector<const char*> argv) { TakeArguments(static_cast<int>(argv.size()), argv.data(), Program); }

TEST(TakeArgumentsDeathTest, HelpEndsWithZero)
{
    EXPECT_EXIT(Take({"timewords", "--help"}), testing::ExitedWithCode(SuccessExitCode), "^$");
}

TEST(TakeArgumentsDeathTest, UnknownArgumentEndsWithUsageCodeAndOneLine)
{
    EXPECT_EXIT(Take({"timewords", "-x"}), testing::ExitedWithCode(UsageExitCode),
                "^timewords: invalid option -- 'x'\nTry 'timewords --help' for more information.\n$");
}

TEST(TakeArgumentsDeathTest, UnwritableOutputEndsWithItsCode)
{
    const auto takeIntoFullDevice = [](const char* option) {
        if (std::freopen("/dev/full", "w", stdout) == nullptr) std::_Exit(99);
        Take({"timewords", option});
    };
    EXPECT_EXIT(takeIntoFullDevice("--help"), testing::ExitedWithCode(OutputFailedExitCode),
                "^timewords: cannot write to standard output: No space left on device\n$");
    EXPECT_EXIT(takeIntoFullDevice("--version"), testing::ExitedWithCode(OutputFailedExitCode),
                "cannot write to standard output");
}

// Under an ignored SIGPIPE the write fails with EPIPE: the end is as quiet
// as SIGPIPE's own.
TEST(TakeArgumentsDeathTest, AReaderThatHasGoneIsNotTold)
{
    const auto takeIntoClosedPipe = [](const char* option) {
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0) std::_Exit(99);
        close(ends[0]);
        std::signal(SIGPIPE, SIG_IGN);
        Take({"timewords", option});
    };
    EXPECT_EXIT(takeIntoClosedPipe("--help"), testing::ExitedWithCode(OutputFailedExitCode), "^$");
    EXPECT_EXIT(takeIntoClosedPipe("-V"), testing::ExitedWithCode(OutputFailedExitCode), "^$");
}

// A code that TakeArguments never ends with: the child gives it only once
// both calls have returned. Their standard output goes where the death test
// reads, so anything they wrote shows before the child's own word.
constexpr int ReturnedCode = 42;

TEST(TakeArgumentsDeathTest, ReturnsWithoutArgumentsAndWritesNothing)
{
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Take({"timewords"});
            Take({});
            std::fflush(stdout);
            std::fputs("returned", stderr);
            std::_Exit(ReturnedCode);
        },
        testing::ExitedWithCode(ReturnedCode), "^returned$");
}

} // namespace
} // namespace command_line
