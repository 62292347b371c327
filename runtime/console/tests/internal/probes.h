// SPDX-License-Identifier: MIT
// The probe programs of the layer's terminal tests (console_probe.cpp, one
// for each mode) and what the tests look for on their screens.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <termios.h>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/shell_script.h"
#include "tests/support/terminal_modes.h"

namespace console {

using Rows = std::vector<std::string>;

inline std::string Probe(const char* mode) { return std::string(PROBE_DIRECTORY) + "/console_probe_" + mode; }

inline bool InRawModes(const testing_support::PtySession& session)
{
    return (session.CurrentModes().c_lflag & (ICANON | ECHO)) == 0;
}

// The compute probe's "busy" and its cursor moved on, after its last console operation.
inline bool WaitUntilComputing(testing_support::PtySession& session)
{
    return session.WaitUntil([&session] { return session.Row(1) == "busy" && session.CursorColumn() == 6; });
}

// The dialogue probe with two lines taken, waiting at its third prompt.
inline void StartDialogue(testing_support::PtySession& session)
{
    ASSERT_TRUE(session.WaitForText("> ")) << session.ScreenText();
    session.Type("one\r");
    ASSERT_TRUE(session.WaitForText("got one\n>")) << session.ScreenText();
    session.Type("two\r");
    ASSERT_TRUE(session.WaitForText("got two\n>")) << session.ScreenText();
}

inline const Rows DialogueOfTwoLines{"> one", "got one", "> two", "got two", ">", ""};

// The dialogue probe's end by its command, with the terminal's modes given back.
inline void EndDialogue(testing_support::PtySession& session)
{
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.StandardError();
    EXPECT_TRUE(testing_support::SameModes(session.CurrentModes(), session.ModesAtStart()));
}

// The dialogue probe of StartDialogue back from a stop: drawn again in raw
// modes, it takes a third line, then ends.
inline void ResumeDialogue(testing_support::PtySession& session)
{
    ASSERT_TRUE(session.WaitUntil([&session] { return session.Rows(1, 6) == DialogueOfTwoLines; }))
        << session.ScreenText();
    EXPECT_TRUE(InRawModes(session));
    session.Type("three\r");
    ASSERT_TRUE(session.WaitForText("got three\n>")) << session.ScreenText();
    EndDialogue(session);
}

// A script with job control, as a person's interactive shell has it, whose
// lines after `set -m` are `body`.
inline testing_support::ShellScript JobControlScript(const std::string& body)
{
    return testing_support::ShellScript("set -m\n" + body);
}

// The default action of many signals dumps core; no core file from a test.
inline void ForbidCoreFiles()
{
    const rlimit none{0, 0};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &none), 0);
}

// A signal's short name, for a test's name: TERM; a real-time signal by
// its nearer end of the range: RTMIN_2 for SIGRTMIN+2, RTMAX_1 for SIGRTMAX-1.
inline std::string SignalName(int signal)
{
    if (const char* name = sigabbrev_np(signal)) return name;
    const int aboveMin = signal - SIGRTMIN;
    const int belowMax = SIGRTMAX - signal;
    if (aboveMin <= belowMax) return aboveMin == 0 ? "RTMIN" : "RTMIN_" + std::to_string(aboveMin);
    return belowMax == 0 ? "RTMAX" : "RTMAX_" + std::to_string(belowMax);
}

} // namespace console
