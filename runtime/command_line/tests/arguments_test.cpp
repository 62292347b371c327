// SPDX-License-Identifier: MIT
// The request each command line makes, and the version and refusal lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "tests/support/case_names.h"

namespace command_line {
namespace {

// Checks the pure part of the command line: what ReadArguments makes of an argument list, and the
// exact text of VersionText and RejectionLines. A table of cases goes through one parameterised
// test, which compares both the request and its refusal. A separate test makes several calls in a
// row, since the table's cases don't depend on their order. Nothing here ends the process, so no
// death test is needed.
struct ArgumentsCase {
    const char* name;
    // Without the program's name, which TakeArguments drops before it calls ReadArguments. No null
    // pointer ends the list, as the span carries its length.
    std::vector<const char*> arguments;
    Request request;
    // Empty for each request but Reject. A control character is expected in its shown form: the
    // line feed in "--a\nb" becomes the four characters \x0A.
    std::string refusal;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArgumentsCase; without it a failure would print the case's raw bytes.
std::ostream& operator<<(std::ostream& out, const ArgumentsCase& c) { return out << c.name; }

// The table is registered as CommandLine/ReadArgumentsTest, so the plain TEST further down can use
// the bare suite name without sharing this fixture.
class ReadArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ReadArgumentsTest, GivesTheRequest)
{
    const ArgumentsCase& c = GetParam();
    const ArgumentsRequest request = ReadArguments(c.arguments);
    EXPECT_EQ(request.request, c.request);
    // Compared for accepted arguments too, so that a refusal text left beside ShowHelp or
    // RunDialogue fails the case.
    EXPECT_EQ(request.refusal, c.refusal);
}

// As getopt_long reads them, and as GNU programs word what they refuse.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ReadArgumentsTest,
    testing::Values(
        ArgumentsCase{"None", {}, Request::RunDialogue, ""}, ArgumentsCase{"Help", {"--help"}, Request::ShowHelp, ""},
        ArgumentsCase{"Version", {"--version"}, Request::ShowVersion, ""},
        ArgumentsCase{"ShortHelp", {"-h"}, Request::ShowHelp, ""},
        ArgumentsCase{"ShortVersion", {"-V"}, Request::ShowVersion, ""},
        ArgumentsCase{"PrefixOfHelp", {"--hel"}, Request::ShowHelp, ""},
        ArgumentsCase{"ShortestPrefixOfVersion", {"--v"}, Request::ShowVersion, ""},
        ArgumentsCase{"EndOfOptionsAlone", {"--"}, Request::RunDialogue, ""},
        ArgumentsCase{"FirstOfTwoCounts", {"--version", "--help"}, Request::ShowVersion, ""},
        ArgumentsCase{"ClusterOfShortOptions", {"-Vh"}, Request::ShowVersion, ""},
        ArgumentsCase{"OptionAfterAWord", {"foo", "--help"}, Request::ShowHelp, ""},
        ArgumentsCase{"AnswerBeforeAnUnknownOption", {"--help", "--foo"}, Request::ShowHelp, ""},
        ArgumentsCase{"Word", {"foo"}, Request::Reject, "extra operand 'foo'"},
        ArgumentsCase{"Empty", {""}, Request::Reject, "extra operand ''"},
        ArgumentsCase{"LoneDash", {"-"}, Request::Reject, "extra operand '-'"},
        ArgumentsCase{"HelpAfterTheEndOfOptions", {"--", "--help"}, Request::Reject, "extra operand '--help'"},
        ArgumentsCase{"FirstOperandNamed", {"a", "b"}, Request::Reject, "extra operand 'a'"},
        ArgumentsCase{"UnknownShort", {"-x"}, Request::Reject, "invalid option -- 'x'"},
        ArgumentsCase{"UnknownInACluster", {"-xh"}, Request::Reject, "invalid option -- 'x'"},
        ArgumentsCase{"UnknownLong", {"--foo"}, Request::Reject, "unrecognized option '--foo'"},
        ArgumentsCase{"LongerThanHelp", {"--helpme"}, Request::Reject, "unrecognized option '--helpme'"},
        ArgumentsCase{"UpperCase", {"--HELP"}, Request::Reject, "unrecognized option '--HELP'"},
        ArgumentsCase{"UnknownBeforeAnAnswer", {"--foo", "--help"}, Request::Reject, "unrecognized option '--foo'"},
        ArgumentsCase{"HelpWithValue", {"--help=all"}, Request::Reject, "option '--help' doesn't allow an argument"},
        ArgumentsCase{"PrefixWithValue", {"--ver=1"}, Request::Reject, "option '--version' doesn't allow an argument"},
        ArgumentsCase{"ControlCharacterShown", {"--a\nb"}, Request::Reject, "unrecognized option '--a\\x0Ab'"},
        ArgumentsCase{"ControlCharacterOfAShortOption", {"-\x1b"}, Request::Reject, "invalid option -- '\\x1B'"}),
    testing_support::NameOfCase<ArgumentsCase>);

// Every scan starts afresh, whatever the one before left behind.
TEST(ReadArgumentsTest, OneScanLeavesNothingToTheNext)
{
    // The scan ends at -x with -h still unread, so the next call starts after one that stopped
    // midway.
    EXPECT_EQ(ReadArguments(std::vector<const char*>{"-x", "-h"}).request, Request::Reject);
    // A position kept from the call before would step over this only argument and give
    // RunDialogue.
    EXPECT_EQ(ReadArguments(std::vector<const char*>{"-h"}).request, Request::ShowHelp);
    EXPECT_EQ(ReadArguments(std::vector<const char*>{"foo"}).request, Request::Reject);
    // Comes after a refused word, so a remembered operand would turn this empty list into Reject.
    EXPECT_EQ(ReadArguments(std::vector<const char*>{}).request, Request::RunDialogue);
}

// As GNU programs give it: the first line for scripts, the package in
// brackets and the version after the last blank; then the copyright and the licence.
TEST(VersionTextTest, NamesProgramAndVersionThenCopyrightAndLicence)
{
    EXPECT_EQ(VersionText("timewords"), std::string("timewords (textconsole) ") + PROJECT_VERSION_TEXT +
                                            "\n"
                                            "Copyright (C) " PROJECT_COPYRIGHT_TEXT "\n"
                                            "License MIT: <https://spdx.org/licenses/MIT.html>\n"
                                            "This is free software: you are free to change and redistribute it.\n"
                                            "There is NO WARRANTY, to the extent permitted by law.\n");
}

TEST(RejectionLinesTest, NameTheProgramThenPointToHelp)
{
    // The refusal goes in unchanged and the name appears twice. Both line ends belong to the
    // result, since TakeArguments writes it with fputs, which adds none.
    EXPECT_EQ(RejectionLines("reversi", "extra operand 'foo'"),
              "reversi: extra operand 'foo'\nTry 'reversi --help' for more information.\n");
}

} // namespace
} // namespace command_line
