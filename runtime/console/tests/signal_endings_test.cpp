// SPDX-License-Identifier: MIT
// How signals end a console run, at a terminal and with piped input: every
// signal that ends a process gives the device back first, a signal found
// ignored stays ignored, an end comes even while a write waits for room,
// and ending from the background does not stop the program.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "console/tests/internal/probes.h"
#include "tests/support/case_names.h"
#include "tests/support/pipe_session.h"
#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"
#include "tests/support/terminal_modes.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using testing_support::OutputReading;
using testing_support::PipeSession;
using testing_support::PtySession;
using testing_support::SameModes;
using testing_support::ShellScript;

// Every signal whose default action ends a process without a fault.
std::vector<int> TerminationSignals()
{
    std::vector<int> signals{SIGTERM, SIGHUP,  SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                             SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR,  SIGIO};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT); // not on MIPS
#endif
    // The real-time range at both its ends.
    for (int signal : {SIGRTMIN, SIGRTMIN + 1, SIGRTMAX - 1, SIGRTMAX}) signals.push_back(signal);
    return signals;
}

// The real-time signals below SIGRTMIN are the C library's own: no program
// may handle them, so they end it with the terminal left raw, as the pages
// say. Where a C library lets them be handled, the layer must handle them.
TEST(ReservedSignals, CannotBeHandled)
{
    for (int signal = 32; signal < SIGRTMIN; ++signal) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        EXPECT_NE(sigaction(signal, &action, nullptr), 0) << signal;
    }
}

const std::vector<int> FaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

std::string NameOf(const testing::TestParamInfo<int>& param) { return SignalName(param.param); }

class EndingSignalAtTerminal : public testing::TestWithParam<int> {
protected:
    void SetUp() override { ForbidCoreFiles(); }
};

