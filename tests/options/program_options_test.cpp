// SPDX-License-Identifier: MIT
// The options of the built programs, run with piped input and on a terminal:
// the answer comes on the standard streams and the dialogue never starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/support/built_programs.h"
#include "tests/support/pty_session.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing_support::BuiltPrograms;
using testing_support::Lines;
using testing_support::PtySession;
using testing_support::RunWithArguments;

// Runs each built program as a child process with chosen arguments and checks its exit code,
// standard output and standard error. The suite is instantiated at the end with the names from
// BuiltPrograms, and each name serves as test parameter, as file name under PROGRAM_DIRECTORY and
// as part of the expected texts. Most runs are fed DialogueInput, so a dialogue started by mistake
// would show up in the output. The last test uses a pseudo-terminal instead, to see what happens
// to the screen and the terminal modes.
std::string PathOf(const std::string& name) { return std::string(PROGRAM_DIRECTORY) + "/" + name; }

// Must agree with the section in which each page is kept: reversi is in 6, the others in 1.
std::string ManualPageOf(const std::string& name) { return name + (name == "reversi" ? "(6)" : "(1)"); }

// The GNU form: name, package and version, then the copyright and licence lines.
std::string VersionTextOf(const std::string& name)
{
    // PROJECT_COPYRIGHT_TEXT stands between string literals without a plus, so it has to be a
    // macro that expands to a literal.
    return name + " (textconsole) " + PROJECT_VERSION_TEXT +
           "\n"
           "Copyright (C) " PROJECT_COPYRIGHT_TEXT "\n"
           "License MIT: <https://spdx.org/licenses/MIT.html>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Input that would answer each dialogue, so that a program that started it
// anyway would show it.
constexpr std::string_view DialogueInput = "3\n7\n\n";

class ProgramOptionsTest : public testing::TestWithParam<std::string> {
protected:
    std::string Path() const { return PathOf(GetParam()); }
};

TEST_P(ProgramOptionsTest, HelpDescribesUseKeysInputAndExitStatus)
{
    // Only the parts common to all programs are matched, since the rest of the help differs from
    // one to another.
    const auto run = RunWithArguments(Path(), {"--help"}, DialogueInput);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.error, "");
    EXPECT_THAT(run.output, StartsWith("Usage: " + GetParam() + " [--help | --version]\n\n"));
    EXPECT_THAT(run.output, HasSubstr("Keys at a terminal:"));
    EXPECT_THAT(run.output, HasSubstr("Ctrl+\\"));
    EXPECT_THAT(run.output, HasSubstr("With standard input not a terminal"));
    EXPECT_THAT(run.output, HasSubstr("| " + GetParam() + "\n"));
    EXPECT_THAT(run.output, HasSubstr("Exit status: 0"));
    EXPECT_THAT(run.output, HasSubstr("See " + ManualPageOf(GetParam()) + ".\n"));
    // At most 79 characters, so that no line wraps on an 80-column terminal; the failing line is
    // printed.
    for (const std::string& line : Lines(run.output)) EXPECT_LE(line.size(), 79u) << line;
}

TEST_P(ProgramOptionsTest, VersionNamesProgramVersionCopyrightAndLicence)
{
    const auto run = RunWithArguments(Path(), {"--version"}, DialogueInput);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.error, "");
    // The whole text is compared, so even one extra line from the dialogue fails the test.
    EXPECT_EQ(run.output, VersionTextOf(GetParam()));
}

TEST_P(ProgramOptionsTest, FirstOfTheTwoOptionsCounts)
{
    // Had the later option won, the output would begin with "Usage:" instead.
    const auto run = RunWithArguments(Path(), {"--version", "--help"}, DialogueInput);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, VersionTextOf(GetParam()));
}

// As getopt_long reads them: short forms, unambiguous prefixes, -- at the end of the options.
TEST_P(ProgramOptionsTest, ShortFormsAndPrefixesAnswerAsTheOptionsDo)
{
    // The program's own --help answer is the yardstick here; its content is checked in a test of
    // its own.
    const std::string help = RunWithArguments(Path(), {"--help"}, DialogueInput).output;
    // In the last case an operand comes before the option: the scan goes on past "foo", and --help
    // still answers instead of a refusal.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"-h"}, {"--hel"}, {"--h"}, {"foo", "--help"}}) {
        const auto run = RunWithArguments(Path(), arguments, DialogueInput);
        EXPECT_EQ(run.exitCode, 0) << arguments.front();
        EXPECT_EQ(run.output, help) << arguments.front();
    }
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{"-V"}, {"--vers"}}) {
        const auto run = RunWithArguments(Path(), arguments, DialogueInput);
        EXPECT_EQ(run.exitCode, 0) << arguments.front();
        EXPECT_EQ(run.output, VersionTextOf(GetParam())) << arguments.front();
    }
}

