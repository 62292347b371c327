// SPDX-License-Identifier: MIT
// The console operations on a scripted device: writes, cursor moves, the line editor, the break and the ends.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>

#include "console/console.h"
#include "console/tests/internal/scripted_device.h"
#include "tests/support/case_names.h"

namespace console {
namespace {

// Drives the console through its free functions against a scripted device, which supplies queued
// keys and records in shown what it was given to display. SetUp installs a new device for every
// test of the fixture, and the tests check that record, the screen model or both, since the two
// can differ. Tables of cases feed the tests for writes, line input and breaks. Operations that
// end the program run inside EXPECT_EXIT, in a child process, so the test process lives on; the
// exit code and the text on standard error are matched there.
class ConsoleTest : public testing::Test {
protected:
    void SetUp() override { ConsoleInitWithDevice(device); }
    ScriptedDevice device;
};

struct WriteCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // that captured a variable would no longer convert to it.
    void (*write)();
    const char* row;
};

// GoogleTest finds PrintTo by the namespace of its argument, so it must stay beside the type;
// without it a failing case would be shown as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteTest : public ConsoleTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(WriteTest, WritesRightAlignedInItsField)
{
    GetParam().write();
    EXPECT_EQ(ScreenRow(1), GetParam().row);
    // The cursor rests one column behind the text: for -5 in a field of 4, the row is two blanks
    // and -5, four characters, so the column is 5.
    EXPECT_EQ(CurrentScreen().CursorColumn(), static_cast<int>(std::string(GetParam().row).size()) + 1);
}

// A field narrower than the text, zero or negative adds no blanks and cuts nothing. The smallest
// integer is spelled as a subtraction because 2147483648 does not fit in a 32-bit int, so negating
// that literal would give a wider type.
INSTANTIATE_TEST_SUITE_P(
    Widths, WriteTest,
    testing::Values(WriteCase{"NegativeInWiderField", [] { WriteInteger(-5, 4); }, "  -5"},
                    WriteCase{"NumberLongerThanField", [] { WriteInteger(12345, 3); }, "12345"},
                    WriteCase{"Zero", [] { WriteInteger(0, 0); }, "0"},
                    WriteCase{"NegativeWidth", [] { WriteInteger(7, -3); }, "7"},
                    WriteCase{"SmallestInt32", [] { WriteInteger(-2147483647 - 1, 0); }, "-2147483648"},
                    WriteCase{"LargestInt32", [] { WriteInteger(2147483647, 12); }, "  2147483647"},
                    WriteCase{"TextInWiderField", [] { WriteText("ab", 5); }, "   ab"},
                    WriteCase{"TextLongerThanField", [] { WriteText("abcdef", 2); }, "abcdef"},
                    WriteCase{"CharWidthZero", [] { WriteChar('x', 0); }, "x"},
                    WriteCase{"CharWidthOne", [] { WriteChar('x', 1); }, "x"},
                    WriteCase{"CharWidthThree", [] { WriteChar('x', 3); }, "  x"}),
    testing_support::NameOfCase<WriteCase>);

TEST_F(ConsoleTest, EachWriteReachesTheDeviceBeforeItReturns)
{
    // Counted after SetUp, so that a flush made while the console was being installed cannot
    // satisfy the check below.
    const int before = device.flushes;
    WriteText("a", 0);
    EXPECT_GT(device.flushes, before);
    EXPECT_EQ(device.shown, "a");
}

TEST_F(ConsoleTest, LineEndGoesToColumnOneOfTheNextRow)
{
    WriteText("abc", 0);
    WriteLineEnd();
    EXPECT_EQ(device.shown, "abc\r\n");
    EXPECT_EQ(CurrentScreen().CursorColumn(), 1);
    EXPECT_EQ(CurrentScreen().CursorRow(), 2);
}

TEST_F(ConsoleTest, MoveCursorOutsideTheScreenDoesNothing)
{
    WriteText("ab", 0);
    // One step outside on three sides: column 0, column 81 of 80 and row 26 of 25. The cursor must
    // stay at column 3 behind "ab", and the device must not be told of a move.
    MoveCursor(0, 3);
    MoveCursor(81, 1);
    MoveCursor(1, 26);
    EXPECT_EQ(CurrentScreen().CursorColumn(), 3);
    EXPECT_EQ(device.shown, "ab");
    // The far corner is still inside, which shows that both limits are inclusive.
    MoveCursor(80, 25);
    EXPECT_EQ(CurrentScreen().CursorColumn(), 80);
    EXPECT_EQ(CurrentScreen().CursorRow(), 25);
    EXPECT_EQ(device.shown, "ab<move>");
}

TEST_F(ConsoleTest, ClearScreenBlanksAndHomes)
{
    WriteText("abc", 0);
    ClearScreen();
    EXPECT_EQ(ScreenRow(1), "");
    EXPECT_EQ(CurrentScreen().CursorColumn(), 1);
    EXPECT_EQ(device.shown, "abc<clear>");
}

struct LineCase {
    const char* name;
    std::vector<Key> keys;
    // Limits the line returned, not the typing: with 3, the keys abcdef are all echoed but the
    // line is abc.
    std::uint8_t maximum;
    std::string line;
    std::string echo;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineEditorTest : public ConsoleTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineEditorTest, GivesTheLineAndEchoesIt)
{
    for (Key key : GetParam().keys) device.keys.push_back(key);
    const ShortText line = ReadLineText(GetParam().maximum);
    EXPECT_EQ(line.ToString(), GetParam().line);
    EXPECT_EQ(device.shown, GetParam().echo);
}

std::vector<Key> Keys(const std::string& characters)
{
    std::vector<Key> keys;
    // The cast keeps codes from 128 up intact where char is signed: the byte 0x82 would otherwise
    // be -126, which does not fit the key's code.
    for (char c : characters) keys.push_back(Key{static_cast<std::uint8_t>(c), 0});
    return keys;
}

std::vector<Key> Join(std::vector<Key> a, const std::vector<Key>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each erased character is echoed as backspace, blank, backspace, so Escape after 123 sends that
// three times. The literal in that case is split in two because a hex escape takes every hex digit
// that follows, and the 4 would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorTest,
    testing::Values(LineCase{"EnterAlone", Keys("\r"), 255, "", "\r\n"},
                    LineCase{"BackspaceTwice", Keys("abc\b\b\r"), 255, "a", "abc\b \b\b \b\r\n"},
                    LineCase{"EscapeErasesTheLine",
                             Keys("123\x1b"
                                  "4\r"),
                             255, "4", "123\b \b\b \b\b \b4\r\n"},
                    LineCase{"BackspaceOnEmptyLineEchoesNothing", Keys("\b\x1b\r"), 255, "", "\r\n"},
                    LineCase{"OtherControlKeysAreIgnored", Join(Keys("a\t\x03\x1a"), Join({Key{0, 72}}, Keys("b\r"))),
                             255, "ab", "ab\r\n"},
                    LineCase{"MaximumCutsTheLine", Keys("abcdef\r"), 3, "abc", "abcdef\r\n"},
                    LineCase{"CodesFrom128AreCharacters", Keys("\x82\xff\r"), 255, "\x82\xff", "\x82\xff\r\n"}),
    testing_support::NameOfCase<LineCase>);

TEST_F(ConsoleTest, LineStopsTakingCharactersAt126)
{
    // 126 of the x are stored and the last x and the y are refused. The backspace therefore
    // removes the 126th x, not a refused key, and 125 remain.
    device.Type(std::string(127, 'x') + "y\b\r");
    const ShortText line = ReadLineText(255);
    EXPECT_EQ(line.ToString(), std::string(125, 'x'));
    EXPECT_EQ(device.shown, std::string(126, 'x') + "\b \b\r\n") << "the 127th and 128th keys are not echoed";
}

TEST_F(ConsoleTest, ReadKeyCharGivesTheScanCodeOnTheNextCall)
{
    device.TypeScanCode(72);
    device.Type("a");
    EXPECT_EQ(ReadKeyChar(), 0);
    EXPECT_EQ(ReadKeyChar(), 72);
    EXPECT_EQ(device.keys.size(), 1u) << "the scan code came without waiting for a key";
    EXPECT_EQ(ReadKeyChar(), 'a');
    EXPECT_EQ(device.shown, "") << "nothing is echoed";
}

TEST_F(ConsoleTest, LineEditorDropsAPendingScanCode)
{
    device.TypeScanCode(75);
    device.Type("\r");
    // This call leaves scan code 75 pending. The line editor must neither take it as a character,
    // which would be K, nor leave it for the ReadKeyChar after it, which has to give z.
    EXPECT_EQ(ReadKeyChar(), 0);
    EXPECT_EQ(ReadLineText(255).ToString(), "");
    device.Type("z");
    EXPECT_EQ(ReadKeyChar(), 'z');
}

TEST_F(ConsoleTest, EndOfInputCountsOnceAsEnter)
{
    // No Enter is queued, so the end of the input is what completes this line; the next read finds
    // that allowance used up and ends the program with code 255.
    device.Type("12");
    EXPECT_EQ(ReadLineText(255).ToString(), "12");
    EXPECT_EXIT(ReadLineText(255), testing::ExitedWithCode(255),
                GivenBackPattern(1, 2, "12\r\n<end line>", InputEndedLine));
}

TEST_F(ConsoleTest, ReadAfterTheEndOfInputEndsTheProgramWithOneLineOfItsOwn)
{
    EXPECT_EQ(ReadKeyChar(), 13);
    EXPECT_EXIT({ ReadKeyChar(); }, testing::ExitedWithCode(255), GivenBackPattern(1, 1, "<end line>", InputEndedLine));
}

// The scripted device tells on standard error that it was given back, with
// the model's cursor then and all it was shown.
TEST_F(ConsoleTest, ExitProgramGivesTheDeviceBack)
{
    // Each exit happens in a child process of its own, so the second one starts from the same
    // untouched console as the first.
    EXPECT_EXIT({ ExitProgram(0); }, testing::ExitedWithCode(0), GivenBackPattern(1, 1, "<end line>"));
    EXPECT_EXIT({ ExitProgram(3); }, testing::ExitedWithCode(3), GivenBackPattern(1, 1, "<end line>"));
}

TEST_F(ConsoleTest, TheLastLineIsEndedOnTheDeviceAndNotInTheModel)
{
    // The cursor is reported at column 3 of row 1, still behind "ab": only the device gets the
    // closing line end.
    EXPECT_EXIT(
        {
            WriteText("ab", 0);
            ExitProgram(0);
        },
        testing::ExitedWithCode(0), GivenBackPattern(3, 1, "ab<end line>"));
}

struct BreakCase {
    const char* name;
    void (*operation)();
    int column, row; // the model's cursor at the end
    const char* shown; // all the device was shown, from the "ab" written before the break
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class BreakTest : public ConsoleTest, public testing::WithParamInterface<BreakCase> {};

// A break that comes between two operations ends the program at the next
// write, key or end, with "^C" and a line end behind what that one showed,
// and without a run-time error report: standard output goes where the death
// test reads too.
TEST_P(BreakTest, EndsAtTheNextWriteReadOrEnd)
{
    const BreakCase& c = GetParam();
    // The break is raised between operations, after "ab" is shown. The queued keys let a read that
    // missed it return and reach _exit(1), whose code differs from the 255 expected.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            device.Type("k\r");
            WriteText("ab", 0);
            std::raise(SIGINT);
            c.operation();
            _exit(1); // not reached when the break ends the program
        },
        testing::ExitedWithCode(255), GivenBackPattern(c.column, c.row, std::string(c.shown) + "<end line>"));
}