// The keys probe waits behind "Keys: ", inside its row.
TEST_P(EndingSignalAtTerminal, EndsTheLineAndRestoresTheModesThenEndsByTheSignal)
{
    PtySession session(Probe("keys"));
    ASSERT_TRUE(session.WaitForText("Keys: ")) << session.ScreenText();
    ASSERT_TRUE(InRawModes(session));
    session.SendSignal(GetParam());
    EXPECT_EQ(session.WaitForExit(), 128 + GetParam());
    EXPECT_TRUE(session.EndedBySignal());
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    EXPECT_EQ(session.Row(1), "Keys:");
    EXPECT_EQ(session.CursorRow(), 2) << "the shell's word on the signal on a line of its own";
    EXPECT_EQ(session.CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Terminations, EndingSignalAtTerminal, testing::ValuesIn(TerminationSignals()), NameOf);
INSTANTIATE_TEST_SUITE_P(Faults, EndingSignalAtTerminal, testing::ValuesIn(FaultSignals), NameOf);

// The dialogue probe piped, waiting for its second line.
void StartPipedDialogue(PipeSession& session)
{
    session.Type("one\n");
    ASSERT_TRUE(session.WaitUntilTaken());
    ASSERT_TRUE(session.WaitUntilAsleep());
}

class EndingSignalWithPipedInput : public testing::TestWithParam<int> {
protected:
    void SetUp() override { ForbidCoreFiles(); }
};

TEST_P(EndingSignalWithPipedInput, PrintsTheTranscriptThenEndsByTheSignal)
{
    PipeSession session(Probe("dialogue"));
    StartPipedDialogue(session);
    session.SendSignal(GetParam());
    EXPECT_EQ(session.WaitForExit(), 128 + GetParam());
    EXPECT_TRUE(session.EndedBySignal());
    EXPECT_EQ(session.Output(), "> one\ngot one\n>\n");
    EXPECT_EQ(session.Error(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminations, EndingSignalWithPipedInput, testing::ValuesIn(TerminationSignals()), NameOf);

// As a shell leaves them for a background job without job control, or nohup for SIGHUP.
const char* const IgnoreTheEndingSignals = "trap '' HUP INT QUIT TERM USR1\nexec ";
const std::vector<int> SignalsIgnoredAtStart{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1};

TEST(IgnoredSignalsAtTerminal, StayIgnored)
{
    const ShellScript script(IgnoreTheEndingSignals + Probe("dialogue"));
    PtySession session(script.Path());
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    for (int signal : SignalsIgnoredAtStart) session.SendSignal(signal);
    session.Type("\x1c"); // the break key, which raises SIGQUIT
    session.Type("one\r");
    ASSERT_TRUE(session.WaitForText("got one\n>")) << session.ScreenText();
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.StandardError();
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
}

TEST(IgnoredSignalsWithPipedInput, StayIgnored)
{
    const ShellScript script(IgnoreTheEndingSignals + Probe("dialogue"));
    PipeSession session(script.Path());
    StartPipedDialogue(session);
    for (int signal : SignalsIgnoredAtStart) session.SendSignal(signal);
    session.Type("end\n");
    session.CloseInput();
    EXPECT_EQ(session.WaitForExit(), 0) << session.Error();
    EXPECT_EQ(session.Output(), "> one\ngot one\n> end\n");
}

// Signals that end a program, as a person or `timeout` sends them.
struct EndCase {
    const char* name;
    std::vector<int> signals;
    int exitCode;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const auto EndCases =
    testing::Values(EndCase{"Termination", {SIGTERM}, 128 + SIGTERM}, EndCase{"HangUp", {SIGHUP}, 128 + SIGHUP},
                    EndCase{"SecondBreak", {SIGINT, SIGINT}, 255});

class EndWhileOutputWaitsAtTerminal : public testing::TestWithParam<EndCase> {};

TEST_P(EndWhileOutputWaitsAtTerminal, ComesAtOnceThoughNobodyReadsTheTerminal)
{
    PtySession session(Probe("flood"));
    ASSERT_TRUE(session.WaitUntil([&session] { return !session.Row(1).empty(); })) << session.ScreenText();
    // From here on nothing reads the terminal.
    ASSERT_TRUE(session.WaitUntilAsleep());
    for (int signal : GetParam().signals) session.DeliverSignal(signal);
    EXPECT_EQ(session.WaitForExitUnread(3s), GetParam().exitCode);
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
}

INSTANTIATE_TEST_SUITE_P(Ends, EndWhileOutputWaitsAtTerminal, EndCases, testing_support::NameOfCase<EndCase>);

// The lines 1, 2, 3 ... of the flood probe, the last one perhaps cut short.
testing::AssertionResult NumberedLinesFromOne(const std::string& text)
{
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        const std::string line = std::to_string(number);
        const std::size_t end = text.find('\n', start);
        const std::string found = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const bool whole = found == line;
        const bool cutShort = end == std::string::npos && line.starts_with(found);
        if (!whole && !cutShort) return testing::AssertionFailure() << "line " << number << " is \"" << found << "\"";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (start == 0) return testing::AssertionFailure() << "no lines";
    return testing::AssertionSuccess();
}

class EndWhileOutputWaitsWithPipedInput : public testing::TestWithParam<EndCase> {};

TEST_P(EndWhileOutputWaitsWithPipedInput, ComesAtOnceAndKeepsTheTranscriptWrittenSoFar)
{
    PipeSession session(Probe("flood"), OutputReading::AfterTheEnd);
    ASSERT_TRUE(session.WaitUntilOutputIsFull());
    for (int signal : GetParam().signals) session.DeliverSignal(signal);
    EXPECT_EQ(session.WaitForExit(3s), GetParam().exitCode);
    EXPECT_TRUE(NumberedLinesFromOne(session.Output()));
    EXPECT_EQ(session.Error(), "") << "the signal tells of the end; no write failed";
}

INSTANTIATE_TEST_SUITE_P(Ends, EndWhileOutputWaitsWithPipedInput, EndCases, testing_support::NameOfCase<EndCase>);

// Ends that come while the program waits for a line, its output full: what
// the end itself writes waits only a moment for room.
const auto EndsAtAPrompt = testing::Values(EndCase{"Termination", {SIGTERM}, 128 + SIGTERM},
                                           EndCase{"HangUp", {SIGHUP}, 128 + SIGHUP}, EndCase{"Break", {SIGINT}, 255});

class EndWithFullOutputAtTerminal : public testing::TestWithParam<EndCase> {};

TEST_P(EndWithFullOutputAtTerminal, ComesAtOnce)
{
    PtySession session(Probe("dialogue"));
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    ASSERT_TRUE(session.WaitUntilAsleep());
    session.FillOutput();
    for (int signal : GetParam().signals) session.DeliverSignal(signal);
    EXPECT_EQ(session.WaitForExitUnread(3s), GetParam().exitCode);
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
}

INSTANTIATE_TEST_SUITE_P(Ends, EndWithFullOutputAtTerminal, EndsAtAPrompt, testing_support::NameOfCase<EndCase>);

class EndWithFullOutputWithPipedInput : public testing::TestWithParam<EndCase> {};

TEST_P(EndWithFullOutputWithPipedInput, ComesAtOnceWithoutTheTranscript)
{
    PipeSession session(Probe("dialogue"), OutputReading::AfterTheEnd);
    StartPipedDialogue(session);
    session.FillOutput();
    for (int signal : GetParam().signals) session.DeliverSignal(signal);
    EXPECT_EQ(session.WaitForExit(3s), GetParam().exitCode);
    EXPECT_EQ(session.Output().find('>'), std::string::npos) << "no room came for the transcript";
    EXPECT_EQ(session.Error(), "") << "the signal tells of the end; no write failed";
}

INSTANTIATE_TEST_SUITE_P(Ends, EndWithFullOutputWithPipedInput, EndsAtAPrompt, testing_support::NameOfCase<EndCase>);

// A shell with job control runs the probe as its foreground job; a stop puts
// it into the background, where it goes on, and the shell changes the
// terminal's modes meanwhile, as a shell's line editor does.
TEST(BackgroundAtTerminal, TerminationEndsTheProgramThereAndLeavesTheTerminalAsItIs)
{
    const ShellScript script =
        JobControlScript(Probe("compute") + "\nprintf '\\nprobe ' >&0; jobs -p >&0\n"
                                            "stty -echo tostop\nbg >/dev/null\nprintf 'in the background\\n' >&0\n"
                                            "wait %1\nprintf 'ended %s\\n' $? >&0\nread answer\n");
    PtySession session(script.Path());
    ASSERT_TRUE(WaitUntilComputing(session)) << session.ScreenText();
    session.SendSignalToForeground(SIGTSTP);
    ASSERT_TRUE(session.WaitForText("in the background")) << session.ScreenText();
    const std::string probeLine = session.Row(2);
    ASSERT_TRUE(probeLine.starts_with("probe ")) << session.ScreenText();
    const pid_t probe = std::stoi(probeLine.substr(6));
    // Asleep, the shell is in its wait: a job that ended before the wait
    // began would be reported there and forgotten, and the wait would find
    // no job to wait for.
    ASSERT_TRUE(session.WaitUntilAsleep()) << session.ScreenText();
    ASSERT_EQ(kill(probe, SIGTERM), 0);
    ASSERT_TRUE(session.WaitForText("ended 143")) << session.ScreenText() << session.StandardError();
    EXPECT_EQ(session.CurrentModes().c_lflag & (ECHO | TOSTOP), tcflag_t{TOSTOP}) << "the shell's modes stay";
    session.Type("\r");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(BackgroundWithPipedInput, AStoppedAndContinuedProgramEndsByTerminationWithItsTranscript)
{
    PipeSession session(Probe("dialogue"));
    StartPipedDialogue(session);
    for (int signal : {SIGTSTP, SIGCONT, SIGTERM}) session.DeliverSignal(signal);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
    EXPECT_EQ(session.Output(), "> one\ngot one\n>\n");
}

} // namespace
} // namespace console
