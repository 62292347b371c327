// SPDX-License-Identifier: MIT
// The request each command line makes, and the version and refusal lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "tests/support/case_names.h"

namespace command_line {
namespace {

// One command line without the program's name, the request it must give and the text it must
// report as rejected, which is empty for the other requests.
struct ArgumentsCase {
    const char* name;
    std::vector<const char*> arguments;
    Request request;
    std::string rejected;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const ArgumentsCase& c) { return out << c.name; }

class ReadArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ReadArgumentsTest, GivesTheRequest)
{
    const ArgumentsCase& c = GetParam();
    const ArgumentsRequest request = ReadArguments(c.arguments);
    EXPECT_EQ(request.request, c.request);
    // Checked for accepted lines too, where rejected must stay empty.
    EXPECT_EQ(std::string(request.rejected), c.rejected);
}

// Options match as whole text in exact case, so --helpme, --vers and --HELP are all refused. An
// empty argument is refused as well; its rejected text equals that of an accepted line, so the
// request alone tells them apart. The last two cases show that a refusal wins over an option
// before it and names the first unknown argument.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ReadArgumentsTest,
    testing::Values(ArgumentsCase{"None", {}, Request::RunDialogue, ""},
                    ArgumentsCase{"Help", {"--help"}, Request::ShowHelp, ""},
                    ArgumentsCase{"Version", {"--version"}, Request::ShowVersion, ""},
                    ArgumentsCase{"FirstOfTwoCounts", {"--version", "--help"}, Request::ShowVersion, ""},
                    ArgumentsCase{"SameTwice", {"--help", "--help"}, Request::ShowHelp, ""},
                    ArgumentsCase{"Word", {"foo"}, Request::Reject, "foo"},
                    ArgumentsCase{"ShortHelp", {"-h"}, Request::Reject, "-h"},
                    ArgumentsCase{"HelpWithValue", {"--help=all"}, Request::Reject, "--help=all"},
                    ArgumentsCase{"LongerThanHelp", {"--helpme"}, Request::Reject, "--helpme"},
                    ArgumentsCase{"PrefixOfVersion", {"--vers"}, Request::Reject, "--vers"},
                    ArgumentsCase{"UpperCase", {"--HELP"}, Request::Reject, "--HELP"},
                    ArgumentsCase{"EndOfOptions", {"--"}, Request::Reject, "--"},
                    ArgumentsCase{"Empty", {""}, Request::Reject, ""},
                    ArgumentsCase{"UnknownAfterHelp", {"--help", "foo"}, Request::Reject, "foo"},
                    ArgumentsCase{"FirstUnknownNamed", {"--version", "a", "b"}, Request::Reject, "a"}),
    testing_support::NameOfCase<ArgumentsCase>);

// As GNU programs give it: the first line for scripts, the version after its
// last blank; then the copyright and the licence.
TEST(VersionTextTest, NamesProgramAndVersionThenCopyrightAndLicence)
{
    // The text is compared whole, so the line ends count, the final one included.
    // PROJECT_COPYRIGHT_TEXT has to be a string literal, since it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(VersionText("timewords"), std::string("timewords ") + PROJECT_VERSION_TEXT +
                                            "\n"
                                            "Copyright (C) " PROJECT_COPYRIGHT_TEXT "\n"
                                            "License MIT: <https://spdx.org/licenses/MIT.html>\n"
                                            "This is free software: you are free to change and redistribute it.\n"
                                            "There is NO WARRANTY, to the extent permitted by law.\n");
}

TEST(RejectionLineTest, NamesTheArgumentAndPointsToHelp)
{
    EXPECT_EQ(RejectionLine("reversi", "foo"), "reversi: unknown argument 'foo' (try 'reversi --help')\n");
    // The quotes keep an empty argument visible in the report.
    EXPECT_EQ(RejectionLine("reversi", ""), "reversi: unknown argument '' (try 'reversi --help')\n");
}

TEST(RejectionLineTest, ShowsControlCharactersSoThatTheLineStaysOne)
{
    // The input holds the single bytes 0x0A, 0x1B and 0x7F; each must come out as four printed
    // characters, with capital hex digits, while the letters between them stay as they are.
    EXPECT_EQ(RejectionLine("unitfrac", "a\nb\x1b\x7f"),
              "unitfrac: unknown argument 'a\\x0Ab\\x1B\\x7F' (try 'unitfrac --help')\n");
    // UTF-8 text is shown as it is.
    EXPECT_EQ(RejectionLine("unitfrac", "\xc3\xa9"), "unitfrac: unknown argument '\xc3\xa9' (try 'unitfrac --help')\n");
}

} // namespace
} // namespace command_line
