// SPDX-License-Identifier: MIT
// The solver with its keys piped in: the transcript of the final screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_link.h"
#include "tests/support/pty_session.h"
#include "unitfrac/tests/internal/test_cases.h"

namespace unitfrac {
namespace {

using testing_support::Lines;
using testing_support::RunWithInput;
using Transcript = std::vector<std::string>;

// Generous: the sanitizer build runs the longest search here in seconds.
constexpr std::chrono::seconds ProgramTime{60};

// One run of the program: the text piped to it and the rows its final screen must hold. The typed
// text and the expected rows are kept apart because the program may solve another number than the
// one it echoes.
struct PipedCase {
    const char* name;
    // Each newline stands for Enter. The numerator comes first, then the denominator; a third,
    // empty line answers the notice where a row supplies one.
    const char* input;
    Transcript transcript;
};

// googletest prints the parameter of a failing row through this operator; without it the message
// would show the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PipedCase& c) { return out << c.name; }

// The prefix given at the instantiation puts these rows in the suite
// Unitfrac/SolverWithPipedInput. The plain TESTs below share the name but not this fixture, which
// googletest would refuse within a single suite.
class SolverWithPipedInput : public testing::TestWithParam<PipedCase> {};

TEST_P(SolverWithPipedInput, EndsWithTheScreenOfItsTranscript)
{
    const auto run = RunWithInput(UNITFRAC_PROGRAM, GetParam().input, ProgramTime);
    // A fraction without a solution is a normal end too, so the Unsolved rows also expect 0.
    EXPECT_EQ(run.exitCode, 0);
    // The whole list is compared, so a missing, extra or reordered row fails as well. The raw
    // output is added to the message because it still has what Lines removed.
    EXPECT_EQ(Lines(run.output), GetParam().transcript) << run.output;
    EXPECT_EQ(run.error, "");
}

// Row 3 ends holding one blank, which the transcript drops.
Transcript Solved(const std::string& numerator, const std::string& denominator, const std::string& list)
{
    // The numbers come as strings because the screen keeps them as typed: 65539 stays on row 1
    // although the list below it solves 3/7.
    return {"Numerator: " + numerator, "Denominator: " + denominator, "", "Optimal Solution: " + list};
}

// Same four rows as Solved, so row 3 must be empty here too.
Transcript Unsolved(const std::string& numerator, const std::string& denominator)
{
    return {"Numerator: " + numerator, "Denominator: " + denominator, "", "No solution with at most 10 terms"};
}

// Some rows reach one result by different ways: 3/7, -3/-7 and 65539/7 end with 4 7 28, since the
// signs cancel and 65539 - 65536 = 3. For 70000, 2/4464 = 1/2232 is a single term. 3/1 fails
// because ten distinct terms from 1/2 down reach only about 2.02.
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, SolverWithPipedInput,
    testing::Values(PipedCase{"FourFifths", "4\n5\n", Solved("4", "5", "2 5 10")},
                    PipedCase{"ThreeSevenths", "3\n7\n", Solved("3", "7", "4 7 28")},
                    PipedCase{"SevenFifteenths", "7\n15\n", Solved("7", "15", "5 6 10")},
                    PipedCase{"TwoThirds", "2\n3\n", Solved("2", "3", "2 6")},
                    PipedCase{"TwoQuarters", "2\n4\n", Solved("2", "4", "2")},
                    PipedCase{"ThreeThirds", "3\n3\n", Solved("3", "3", "2 3 6")},
                    PipedCase{"ThreeHalves", "3\n2\n", Solved("3", "2", "2 3 4 5 6 20")},
                    // The notice is answered by the third line, then blanked by the result.
                    PipedCase{"One", "1\n1\n\n", Solved("1", "1", "2 3 6")},
                    // The end of input answers the notice once.
                    PipedCase{"OneFiveThousandth", "1\n5000\n", Solved("1", "5000", "5000")},
                    PipedCase{"TwoTwentyThousandths", "2\n20000\n", Solved("2", "20000", "10000")},
                    PipedCase{"BothNegative", "-3\n-7\n", Solved("-3", "-7", "4 7 28")},
                    PipedCase{"WideRemainder", "1174\n32679\n", Solved("1174", "32679", "28 4788 482923")},
                    // Its last progress line is 80 columns wide; the blanks take all of it.
                    PipedCase{"LongProgressLine", "11543\n30937\n",
                              Solved("11543", "30937", "3 28 280 5812 7265 10171 11624 674271915")},
                    // 65539 keeps its low 16 bits: 3.
                    PipedCase{"SixteenBitNumerator", "65539\n7\n", Solved("65539", "7", "4 7 28")},
                    // 70000 reads as 4464.
                    PipedCase{"SixteenBitDenominator", "2\n70000\n", Solved("2", "70000", "2232")},
                    // Denominators of magnitude 32768, one past the positive 16-bit range.
                    PipedCase{"MinusThreeOverMinimum", "-3\n-32768\n", Unsolved("-3", "-32768")},
                    PipedCase{"MinusFiveOverMinimum", "-5\n-32768\n", Unsolved("-5", "-32768")},
                    PipedCase{"MinimumOverMinimum", "-32768\n-32768\n", Solved("-32768", "-32768", "2 3 6")},
                    // 32768 keeps its low 16 bits: -32768.
                    PipedCase{"TypedPastTheMaximum", "32768\n32768\n", Solved("32768", "32768", "2 3 6")},
                    PipedCase{"Zero", "0\n5\n", Unsolved("0", "5")},
                    PipedCase{"NotANumber", "abc\n5\n", Unsolved("abc", "5")},
                    PipedCase{"NegativeNumerator", "-1\n2\n", Unsolved("-1", "2")},
                    PipedCase{"NegativeDenominator", "5\n-6\n", Unsolved("5", "-6")},
                    PipedCase{"Three", "3\n1\n", Unsolved("3", "1")}),
    testing_support::NameOfCase<PipedCase>);

TEST(SolverWithPipedInput, ANegativeUnitFractionGetsTheNoticeAndNoSolution)
{
    // The empty third line answers the notice, which must leave no trace in the expected rows.
    const auto run = RunWithInput(UNITFRAC_PROGRAM, "1\n-7\n\n", ProgramTime);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Lines(run.output), Unsolved("1", "-7")) << run.output;
}

