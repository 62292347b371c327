// SPDX-License-Identifier: MIT
// Stream mode: keys from an input's bytes, the transcript on the output.
// Each program end runs in the child of a death test; the parent reads what
// the child wrote from a file both share.
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "console/console.h"
#include "console/internal/console_testing.h"
#include "tests/support/case_names.h"

namespace console {
namespace {

// The death tests' pattern where no output is lost: stream mode then tells
// nothing on standard error.
constexpr const char* NothingOnStandardError = "^$";

// A file in memory that a forked child writes and the parent reads. The descriptor survives fork
// but not exec, so the tests need death tests that run the child by fork alone: one started afresh
// would write to a file of its own.
class SharedFile {
public:
    SharedFile() : fd_(memfd_create("transcript", MFD_CLOEXEC)) {}
    ~SharedFile() { close(fd_); }
    int Fd() const { return fd_; }
    std::string Contents() const
    {
        std::string text;
        char buffer[4096];
        ssize_t count;
        // pread takes its own offset and leaves the file's alone; that one is shared with the
        // child and says where the next write goes. The loop ends at the end of the file or on an
        // error.
        for (off_t offset = 0; (count = pread(fd_, buffer, sizeof buffer, offset)) > 0; offset += count)
            text.append(buffer, static_cast<std::size_t>(count));
        return text;
    }

private:
    int fd_;
};

// The layer is set up in the test's own process, and the child of a death test inherits it with
// the pipe and the transcript's file.
class StreamTest : public testing::Test {
protected:
    // Input bytes through a pipe, closed after them unless the test keeps it open.
    void Start(const std::string& input, bool closeInput = true)
    {
        StartWithOutput(input, closeInput, transcript.Fd());
    }
    void StartWithOutput(const std::string& input, bool closeInput, int outputFd)
    {
        ASSERT_EQ(pipe(input_), 0);
        // Written before anything reads the pipe, so the input must fit into the pipe's buffer or
        // this call would block for ever.
        ASSERT_EQ(write(input_[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        if (closeInput) {
            // With no writer left, a read behind the last byte finds the end of input. While the
            // writing end is open, it waits instead, which the tests of breaks and signals rely
            // on. The -1 keeps TearDown from closing the number again.
            close(input_[1]);
            input_[1] = -1;
        }
        ConsoleInitWithStreams(input_[0], outputFd);
    }
    void TearDown() override
    {
        // Setting each entry to -1 lets a test call this itself between two starts, with
        // GoogleTest calling it once more at the end.
        for (int& fd : input_) {
            if (fd >= 0) close(fd);
            fd = -1;
        }
    }

    SharedFile transcript;

private:
    int input_[2] = {-1, -1};
};

TEST_F(StreamTest, CrLfAndCrLfAreEachOneEnter)
{
    // CR LF after "c" is one Enter, while LF CR after "d" is two, hence the empty fifth line.
    // Nothing ends the "e" but the end of input, which completes that line as an Enter would.
    Start("a\rb\nc\r\nd\n\re");
    std::string lines;
    for (int i = 0; i < 6; ++i) lines += ReadLineText(255).ToString() + "|";
    EXPECT_EQ(lines, "a|b|c|d||e|");
}

TEST_F(StreamTest, OtherBytesAreKeysAsTheyStand)
{
    // On a terminal ESC [ A would be decoded as one key; here it stays three, and code 127 is
    // passed on unchanged.
    Start("\x1b[A\x7f");
    for (int code : {27, int{'['}, int{'A'}, 127}) EXPECT_EQ(ReadKeyChar(), code);
}

TEST_F(StreamTest, TranscriptHoldsScrolledRowsThenTheScreenUpToItsLastText)
{
    Start("");
    EXPECT_EXIT(
        {
            for (int i = 1; i <= 30; ++i) {
                WriteInteger(i, 3);
                // These blanks must not show in the transcript, where a row ends at its last text.
                WriteText("   ", 0);
                WriteLineEnd();
            }
            MoveCursor(10, 20);
            WriteText("end", 0);
            ExitProgram(0);
        },
        testing::ExitedWithCode(0), NothingOnStandardError);
    // Lines 1 to 6 scrolled off; the screen holds lines 7 to 30 on rows 1
    // to 24, and row 20 (line 26) got "end" in column 10.
    std::string expected;
    for (int i = 1; i <= 30; ++i) {
        expected += (i < 10 ? "  " : " ") + std::to_string(i);
        expected += i == 26 ? "      end\n" : "\n";
    }
    EXPECT_EQ(transcript.Contents(), expected);
}

TEST_F(StreamTest, TranscriptShowsGlyphsInUtf8)
{
    Start("");
    EXPECT_EXIT(
        {
            WriteText(ShortText("\x01\x82\xb0\xdb"), 0);
            WriteChar(0, 0);
            WriteChar('x', 0);
            ExitProgram(0);
        },
        testing::ExitedWithCode(0), NothingOnStandardError);
    // Code 0 comes out as a blank. The "x" behind it keeps that blank from being cut off as the
    // end of the row.
    EXPECT_EQ(transcript.Contents(), "\u263A\u00E9\u2591\u2588 x\n");
}

TEST_F(StreamTest, BreakBeforeALineIsReadEndsWithCaretC)
{
    // "12" is waiting in the pipe when the break comes, so this also shows that the break goes
    // before keys that could be read. Exit code 1 would mean that ReadLineText returned.
    Start("12", false);
    EXPECT_EXIT(
        {
            WriteText("Hours: ", 0);
            std::raise(SIGINT);
            ReadLineText(255);
            _exit(1);
        },
        testing::ExitedWithCode(255), NothingOnStandardError);
    EXPECT_EQ(transcript.Contents(), "Hours: ^C\n");
}

TEST_F(StreamTest, BreakWhileWaitingForAKeyEndsAtOnce)
{
    // The open, empty pipe keeps ReadKeyChar waiting until the alarm raises SIGINT 50 milliseconds
    // later.
    Start("", false);
    EXPECT_EXIT(
        {
            WriteText("Wait", 0);
            alarm(0);
            signal(SIGALRM, [](int) { std::raise(SIGINT); });
            ualarm(50000, 0);
            ReadKeyChar();
            _exit(1);
        },
        testing::ExitedWithCode(255), NothingOnStandardError);
    EXPECT_EQ(transcript.Contents(), "Wait^C\n");
}

TEST_F(StreamTest, RuntimeErrorReportFollowsTheTranscript)
{
    Start("");
    EXPECT_EXIT(
        {
            dup2(transcript.Fd(), STDOUT_FILENO);
            WriteText("Numerator: 1", 0);
            ReportRuntimeError(7, 0x0001ABCDu);
        },
        testing::ExitedWithCode(7), "^console_test: run-time error 7 at 0001:ABCD\n$");
    // The report goes to standard output, which dup2 made the transcript's file. Both descriptors
    // share one file offset, so the report lands behind the transcript instead of over it. It pads
    // the code to three digits, where standard error has a plain 7; location 0x0001ABCD is told as
    // its upper and lower 16 bits, 0001:ABCD.
    EXPECT_EQ(transcript.Contents(), "Numerator: 1\nRuntime error 007 at 0001:ABCD.\n") << "no CR among the lines";
}

TEST_F(StreamTest, RuntimeErrorAtLocationZero)
{
    Start("");
    EXPECT_EXIT(
        {
            dup2(transcript.Fd(), STDOUT_FILENO);
            ReportRuntimeError(200, 0);
        },
        testing::ExitedWithCode(200), "^console_test: run-time error 200 at 0000:0000\n$");
    // The screen is still empty, so its transcript adds no line before the report.
    EXPECT_EQ(transcript.Contents(), "Runtime error 200 at 0000:0000.\n");
}

TEST_F(StreamTest, EndOfInputAfterItsEnterEndsWithoutMoreOutput)
{
    // The end of input completes the line "7" as an Enter. The second ReadLineText finds no key at
    // all and ends the program with 255.
    Start("7");
    EXPECT_EXIT(
        {
            WriteText("Hours: ", 0);
            ReadLineText(255);
            WriteText("Minutes: ", 0);
            ReadLineText(255);
            WriteText("not reached", 0);
            _exit(1);
        },
        testing::ExitedWithCode(255), "^console_test: input ended before the dialogue did\n$");
    EXPECT_EQ(transcript.Contents(), "Hours: 7\nMinutes:\n");
}

// Kills a death test's child that a fault left waiting for ever, so that
// the test fails instead of hanging.
void KillAfterSeconds(int seconds)
{
    sigevent kill{};
    // SIGKILL can be neither caught nor blocked, so it ends the child whatever the layer's
    // handlers do, and the death test then sees an end it did not expect. The timer must be made
    // in the child, since fork does not hand timers on.
    kill.sigev_notify = SIGEV_SIGNAL;
    kill.sigev_signo = SIGKILL;
    timer_t timer;
    timer_create(CLOCK_MONOTONIC, &kill, &timer);
    itimerspec once{};
    once.it_value.tv_sec = seconds;
    timer_settime(timer, 0, &once, nullptr);
}

// A signal raised from SIGALRM's handler after the given time, so that it
// meets the program wherever it then is.
void RaiseAfter(int microseconds, void (*raiseIt)(int))
{
    // A timer apart from the one set below, so that neither replaces the other.
    KillAfterSeconds(10);
    signal(SIGALRM, raiseIt);
    itimerval once{};
    // Must lie between 1 and 999999: zero would switch the timer off, and a full second belongs in
    // tv_sec.
    once.it_value.tv_usec = microseconds;
    setitimer(ITIMER_REAL, &once, nullptr);
}

TEST_F(StreamTest, TerminationWhileWaitingForALinePrintsTheTranscript)
{
    // The child has to die of SIGTERM itself, not exit with a code, once the transcript is
    // written; no ^C is added as for a break.
    Start("", false);
    EXPECT_EXIT(
        {
            WriteText("Hours: ", 0);
            RaiseAfter(20000, [](int) { std::raise(SIGTERM); });
            ReadLineText(255);
            _exit(1);
        },
        testing::KilledBySignal(SIGTERM), NothingOnStandardError);
    EXPECT_EQ(transcript.Contents(), "Hours:\n");
}

TEST_F(StreamTest, TerminationWhileComputingPrintsTheTranscript)
{
    // No console operation follows "busy" that could notice a pending signal, so the transcript
    // has to be written on the signal's arrival. Otherwise the child would pause until
    // KillAfterSeconds ends it.
    Start("", false);
    EXPECT_EXIT(
        {
            WriteText("busy", 0);
            RaiseAfter(20000, [](int) { std::raise(SIGHUP); });
            for (;;) pause();
        },
        testing::KilledBySignal(SIGHUP), NothingOnStandardError);
    EXPECT_EQ(transcript.Contents(), "busy\n");
}

// Numbered lines for ever, each line a few console operations;
// afterFirstLine runs once the first line is whole, so that an end timed
// from there finds at least one line even where the start was slow.
template <class AfterFirstLine>
[[noreturn]] void WriteNumberedLines(AfterFirstLine afterFirstLine)
{
    for (int number = 1;; ++number) {
        WriteInteger(number, 0);
        WriteLineEnd();
        // Called behind the line end, so the first line is whole before any timer runs.
        if (number == 1) afterFirstLine();
    }
}

// The transcript's lines are 1, 2, 3 ... up to the last; `last` is what
// stands behind the last number on its line.
testing::AssertionResult NumberedLinesEndingWith(const std::string& transcript, const std::string& last)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < transcript.size(); start = end + 1) {
        end = transcript.find('\n', start);
        // Checked before the line is taken, as the loop's step to end + 1 needs a line end that
        // was found.
        if (end == std::string::npos) return testing::AssertionFailure() << "no line end after the last line";
        lines.push_back(transcript.substr(start, end - start));
    }
    if (lines.empty()) return testing::AssertionFailure() << "no lines";
    std::string& lastLine = lines.back();
    // The size is compared first, since the subtraction would wrap around on a line shorter than
    // `last`.
    if (lastLine.size() < last.size() || lastLine.compare(lastLine.size() - last.size(), last.size(), last) != 0)
        return testing::AssertionFailure() << "the last line is \"" << lastLine << "\"";
    lastLine.erase(lastLine.size() - last.size());
    if (lastLine.empty()) lines.pop_back();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] != std::to_string(i + 1))
            return testing::AssertionFailure() << "line " << i + 1 << " is \"" << lines[i] << "\"";
    return testing::AssertionSuccess();
}

// A handler that wrote through the screen, or printed the transcript, in
// the middle of a write would leave torn or repeated lines behind.
TEST_F(StreamTest, TerminationAtAnyMomentOfWritingLeavesAWholeTranscript)
{
    // The delays run from 1000 to 19993 microseconds in steps of 487, so that the signal meets the
    // writing at many different points.
    for (int attempt = 0; attempt < 40; ++attempt) {
        SharedFile output;
        StartWithOutput("", false, output.Fd());
        EXPECT_EXIT(
            { WriteNumberedLines([attempt] { RaiseAfter(1000 + attempt * 487, [](int) { std::raise(SIGTERM); }); }); },
            testing::KilledBySignal(SIGTERM), NothingOnStandardError);
        EXPECT_TRUE(NumberedLinesEndingWith(output.Contents(), "")) << "attempt " << attempt;
        // Closes this attempt's pipe before the next start overwrites its descriptors.
        TearDown();
        if (HasFailure()) break;
    }
}

TEST_F(StreamTest, ASecondBreakAtAnyMomentOfWritingEndsWithCaretCBehindWholeLines)
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        SharedFile output;
        StartWithOutput("", false, output.Fd());
        EXPECT_EXIT(
            {
                WriteNumberedLines([attempt] {
                    RaiseAfter(1000 + attempt * 487, [](int) {
                        // Both are raised within SIGALRM's handler, so the program gets no chance
                        // to act on the first break before the second comes.
                        std::raise(SIGINT);
                        std::raise(SIGINT);
                    });
                });
            },
            testing::ExitedWithCode(255), NothingOnStandardError);
        EXPECT_TRUE(NumberedLinesEndingWith(output.Contents(), "^C")) << "attempt " << attempt;
        TearDown();
        if (HasFailure()) break;
    }
}

