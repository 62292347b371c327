// SPDX-License-Identifier: MIT
// Whole runs of the built program with piped input, each compared line by
// line with the transcript a person would read.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <csignal>

#include "tests/support/case_names.h"
#include "tests/support/pipe_session.h"
#include "tests/support/program_link.h"
#include "tests/support/pty_session.h"

namespace reversi {
namespace {

using Lines = std::vector<std::string>;

// clang-format off
const std::string OpeningKeys = "...." ".0*." ".*0." "....";

const Lines OpeningBoard{
    "........", "........", "........", "...0*...", "...*0...", "........", "........", "........"};
const Lines AfterWhitesFirstMove{
    "........", "........", "........", "...0*...", "...00...", "...0....", "........", "........"};
const Lines AfterBlacksReply{
    "........", "........", "........", "...0*...", "...*0...", "..*0....", "........", "........"};
// What sixteen "." keys give. With no piece there is no candidate cell, so a computer run leaves
// this board unchanged.
const Lines NoPieceBoard{
    "........", "........", "........", "........", "........", "........", "........", "........"};
// 58 computer moves from the opening leave column 4 of lines 1 and 2, White to move.
const Lines AfterFiftyEightMoves{
    "0*0.*00*", "***.****", "**0***0*", "********", "******0*", "**0***0*", "*0******", "****0***"};
// The count-100 game: White's last move on column 4 line 2, then Black's fill
// of column 4 line 1 closes both White pieces next to it.
const Lines FullGameBoard{
    "0****00*", "********", "**0*0*0*", "*****0**", "******0*", "**0***0*", "*0******", "****0***"};

// Puts the blocks of a transcript end to end in the order given, so that a case reads as echo,
// board, echo, board.
Lines Joined(std::initializer_list<Lines> parts)
// clang-format on
{
    Lines all;
    // An empty string inside a part stays a line of its own and stands for a blank line in the
    // transcript.
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The echo of the opening keys, the strategy line and the first board.
Lines StartOf(const Lines& echo, const Lines& board) { return Joined({echo, {"", "Strategy 2"}, board, {""}}); }
// Fifteen lines: four of echo, a blank, the strategy line, eight of board and a blank. It is built
// at start-up from OpeningBoard, which must stay defined above it, since globals of one source
// file are initialised in the order they are written.
const Lines OpeningStart = StartOf({"....", ".0*.", ".*0.", "...."}, OpeningBoard);

// The cases fill this by position, so a change in the order of the members changes what their
// braces mean.
struct GameRun {
    // Becomes part of the GoogleTest test name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // The position keys run on without line ends; each count or move after them ends with a
    // newline.
    std::string input;
    Lines transcript;
    // Left out by the cases that end with -1 or a finished game; input that stops before either
    // gives 255.
    int exitCode = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of GameRun.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const GameRun& run, std::ostream* out) { *out << run.name; }

class ReversiTranscript : public testing::TestWithParam<GameRun> {};

TEST_P(ReversiTranscript, MatchesLineByLine)
{
    const GameRun& run = GetParam();
    const testing_support::StreamRun result = testing_support::RunWithInput(REVERSI_PROGRAM, run.input);
    // EXPECT rather than ASSERT, so that a wrong exit code still lets the transcript be compared.
    EXPECT_EQ(result.exitCode, run.exitCode);
    // The qualifier is needed: Lines alone is the vector type here, while testing_support::Lines
    // is the call that splits the output.
    EXPECT_EQ(testing_support::Lines(result.output), run.transcript) << result.output;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Games, ReversiTranscript,
    testing::Values(
        GameRun{"CountOne", OpeningKeys + "1\n-1\n",
            Joined({OpeningStart, {"1"}, AfterWhitesFirstMove, {"-1"}, AfterWhitesFirstMove})},
        GameRun{"CountOneThenATypedMove", OpeningKeys + "1\n0\n3,3\n-1\n",
            Joined({OpeningStart, {"1"}, AfterWhitesFirstMove, {"0", "3,3"}, AfterBlacksReply, {"-1"}, AfterBlacksReply})},
        GameRun{"CountTwoShowsTheBoardOnce", OpeningKeys + "2\n-1\n",
            Joined({OpeningStart, {"2"}, AfterBlacksReply, {"-1"}, AfterBlacksReply})},
        GameRun{"EndFirstCountsTheEnteredPosition", OpeningKeys + "-1\n",
            Joined({OpeningStart, {"-1"}, OpeningBoard, {"Black and White Draw"}})},
        GameRun{"EndAfterATypedMoveWritesNoResult", OpeningKeys + "0\n4,3\n-1\n",
            Joined({OpeningStart, {"0", "4,3"}, AfterWhitesFirstMove, {"-1"}, AfterWhitesFirstMove})},
        GameRun{"CountsBelowMinusOneAreReadAgain", OpeningKeys + "1\n-5\n-32768\n65535\n",
            Joined({OpeningStart, {"1"}, AfterWhitesFirstMove, {"-5", "-32768", "65535"}, AfterWhitesFirstMove})},
        GameRun{"LettersCountAsZero", OpeningKeys + "abc\n4 3\n-1\n",
            Joined({OpeningStart, {"abc", "4 3"}, AfterWhitesFirstMove, {"-1"}, AfterWhitesFirstMove})},
        GameRun{"CountHundredPlaysTheWholeGame", OpeningKeys + "100\n",
            Joined({OpeningStart, {"100"}, FullGameBoard, {"Black wins by 40"}})},
        GameRun{"ComputerMoveThenFillForTheSideToMoveNext", OpeningKeys + "58\n1\n",
            Joined({OpeningStart, {"58"}, AfterFiftyEightMoves, {"1"}, FullGameBoard, {"Black wins by 40"}})},
        GameRun{"UserMoveThenFillForTheUsersColour", OpeningKeys + "58\n0\n4-7\n",
            Joined({OpeningStart, {"58"}, AfterFiftyEightMoves, {"0", "4-7"},
                    {"0*00000*", "***0****", "**0*0*0*", "*****0**", "******0*", "**0***0*", "*0******", "****0***"},
                    {"Black wins by 32"}})},
        GameRun{"AMoveOntoAnOccupiedCellTakesTheMoversColour", OpeningKeys + "1\n0\n5,4\n-1\n",
            Joined({OpeningStart, {"1"}, AfterWhitesFirstMove, {"0", "5,4"},
                    {"........", "........", "........", "...0*...", "...0*...", "...0....", "........", "........"},
                    {"-1"},
                    {"........", "........", "........", "...0*...", "...0*...", "...0....", "........", "........"}})},
        GameRun{"AMoveLineNamingNoCellPlaysNothing", OpeningKeys + "1\n0\n9,3\n0\n4\n0\nx,3\n0\n4,0\n1\n-1\n",
            Joined({OpeningStart, {"1"}, AfterWhitesFirstMove, {"0", "9,3"}, AfterWhitesFirstMove, {"0", "4"},
                    AfterWhitesFirstMove, {"0", "x,3"}, AfterWhitesFirstMove, {"0", "4,0"}, AfterWhitesFirstMove,
                    {"1"}, AfterBlacksReply, {"-1"}, AfterBlacksReply})},
        // An unplayed first turn does not end the game: the board is far from full.
        GameRun{"AnUnplayedFirstMoveLetsTheGameGoOn", OpeningKeys + "0\n\n1\n-1\n",
            Joined({OpeningStart, {"0", ""}, OpeningBoard, {"1"}, AfterWhitesFirstMove, {"-1"},
                    AfterWhitesFirstMove})},
        GameRun{"ABoardWithoutPiecesGivesTheComputerNoMove", std::string(16, '.') + "3\n0\n1,1\n-1\n",
            Joined({StartOf({"....", "....", "....", "...."}, NoPieceBoard), {"3"}, NoPieceBoard, {"0", "1,1"},
                    {"........", "........", "........", "........", "........", "........", "........", "0......."},
                    {"-1"},
                    {"........", "........", "........", "........", "........", "........", "........", "0......."}})},
        // Enter moves the echo back to column 1, where the next key overwrites it.
        GameRun{"OtherKeysAndEnterInThePositionEntry", "x..." ".0*\r" ".*\r0" "...." "-1\n",
            Joined({StartOf({"x...", " 0*", "0", "...."},
                            {"........", "........", "........", "...0*...", "...*.0..", "........", "........",
                             "........"}),
                    {"-1"},
                    {"........", "........", "........", "...0*...", "...*.0..", "........", "........", "........"},
                    {"Black and White Draw"}})},
        GameRun{"TheEndOfInputEndsTheProgram", OpeningKeys + "1\n",
            Joined({OpeningStart, {"1"}, AfterWhitesFirstMove}), 255}),
    testing_support::NameOfCase<GameRun>);
// clang-format on

TEST(ReversiWithPipedInput, ATranscriptThatCannotBeWrittenIsToldByName)
{
    // Started by another name, the program still gives its own.
    const testing_support::ProgramLink renamed(REVERSI_PROGRAM);
    // The same input ends with code 0 when the output can be written, so the failure below comes
    // from the output alone.
    const auto run =
        testing_support::RunWithStreams(renamed.Path(), OpeningKeys + "-1\n",
                                        {testing_support::StreamInput::Pipe, testing_support::StreamOutput::Full});
    // The whole error stream is compared, so one report and nothing else may appear. Its last part
    // is the system's text for ENOSPC.
    EXPECT_EQ(run.error, "reversi: cannot write the transcript: No space left on device\n");
    EXPECT_EQ(run.exitCode, 1);
}

// As `reversi < big-input | sleep 30`: the transcript fills the pipe and
// nobody reads it; a termination still ends the program, at once.
TEST(ReversiWithPipedInput, ATerminationEndsItWhileItsTranscriptWaitsForAReader)
{
    // The output stays unread until the program has ended, so a full pipe cannot drain and let a
    // blocked write finish.
    testing_support::PipeSession session(REVERSI_PROGRAM, testing_support::OutputReading::AfterTheEnd);
    std::string input = OpeningKeys;
    // Each -2 is echoed but shows no board and plays no move, so the game cannot end first. The
    // echo alone is at least 30000 * 3 = 90000 bytes, more than the 65536 a Linux pipe holds by
    // default.
    for (int count = 0; count < 30000; ++count) input += "-2\n"; // counts that are asked again
    session.Type(input);
    // The signal must meet a program that is already blocked in its write; sent earlier, it would
    // not test that case, hence ASSERT.
    ASSERT_TRUE(session.WaitUntilOutputIsFull());
    session.DeliverSignal(SIGTERM);
    // SIGTERM is 15, so the expected code is 143, the shell's number for a process ended by that
    // signal. The three seconds keep a program that stays blocked from hanging the test.
    EXPECT_EQ(session.WaitForExit(std::chrono::seconds(3)), 128 + SIGTERM);
    // Only the beginning is compared, since how many echoed counts got into the pipe depends on
    // its size.
    EXPECT_TRUE(session.Output().starts_with("....\n.0*.\n.*0.\n....\n\nStrategy 2\n"))
        << session.Output().substr(0, 100);
    EXPECT_EQ(session.Error(), "") << "the signal tells of the end; no write failed";
}

} // namespace
} // namespace reversi