TEST_P(ProgramOptionsTest, TheEndOfTheOptionsAloneRunsTheDialogue)
{
    // Compared with a run without arguments, so no dialogue text needs to be repeated here. This
    // relies on equal input giving equal output in both runs.
    const auto run = RunWithArguments(Path(), {"--"}, DialogueInput);
    const auto plain = RunWithArguments(Path(), {}, DialogueInput);
    EXPECT_EQ(run.exitCode, plain.exitCode);
    EXPECT_EQ(run.output, plain.output);
}

// The refusal is only the middle of the message; the test adds the program name before it and the
// "Try" line after it.
struct RefusedCase {
    std::vector<std::string> arguments;
    std::string refusal;
};

TEST_P(ProgramOptionsTest, OtherArgumentsAreRefusedInGnuWordsWithCodeTwo)
{
    // An empty argument still counts as an operand. After "--" even "--help" is one, "--helpme" is
    // no prefix of an option, and in "--foo", "--help" the bad option is met first and decides the
    // result.
    const std::vector<RefusedCase> refused = {{{"foo"}, "extra operand 'foo'"},
                                              {{""}, "extra operand ''"},
                                              {{"--", "--help"}, "extra operand '--help'"},
                                              {{"-x"}, "invalid option -- 'x'"},
                                              {{"--helpme"}, "unrecognized option '--helpme'"},
                                              {{"--foo", "--help"}, "unrecognized option '--foo'"},
                                              {{"--help=1"}, "option '--help' doesn't allow an argument"}};
    for (const RefusedCase& c : refused) {
        const auto run = RunWithArguments(Path(), c.arguments, DialogueInput);
        EXPECT_EQ(run.exitCode, 2) << c.refusal;
        EXPECT_EQ(run.output, "") << c.refusal;
        // Equality also proves that there is just one complaint. For reversi and "foo" it reads
        // "reversi: extra operand 'foo'", followed by the line that points to 'reversi --help'.
        EXPECT_EQ(run.error,
                  GetParam() + ": " + c.refusal + "\nTry '" + GetParam() + " --help' for more information.\n");
    }
}

// As coreutils' --help into `| head -0`: SIGPIPE ends it, without a word.
TEST_P(ProgramOptionsTest, AReaderThatHasGoneEndsTheAnswerQuietly)
{
    for (const char* option : {"--help", "--version"}) {
        const auto run = testing_support::RunWithStreams(
            Path(), {option}, "",
            {testing_support::StreamInput::Pipe, testing_support::StreamOutput::PipeWithoutReader});
        // 128 plus the signal number is how a shell reports death by a signal, 141 where SIGPIPE
        // is 13. A program that caught the write error and exited by itself would give another
        // code.
        EXPECT_EQ(run.exitCode, 128 + SIGPIPE) << option;
        EXPECT_EQ(run.error, "") << option;
    }
}

// At a terminal the console is never started: no cursor request, no change
// of the terminal's modes, nothing drawn.
TEST_P(ProgramOptionsTest, AtATerminalHelpLeavesTheTerminalAlone)
{
    PtySession session(Path(), {"--help"});
    // Waiting comes first, so that the checks below look at a program that has finished.
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_THAT(session.StandardOutput(), StartsWith("Usage: " + GetParam()));
    EXPECT_EQ(session.CursorRequestsAnswered(), 0);
    // The help went to standard output, which the session keeps apart from the screen, so the 24
    // rows must still be blank: one newline for each.
    EXPECT_EQ(session.ScreenText(), std::string(24, '\n'));
    const termios before = session.ModesAtStart();
    const termios after = session.CurrentModes();
    // The local flags hold echo, line editing and signal keys, the input flags the translation of
    // typed characters; a console reading single keys would have to change some of them.
    EXPECT_EQ(before.c_lflag, after.c_lflag);
    EXPECT_EQ(before.c_iflag, after.c_iflag);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique, so a program name with a hyphen would need converting here.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramOptionsTest, testing::ValuesIn(BuiltPrograms()),
                         [](const testing::TestParamInfo<std::string>& programInfo) { return programInfo.param; });

} // namespace
