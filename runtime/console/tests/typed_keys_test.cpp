// SPDX-License-Identifier: MIT
// Keys as a person types them: typed ahead before the program set the
// terminal's modes, pasted in bulk, and as UTF-8 text, at a terminal and piped.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "console/tests/internal/probes.h"
#include "tests/support/case_names.h"
#include "tests/support/pty_session.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using testing_support::PtyOptions;
using testing_support::PtySession;
using testing_support::RunWithInput;

PtySession WithKeysTypedAhead(const char* mode, const std::string& keys)
{
    PtyOptions options;
    options.typedAhead = keys;
    return PtySession(Probe(mode), options);
}

// The terminal's cooked modes turned their CRs into LFs.
TEST(TypedAheadAtTerminal, EnterTypedBeforeTheStartIsEnter)
{
    PtySession session = WithKeysTypedAhead("dialogue", "one\rtwo\r");
    ASSERT_TRUE(session.WaitForText("got two\n>")) << session.ScreenText();
    EXPECT_EQ(session.Rows(1, 6), DialogueOfTwoLines);
    session.Type("end\r");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(TypedAheadAtTerminal, ACtrlJTypedLaterIsCodeTen)
{
    PtySession session = WithKeysTypedAhead("keys", "a\r");
    ASSERT_TRUE(session.WaitForText("Keys: 97 13 ")) << session.ScreenText();
    session.Type("\n");
    ASSERT_TRUE(session.WaitForText("Keys: 97 13 10 ")) << session.ScreenText();
    session.Type("q");
    EXPECT_EQ(session.WaitForExit(), 0);
}

// A terminal's answer to the cursor request may reach the program in
// pieces, the rest long after its ESC; the gap between them is the input
// under test, not a wait for the program.
TEST(CursorReportAtTerminal, AReportInPiecesIsNotTakenAsKeys)
{
    PtyOptions options;
    options.answerCursorRequests = false;
    PtySession session(Probe("keys"), options);
    ASSERT_TRUE(session.WaitUntil([&session] { return session.RawOutput().find("\x1b[6n") != std::string::npos; }));
    session.Type("\x1b");
    ASSERT_TRUE(session.WaitUntil([&session] { return session.InputWaiting() == 0; }));
    std::this_thread::sleep_for(600ms); // longer than the wait for the answer to begin
    session.Type("[5;9R");
    ASSERT_TRUE(session.WaitForText("Keys: ")) << session.ScreenText();
    session.Type("a");
    ASSERT_TRUE(session.WaitForText("Keys: 97 ")) << session.ScreenText();
    EXPECT_EQ(session.Row(1), "Keys: 97");
    session.Type("q");
    EXPECT_EQ(session.WaitForExit(), 0);
}

// Lines of 60 characters, more than a few hundred keys in all.
std::string PastedLines(int count)
{
    std::string keys;
    for (int line = 0; line < count; ++line) keys += std::string(59, static_cast<char>('a' + line)) + "!\r";
    return keys + "end\r";
}

TEST(TypedAheadAtTerminal, NoKeyOfALongPasteIsLost)
{
    PtySession session = WithKeysTypedAhead("dialogue", PastedLines(10));
    EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
    for (int line = 0; line < 10; ++line)
        EXPECT_EQ(session.Row(2 + 2 * line), "got " + std::string(59, static_cast<char>('a' + line)) + "!");
}

TEST(TypedAheadWithPipedInput, NoKeyOfALongInputIsLost)
{
    const auto run = RunWithInput(Probe("dialogue"), PastedLines(10));
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = testing_support::Lines(run.output);
    ASSERT_EQ(lines.size(), 21u) << run.output;
    for (int line = 0; line < 10; ++line)
        EXPECT_EQ(lines[static_cast<std::size_t>(1 + 2 * line)],
                  "got " + std::string(59, static_cast<char>('a' + line)) + "!");
}

// Typed text and the codes the keys probe shows for it, the same at a
// terminal and piped.
struct TextCase {
    const char* name;
    const char* typed;
    const char* codes;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The probe's row, trailing blank dropped.
std::string KeysRow(const std::string& codes) { return codes.empty() ? "Keys:" : "Keys: " + codes; }

class TypedText : public testing::TestWithParam<TextCase> {};

TEST_P(TypedText, GivesTheSameCodesAtATerminal)
{
    PtySession session(Probe("keys"));
    ASSERT_TRUE(session.WaitForText("Keys: ")) << session.ScreenText();
    session.Type(std::string(GetParam().typed) + "q");
    ASSERT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.Row(1), KeysRow(GetParam().codes));
}

TEST_P(TypedText, GivesTheSameCodesPiped)
{
    const auto run = RunWithInput(Probe("keys"), std::string(GetParam().typed) + "q");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.output, KeysRow(GetParam().codes) + "\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Utf8, TypedText,
    testing::Values(
        TextCase{"Accented", "caf\xc3\xa9", "99 97 102 130"},
        TextCase{"ShadeAndNonBreakingSpace", "\xe2\x96\x91\xc2\xa0", "176 255"},
        TextCase{"NotInTheCodePage", "\xe2\x82\xac\xf0\x9f\x98\x80", ""},
        TextCase{"LoneContinuationBytes", "\x80\xbf" "x", "120"},
        TextCase{"CutShortByAnAsciiByte", "\xc3" "x", "120"},
        TextCase{"CutShortByTheStartOfAnother", "\xe2\x96\xc3\xa9", "130"},
        TextCase{"OverlongForms", "\xc0\xaf\xc1\x81\xe0\x83\x87\xf0\x80\x83\x87", ""},
        TextCase{"Surrogate", "\xed\xa0\x80", ""},
        TextCase{"AboveTheLastCharacter", "\xf4\x90\x80\x80", ""},
        TextCase{"BytesThatStartNothing", "\xf5\xfe\xff" "y", "121"}),
    testing_support::NameOfCase<TextCase>);
// clang-format on

} // namespace
} // namespace console