// Opening /dev/full succeeds, but each write to it fails with ENOSPC, so the loss shows only when
// something is written.
int OpenFull() { return open("/dev/full", O_WRONLY | O_CLOEXEC); }

struct LostOutputCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it can capture nothing.
    void (*end)();
    bool transcriptLost;
    bool reportLost;
    int exitCode;
    // Used as a regular expression between ^ and $, so it has to cover all that is told.
    const char* told;
};

void PrintTo(const LostOutputCase& c, std::ostream* os) { *os << c.name; }

class LostOutputTest : public StreamTest, public testing::WithParamInterface<LostOutputCase> {};

TEST_P(LostOutputTest, IsToldOnStandardErrorWithAnExitCodeThatIsNotZero)
{
    const LostOutputCase& lost = GetParam();
    const int full = OpenFull();
    ASSERT_GE(full, 0);
    // The transcript goes to the descriptor given here and the run-time error report to standard
    // output, so each can be lost without the other.
    StartWithOutput("", false, lost.transcriptLost ? full : transcript.Fd());
    EXPECT_EXIT(
        {
            SetProgramName("probe");
            dup2(lost.reportLost ? full : transcript.Fd(), STDOUT_FILENO);
            WriteText("written", 0);
            lost.end();
        },
        testing::ExitedWithCode(lost.exitCode), std::string("^") + lost.told + "$");
    close(full);
}

