// SPDX-License-Identifier: MIT
// The progress row as a break finds it: a first break that the blanking of
// the row notices shows its ^C at the start of the row.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "console/console.h"
#include "unitfrac/internal/solver_display.h"

namespace unitfrac {
namespace {

std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
    return text;
}

TEST(ProgressRowAndBreak, ABreakNoticedAsTheRowIsBlankedShowsAtTheRowsStart)
{
    std::FILE* transcript = std::tmpfile();
    ASSERT_NE(transcript, nullptr);
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    EXPECT_EXIT(
        {
            dup2(keys[0], STDIN_FILENO);
            dup2(fileno(transcript), STDOUT_FILENO);
            console::ConsoleInit(); // piped input: the transcript goes to standard output
            raise(SIGQUIT); // the break key, pending until the next write's check
            ShowNoSolution();
        },
        testing::ExitedWithCode(255), "");
    EXPECT_EQ(ReadAll(transcript), "\n\n^C\n");
    std::fclose(transcript);
    close(keys[0]);
    close(keys[1]);
}

} // namespace
} // namespace unitfrac
