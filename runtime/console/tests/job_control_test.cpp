// SPDX-License-Identifier: MIT
// The program as a job of a shell with job control: it uses the terminal
// only while its job is in the foreground, stops itself in the background
// where it would use it, and takes the terminal again when its job is
// brought back, whether a SIGCONT tells it or not.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "console/tests/internal/probes.h"
#include "tests/support/case_names.h"
#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"
#include "tests/support/terminal_modes.h"

namespace console {
namespace {

using testing_support::PtySession;
using testing_support::SameModes;
using testing_support::ShellScript;

// The pid that the script wrote after "probe " on a row of the screen.
pid_t ProbeShown(const PtySession& session)
{
    for (const std::string& row : session.Rows())
        if (row.starts_with("probe ")) return std::stoi(row.substr(6));
    return -1;
}

// What /proc tells of a process: its state (R, S, T, ...), whether its
// group is its terminal's foreground group.
struct ProcessStatus {
    char state = '?';
    bool inTheForeground = false;
};

ProcessStatus StatusOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return {};
    std::istringstream fields(line.substr(nameEnd + 2));
    char state = '?';
    long parent = 0, group = 0, session = 0, terminal = 0, foreground = 0;
    fields >> state >> parent >> group >> session >> terminal >> foreground;
    if (!fields) return {};
    return {state, group == foreground};
}

// Started with & and continued there by bg, as with kill -CONT or kill -HUP.
TEST(JobStartedInTheBackground, StopsBeforeItTouchesTheTerminalAndStartsWhenBroughtToTheForeground)
{
    const ShellScript script = JobControlScript(
        Probe("dialogue") + " &\nwait $!\nprintf 'waited %s\\n' $(kill -l $?) >&0\nbg >/dev/null\n"
                            "wait %1\nprintf 'again %s\\n' $(kill -l $?) >&0\nread answer\nfg >/dev/null\n");
    PtySession session(script.Path());
    // By name: the shell's numbers are its own machine's, which under an
    // emulator need not be the program's.
    const std::string stopped = "TTOU";
    // The whole line, its end too, which may come in a later read than its text.
    ASSERT_TRUE(session.WaitUntil([&session, &stopped] {
        return session.RawOutput().find("again " + stopped + "\r\n") != std::string::npos;
    })) << session.ScreenText();
    EXPECT_EQ(session.RawOutput(), "waited " + stopped + "\r\nagain " + stopped + "\r\n") << "no query, no screen";
    EXPECT_EQ(session.CursorRequestsAnswered(), 0);
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    session.Type("\r"); // the shell's read; then fg
    ASSERT_TRUE(session.WaitUntil([&session] { return session.Row(1) == ">" && InRawModes(session); }))
        << session.ScreenText();
    session.Type("one\r");
    ASSERT_TRUE(session.WaitForText("got one\n>")) << session.ScreenText();
    EndDialogue(session);
}

// Continued in the background by bg, the program waiting for a key stops
// again at once, so that the shell knows it is stopped and its fg sends
// the SIGCONT that brings it back.
TEST(JobContinuedInTheBackground, StopsAgainAndTakesTheTerminalBackOnFg)
{
    const ShellScript script =
        JobControlScript(Probe("dialogue") + "\nprintf 'stopped\\n' >&0\nbg >/dev/null\nwait %1\n"
                                             "printf 'waited %s\\n' $(kill -l $?) >&0\nread answer\nfg >/dev/null\n");
    PtySession session(script.Path());
    StartDialogue(session);
    session.SendSignalToForeground(SIGTSTP);
    ASSERT_TRUE(session.WaitForText("waited TTIN")) << session.ScreenText();
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    session.Type("\r"); // the shell's read; then fg
    ResumeDialogue(session);
}

// bash's fg sends no SIGCONT to a job that runs, as a computing program
// continued by bg does (bash takes its terminal from standard error); the
// program takes the terminal again at its next signal or console operation,
// here the resize that the foreground hears.
TEST(JobBroughtToTheForegroundWithoutContinue, TakesTheTerminalAgainAtItsNextSignal)
{
    const ShellScript script(
        "exec bash --norc --noprofile -c 'set -m\n" + Probe("compute") +
        "\nprintf \"\\nprobe \" >&0; jobs -p >&0\nbg >/dev/null\nread answer\nfg >/dev/null\n' 2>&0");
    PtySession session(script.Path());
    ASSERT_TRUE(WaitUntilComputing(session)) << session.ScreenText();
    session.SendSignalToForeground(SIGTSTP);
    ASSERT_TRUE(session.WaitUntil([&session] { return ProbeShown(session) > 0; })) << session.ScreenText();
    const pid_t probe = ProbeShown(session);
    // Continued by bg and back in its wait for signals, in the background.
    ASSERT_TRUE(session.WaitUntil([probe] { return StatusOf(probe).state == 'S'; })) << session.ScreenText();
    session.Type("\r");
    ASSERT_TRUE(session.WaitUntil([probe] { return StatusOf(probe).inTheForeground; })) << session.ScreenText();
    EXPECT_FALSE(InRawModes(session)) << "no SIGCONT came";
    session.Resize(60, 20);
    ASSERT_TRUE(session.WaitUntil([&session] { return InRawModes(session) && session.Row(1) == "busy"; }))
        << session.ScreenText();
    session.SendSignal(SIGTERM);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
}

class TerminationOfAStoppedJob : public testing::TestWithParam<int> {};

// A stopped process takes no signal until it is continued; a termination
// that came meanwhile then ends it at once, with the terminal as the shell
// left it and nothing drawn.
TEST_P(TerminationOfAStoppedJob, EndsItOnTheContinueWithoutTouchingTheTerminal)
{
    const ShellScript script = JobControlScript(
        Probe("dialogue") + "\nprintf '\\nprobe ' >&0; jobs -p >&0; printf 'shown\\n' >&0\nread answer\n"
                            "fg >/dev/null\nprintf 'ended %s\\n' $? >&0\n");
    PtySession session(script.Path());
    StartDialogue(session);
    session.SendSignalToForeground(SIGTSTP);
    // The line after the pid's, so that neither a pid cut short nor its
    // line end arrives after it is taken.
    static constexpr std::string_view LineEnd = "\r\nshown\r\n";
    ASSERT_TRUE(session.WaitUntil([&session] { return session.RawOutput().find(LineEnd) != std::string::npos; }))
        << session.ScreenText();
    ASSERT_EQ(kill(ProbeShown(session), GetParam()), 0);
    const std::size_t outputBefore = session.RawOutput().find(LineEnd) + LineEnd.size();
    session.Type("\r");
    const std::string ended = "ended " + std::to_string(128 + GetParam()) + "\r\n";
    ASSERT_TRUE(session.WaitUntil([&session, &ended, outputBefore] {
        return session.RawOutput().find(ended, outputBefore) != std::string::npos;
    })) << session.ScreenText();
    EXPECT_EQ(session.RawOutput().substr(outputBefore), "\r\n" + ended)
        << "the echoed Enter and the shell's line alone";
    EXPECT_TRUE(SameModes(session.CurrentModes(), session.ModesAtStart()));
    EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationOfAStoppedJob, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) { return SignalName(param.param); });

} // namespace
} // namespace console