// Only exit code 0 becomes 1. Where transcript and report are both lost, just the transcript's
// failure is told, and the error itself still follows on standard error.
INSTANTIATE_TEST_SUITE_P(
    Ends, LostOutputTest,
    testing::Values(LostOutputCase{"NormalEnd", [] { ExitProgram(0); }, true, false, 1,
                                   "probe: cannot write the transcript: No space left on device\n"},
                    LostOutputCase{"OtherExitCodesStay", [] { ExitProgram(3); }, true, false, 3,
                                   "probe: cannot write the transcript: No space left on device\n"},
                    LostOutputCase{"BreakEnd",
                                   [] {
                                       // This only leaves the break pending; the check made by the
                                       // line end that follows is what ends the program.
                                       std::raise(SIGINT);
                                       WriteLineEnd();
                                   },
                                   true, false, 255, "probe: cannot write the transcript: No space left on device\n"},
                    LostOutputCase{"ErrorReportAfterTheTranscript", [] { ReportRuntimeError(205, 0); }, true, true, 205,
                                   "probe: cannot write the transcript: No space left on device\n"
                                   "probe: run-time error 205 at 0000:0000\n"},
                    LostOutputCase{"ErrorReportAlone", [] { ReportRuntimeError(207, 0); }, false, true, 207,
                                   "probe: cannot write the run-time error report: No space left on device\n"
                                   "probe: run-time error 207 at 0000:0000\n"},
                    LostOutputCase{"NothingLost", [] { ExitProgram(0); }, false, false, 0, ""}),
    testing_support::NameOfCase<LostOutputCase>);

} // namespace
} // namespace console