TEST(SolverWithPipedInput, ADenominatorOfZeroReportsRunTimeErrorTwoHundredAfterTheInputLines)
{
    const auto run = RunWithInput(UNITFRAC_PROGRAM, "3\n0\n", ProgramTime);
    // The exit status carries the error number itself, which fits the 8 bits a status has.
    EXPECT_EQ(run.exitCode, 200);
    const std::vector<std::string> lines = Lines(run.output);
    // This must be an ASSERT: the indexing below would read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines[0], "Numerator: 3");
    EXPECT_EQ(lines[1], "Denominator: 0");
    // MatchesRegex must match the entire string, so a carriage return left at the end fails here.
    // The address is checked only by its shape, four hex digits twice.
    EXPECT_THAT(lines[2], testing::MatchesRegex("Runtime error 200 at [0-9A-F]{4}:[0-9A-F]{4}\\."))
        << "no CR among the lines";
    EXPECT_THAT(run.error, testing::MatchesRegex("unitfrac: run-time error 200 at [0-9A-F]{4}:[0-9A-F]{4}\n"));
}

TEST(SolverWithPipedInput, ATranscriptThatCannotBeWrittenIsToldByName)
{
    // Started by another name, the program still gives its own.
    const testing_support::ProgramLink renamed(UNITFRAC_PROGRAM);
    // The input is valid and solvable, so the failure can come only from the output, which has no
    // room.
    const auto run = testing_support::RunWithStreams(
        renamed.Path(), "3\n7\n", {testing_support::StreamInput::Pipe, testing_support::StreamOutput::Full},
        ProgramTime);
    // The tail is the system's text for ENOSPC.
    EXPECT_EQ(run.error, "unitfrac: cannot write the transcript: No space left on device\n");
    // A lost transcript must not end with 0, and 1 keeps it apart from the run-time error's 200.
    EXPECT_EQ(run.exitCode, 1);
}

} // namespace
} // namespace unitfrac