// A write completes before the break is acted on, hence abx and then ^C. The line end behind ^C
// leaves the cursor at column 1 of row 2; WriteLineEnd has already gone down one row itself, so
// its case ends on row 3.
INSTANTIATE_TEST_SUITE_P(Operations, BreakTest,
                         testing::Values(BreakCase{"WriteText", [] { WriteText("x", 0); }, 1, 2, "abx^C\r\n"},
                                         BreakCase{"WriteChar", [] { WriteChar('x', 0); }, 1, 2, "abx^C\r\n"},
                                         BreakCase{"WriteInteger", [] { WriteInteger(1, 0); }, 1, 2, "ab1^C\r\n"},
                                         BreakCase{"WriteLineEnd", [] { WriteLineEnd(); }, 1, 3, "ab\r\n^C\r\n"},
                                         // The key is taken, then the break ends the program before an echo.
                                         BreakCase{"ReadKeyChar", [] { ReadKeyChar(); }, 1, 2, "ab^C\r\n"},
                                         BreakCase{"ReadLineText", [] { ReadLineText(255); }, 1, 2, "ab^C\r\n"},
                                         BreakCase{"ExitProgram", [] { ExitProgram(0); }, 1, 2, "ab^C\r\n"},
                                         BreakCase{"ReportRuntimeError", [] { ReportRuntimeError(200, 0); }, 1, 2,
                                                   "ab^C\r\n"}),
                         testing_support::NameOfCase<BreakCase>);

