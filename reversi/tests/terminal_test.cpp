// The program at a terminal, as a person sees it: keys typed one by one and
// the screen read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"

namespace reversi {
namespace {

using testing_support::PtySession;
using Rows = std::vector<std::string>;

// The rows from..to (from 1) of the screen.
Rows RowsOf(const PtySession& session, int from, int to)
{
    Rows rows;
    for (int row = from; row <= to; ++row) rows.push_back(session.Row(row));
    return rows;
}

void TypeKeyByKey(PtySession& session, const std::string& keys)
{
    for (char key : keys) {
        session.Type(std::string(1, key));
        session.Settle(std::chrono::milliseconds(5), std::chrono::milliseconds(200));
    }
}

TEST(ReversiAtATerminal, OpeningKeyByKeyThenOneComputerMoveAndTheEnd)
{
    PtySession session(REVERSI_PROGRAM);
    TypeKeyByKey(session, "...." ".0*." ".*0." "....");
    ASSERT_TRUE(session.WaitForText("Strategy 2")) << session.ScreenText();
    session.Settle();
    EXPECT_EQ(RowsOf(session, 1, 15),
              (Rows{"....", ".0*.", ".*0.", "....", "", "Strategy 2", "........", "........", "........", "...0*...",
                    "...*0...", "........", "........", "........", ""}))
        << session.ScreenText();

    TypeKeyByKey(session, "1\r");
    ASSERT_TRUE(session.WaitForText("...0....")) << session.ScreenText();
    session.Settle();
    EXPECT_EQ(RowsOf(session, 16, 25),
              (Rows{"1", "........", "........", "........", "...0*...", "...00...", "...0....", "........",
                    "........", ""}))
        << session.ScreenText();
    EXPECT_EQ(session.CursorRow(), 25);
    EXPECT_EQ(session.CursorColumn(), 1);

    session.Type("-1\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    // The last board stands at the bottom, the -1 just above it.
    EXPECT_EQ(RowsOf(session, 16, 25),
              (Rows{"-1", "........", "........", "........", "...0*...", "...00...", "...0....", "........",
                    "........", ""}))
        << session.ScreenText();
    EXPECT_EQ(session.StandardOutput(), "");
}

TEST(ReversiAtATerminal, ACursorKeyFillsTwoPlacesOfTheEntry)
{
    PtySession session(REVERSI_PROGRAM);
    // Up arrow: code 0, shown blank, then its scan code 72, "H".
    session.Type("\x1b[A");
    session.Settle();
    TypeKeyByKey(session, ".." ".0*." ".*0." "....");
    ASSERT_TRUE(session.WaitForText("Strategy 2")) << session.ScreenText();
    session.Settle();
    EXPECT_EQ(RowsOf(session, 1, 4), (Rows{" H..", ".0*.", ".*0.", "...."})) << session.ScreenText();
    EXPECT_EQ(RowsOf(session, 7, 14),
              (Rows{"........", "........", "........", "...0*...", "...*0...", "........", "........", "........"}))
        << session.ScreenText();
    session.Type("-1\r");
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
}

} // namespace
} // namespace reversi
