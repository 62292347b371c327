// Stream mode: keys from an input's bytes, the transcript on the output.
// Each program end runs in the child of a death test; the parent reads what
// the child wrote from a file both share.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "console.h"
#include "console_testing.h"

namespace console {
namespace {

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
        for (off_t offset = 0; (count = pread(fd_, buffer, sizeof buffer, offset)) > 0; offset += count)
            text.append(buffer, static_cast<std::size_t>(count));
        return text;
    }

private:
    int fd_;
};

class StreamTest : public testing::Test {
protected:
    // Input bytes through a pipe, closed after them unless the test keeps it open.
    void Start(const std::string& input, bool closeInput = true)
    {
        ASSERT_EQ(pipe(input_), 0);
        ASSERT_EQ(write(input_[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        if (closeInput) {
            close(input_[1]);
            input_[1] = -1;
        }
        ConsoleInitWithStreams(input_[0], transcript.Fd());
    }
    void TearDown() override
    {
        for (int fd : input_)
            if (fd >= 0) close(fd);
    }

    SharedFile transcript;
    int input_[2] = {-1, -1};
};

TEST_F(StreamTest, CrLfAndCrLfAreEachOneEnter)
{
    Start("a\rb\nc\r\nd\n\re");
    std::string lines;
    for (int i = 0; i < 6; ++i) lines += ReadLineText(255).str() + "|";
    EXPECT_EQ(lines, "a|b|c|d||e|");
}

TEST_F(StreamTest, OtherBytesAreKeysAsTheyStand)
{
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
                WriteText("   ", 0);
                WriteLineEnd();
            }
            MoveCursor(10, 20);
            WriteText("end", 0);
            ExitProgram(0);
        },
        testing::ExitedWithCode(0), "");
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
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(transcript.Contents(), "\u263A\u00E9\u2591\u2588 x\n");
}

TEST_F(StreamTest, BreakBeforeALineIsReadEndsWithCaretC)
{
    Start("12", false);
    EXPECT_EXIT(
        {
            WriteText("Hours: ", 0);
            std::raise(SIGINT);
            ReadLineText(255);
            _exit(1);
        },
        testing::ExitedWithCode(255), "");
    EXPECT_EQ(transcript.Contents(), "Hours: ^C\n");
}

TEST_F(StreamTest, BreakWhileWaitingForAKeyEndsAtOnce)
{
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
        testing::ExitedWithCode(255), "");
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
        testing::ExitedWithCode(7), "");
    EXPECT_EQ(transcript.Contents(), "Numerator: 1\nRuntime error 007 at 0001:ABCD.\r\n");
}

TEST_F(StreamTest, RuntimeErrorAtLocationZero)
{
    Start("");
    EXPECT_EXIT(
        {
            dup2(transcript.Fd(), STDOUT_FILENO);
            ReportRuntimeError(200, 0);
        },
        testing::ExitedWithCode(200), "");
    EXPECT_EQ(transcript.Contents(), "Runtime error 200 at 0000:0000.\r\n");
}

TEST_F(StreamTest, EndOfInputAfterItsEnterEndsWithoutMoreOutput)
{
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
        testing::ExitedWithCode(255), "");
    EXPECT_EQ(transcript.Contents(), "Hours: 7\nMinutes:\n");
}

} // namespace
} // namespace console