// The break key pressed after two typed keys: their echo stays, "^C" follows
// it at once, and the keys typed after the break are dropped unseen.
TEST_F(ConsoleTest, BreakDuringLineInputEndsAfterTheEcho)
{
    // Were the break missed, the keys 1, 2, 3 and Enter would complete the line and _exit(1) would
    // give the wrong code.
    EXPECT_EXIT(
        {
            device.Type("12");
            device.PressBreak();
            device.Type("3\r");
            WriteText("Hours: ", 0);
            ReadLineText(255);
            _exit(1);
        },
        testing::ExitedWithCode(255), GivenBackPattern(1, 2, "Hours: 12^C\r\n<end line>"));
}

TEST(PlaceLocation, IsFixedForAPlaceAndDiffersBetweenPlaces)
{
    // The lambda makes one place in the source that can be run twice, to show that the value
    // depends on the place and not on the call.
    const auto here = [] { return PlaceLocation(); };
    const std::uint32_t first = PlaceLocation();
    // Must stay on the line directly below the one for first: the last check expects the low 16
    // bits to differ by exactly 1, while the high 16 bits are shared within the file.
    const std::uint32_t second = PlaceLocation();
    EXPECT_NE(first, second);
    EXPECT_EQ(here(), here());
    EXPECT_EQ(first >> 16, second >> 16) << "one file";
    EXPECT_EQ((second & 0xFFFFu) - (first & 0xFFFFu), 1u) << "the line below";
}

} // namespace
} // namespace console
