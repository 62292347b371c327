// SPDX-License-Identifier: MIT
// The program at a terminal, as a person sees it: keys typed one by one and
// the screen read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/pty_session.h"

namespace reversi {
namespace {

using testing_support::PtyOptions;
using testing_support::PtySession;
using Rows = std::vector<std::string>;

// The rows from..to (from 1) of the screen.
// Started below a shell's line, as a person starts it; the program has taken
// the terminal once it has cleared that line away.
void StartAtTheShellsLine(PtySession& session)
{
    session.WriteToScreen("$ reversi\r\n");
    ASSERT_TRUE(session.WaitUntil([&session] { return session.Row(1).empty(); })) << session.ScreenText();
}

// The position's keys one at a time, each once the entry shows the one before;
// `shown` is what the entry shows already, rows of four.
void TypePositionKeyByKey(PtySession& session, const std::string& keys, std::string shown = "")
{
    for (char key : keys) {
        session.Type(std::string(1, key));
        shown += key;
        if (shown.size() % 5 == 4) shown += '\n';
        ASSERT_TRUE(session.WaitForText(shown)) << session.ScreenText();
    }
}

TEST(ReversiAtATerminal, OpeningKeyByKeyThenOneComputerMoveAndTheEnd)
{
    PtySession session(REVERSI_PROGRAM);
    StartAtTheShellsLine(session);
    TypePositionKeyByKey(session, "...."
                                  ".0*."
                                  ".*0."
                                  "....");
    ASSERT_TRUE(session.WaitForText("Strategy 2")) << session.ScreenText();
    session.Settle();
    EXPECT_EQ(session.Rows(1, 15), (Rows{"....", ".0*.", ".*0.", "....", "", "Strategy 2", "........", "........",
                                         "........", "...0*...", "...*0...", "........", "........", "........", ""}))
        << session.ScreenText();

    session.Type("1\r");
    ASSERT_TRUE(session.WaitForText("...0....")) << session.ScreenText();
    session.Settle();
    // clang-format off
    EXPECT_EQ(session.Rows(16, 25),
              (Rows{"1", "........", "........", "........", "...0*...", "...00...", "...0....", "........",
                    "........", ""}))
    // clang-format on
        << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 25);
    EXPECT_EQ(session.CursorColumn(), 1);

    session.Type("-1\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    // The last board stands at the bottom, the -1 just above it.
    // clang-format off
    EXPECT_EQ(session.Rows(16, 25),
              (Rows{"-1", "........", "........", "........", "...0*...", "...00...", "...0....", "........",
                    "........", ""}))
    // clang-format on
        << session.ScreenText();
    // Standard output is not the terminal: the transcript goes there, as a pipe's would.
    EXPECT_EQ(session.StandardOutput(),
              testing_support::RunWithInput(REVERSI_PROGRAM, ".....0*..*0.....1\n-1\n").output);
}

TEST(ReversiAtATerminal, ACursorKeyFillsTwoPlacesOfTheEntry)
{
    PtySession session(REVERSI_PROGRAM);
    StartAtTheShellsLine(session);
    // Up arrow: code 0, shown blank, then its scan code 72, "H".
    session.Type("\x1b[A");
    ASSERT_TRUE(session.WaitForText(" H")) << session.ScreenText();
    TypePositionKeyByKey(session,
                         ".."
                         ".0*."
                         ".*0."
                         "....",
                         " H");
    ASSERT_TRUE(session.WaitForText("Strategy 2")) << session.ScreenText();
    session.Settle();
    EXPECT_EQ(session.Rows(1, 4), (Rows{" H..", ".0*.", ".*0.", "...."})) << session.ScreenText();
    EXPECT_EQ(session.Rows(7, 14),
              (Rows{"........", "........", "........", "...0*...", "...*0...", "........", "........", "........"}))
        << session.ScreenText();
    session.Type("-1\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
}

const Rows BoardAfterWhitesFirstMove{"........", "........", "........", "...0*...",
                                     "...00...", "...0....", "........", "........"};

// A whole game pasted while the shell still starts the program: more keys
// than a few hundred, which the terminal's cooked modes took first.
TEST(ReversiAtATerminal, AGamePastedBeforeTheStartLosesNoKey)
{
    PtyOptions options;
    options.typedAhead = ".....0*..*0.....";
    for (int count = 0; count < 100; ++count) options.typedAhead += "-2\r"; // counts that are asked again
    options.typedAhead += "1\r-1\r";
    PtySession session(REVERSI_PROGRAM, options);
    ASSERT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    EXPECT_EQ(session.Rows(16, 25), (Rows{"-1", "........", "........", "........", "...0*...", "...00...", "...0....",
                                          "........", "........", ""}))
        << session.ScreenText();
}

// Shrunk to 40 by 12 after a move, the terminal shows the screen's last 12
// rows, where the cursor stands, and a typed count lands below the board.
TEST(ReversiAtATerminal, AShrunkTerminalShowsTheRowsWhereTheCursorIs)
{
    PtySession session(REVERSI_PROGRAM);
    StartAtTheShellsLine(session);
    session.Type(".....0*..*0.....");
    ASSERT_TRUE(session.WaitForText("Strategy 2")) << session.ScreenText();
    session.Type("1\r");
    ASSERT_TRUE(session.WaitUntil([&session] { return session.Rows(17, 24) == BoardAfterWhitesFirstMove; }))
        << session.ScreenText();
    session.Resize(40, 12);
    session.Type("1");
    Rows expected{"1"};
    expected.insert(expected.end(), BoardAfterWhitesFirstMove.begin(), BoardAfterWhitesFirstMove.end());
    expected.push_back("1");
    ASSERT_TRUE(session.WaitUntil([&] {
        return session.Rows(3, 12) == expected && session.CursorRow() == 12 && session.CursorColumn() == 2;
    })) << session.ScreenText();
    session.Type("\r-1\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
}

} // namespace
} // namespace reversi
