// SPDX-License-Identifier: MIT
// The screen model's wrap, scroll, control codes and cursor.
#include "console/internal/screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace console {
namespace {

// Drives the screen model directly, without a device, and reads its cells and cursor back. Text
// goes in through PutText one code at a time, RowText turns a row into a string without its
// trailing blanks, and a listener records the rows that scroll off the top. The fixture's screen
// is small, so a few characters reach its edges. A last table checks TextLength on bare rows of
// cells.
std::string RowText(const Screen& screen, int row)
{
    std::string text;
    for (int column = 1; column <= screen.Columns(); ++column) text += static_cast<char>(screen.At(column, row).code);
    // In a row of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is
    // an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

void PutText(Screen& screen, const std::string& text)
{
    for (char c : text) screen.Put(static_cast<std::uint8_t>(c));
}

class RecordingListener final : public ScrollListener {
public:
    // Copies the row's text during the call, so the record doesn't depend on the cells staying as
    // they are after the scroll.
    void RowScrolledOff(const Cell* row, int columns) override
    {
        std::string text;
        for (int i = 0; i < columns; ++i) text += static_cast<char>(row[i].code);
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    std::vector<std::string> rows;
};

class ScreenTest : public testing::Test {
protected:
    // Ten columns, four rows and the attribute 0x17, which differs from the usual 0x07, so a cell
    // blanked in the wrong colours shows up.
    void SetUp() override { screen.Reset(10, 4, 0x17, &listener); }
    Screen screen;
    RecordingListener listener;
};

TEST_F(ScreenTest, WrapsAtOnceAfterTheLastColumn)
{
    // The tenth character itself moves the cursor to row 2; the wrap isn't put off until an
    // eleventh arrives.
    PutText(screen, "0123456789");
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.CursorRow(), 2);
    PutText(screen, "ab");
    EXPECT_EQ(RowText(screen, 1), "0123456789");
    EXPECT_EQ(RowText(screen, 2), "ab");
}

TEST_F(ScreenTest, FullRowThenLineEndLeavesAnEmptyRow)
{
    // The full row has already wrapped when the line end comes, so that line end leaves row 2
    // empty and x lands in row 3.
    PutText(screen, "0123456789\r\nx");
    EXPECT_EQ(RowText(screen, 2), "");
    EXPECT_EQ(RowText(screen, 3), "x");
}

TEST_F(ScreenTest, BottomRightCellScrollsTheScreen)
{
    // Three line ends take the cursor from row 1 to row 4 without a scroll.
    PutText(screen, "top\r\n\r\n\r\n");
    ASSERT_EQ(screen.CursorRow(), 4);
    // Nine blanks put Z in column 10 of the last row. The wrap that follows has no row to go to,
    // so everything moves up one: Z's row becomes row 3 and "top" goes to the listener.
    PutText(screen, "         Z");
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.CursorRow(), 4);
    EXPECT_EQ(RowText(screen, 3), "         Z");
    EXPECT_EQ(RowText(screen, 4), "");
    EXPECT_EQ(listener.rows, std::vector<std::string>{"top"});
}

TEST_F(ScreenTest, ScrolledInRowIsBlankInTheTextColours)
{
    // The final line feed comes without a carriage return: it scrolls the 1 away and leaves the
    // cursor in column 2, behind where the 4 was written.
    PutText(screen, "1\r\n2\r\n3\r\n4\n");
    EXPECT_EQ(RowText(screen, 1), "2");
    EXPECT_EQ(RowText(screen, 3), "4");
    EXPECT_EQ(screen.At(5, 4).code, ' ');
    EXPECT_EQ(screen.At(5, 4).attribute, 0x17);
    EXPECT_EQ(screen.CursorColumn(), 2); // the line feed kept the column
}

TEST_F(ScreenTest, ControlCodesAtTheEdges)
{
    screen.Put(8);
    EXPECT_EQ(screen.CursorColumn(), 1) << "backspace in column 1 stays";
    // After abc the cursor is in column 4, and the backspace takes it to column 3 while the c
    // stays.
    PutText(screen, "abc\b");
    EXPECT_EQ(screen.CursorColumn(), 3);
    EXPECT_EQ(RowText(screen, 1), "abc") << "backspace erases nothing";
    screen.Put(10);
    EXPECT_EQ(screen.CursorColumn(), 3);
    EXPECT_EQ(screen.CursorRow(), 2);
    screen.Put(13);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.CursorRow(), 2);
    // The bell code moves nothing and fills no cell.
    screen.Put(7);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(RowText(screen, 2), "");
}

TEST_F(ScreenTest, OtherCodesTakeACell)
{
    // The five codes fill columns 1 to 5, leaving the cursor in column 6; tab and escape have no
    // special meaning to the model.
    for (int code : {0, 9, 27, 128, 255}) screen.Put(static_cast<std::uint8_t>(code));
    EXPECT_EQ(screen.At(1, 1).code, 0);
    EXPECT_EQ(screen.At(2, 1).code, 9);
    EXPECT_EQ(screen.At(5, 1).code, 255);
    EXPECT_EQ(screen.At(5, 1).attribute, 0x17);
    EXPECT_EQ(screen.CursorColumn(), 6);
}

struct OffScreenCase {
    const char* name;
    int column;
    int row;
};

void PrintTo(const OffScreenCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// testing::Test base beside the one from ScreenTest.
class MoveCursorOffTheScreenTest : public ScreenTest, public testing::WithParamInterface<OffScreenCase> {};

TEST_P(MoveCursorOffTheScreenTest, IsRefusedAndLeavesTheCursor)
{
    // Puts the cursor in column 3 of row 1, a place that neither homing nor clamping to an edge
    // would give.
    PutText(screen, "ab");
    EXPECT_FALSE(screen.MoveCursor(GetParam().column, GetParam().row)) << GetParam().column << "," << GetParam().row;
    EXPECT_EQ(screen.CursorColumn(), 3);
    EXPECT_EQ(screen.CursorRow(), 1);
}

// Columns run from 1 to 10 and rows from 1 to 4, so 11 and 5 are the first values past the end.
// Three cases have only one coordinate wrong, which tests each bound separately.
INSTANTIATE_TEST_SUITE_P(Cells, MoveCursorOffTheScreenTest,
                         testing::Values(OffScreenCase{"ColumnZero", 0, 3}, OffScreenCase{"PastTheLastColumn", 11, 1},
                                         OffScreenCase{"PastTheLastRow", 1, 5}, OffScreenCase{"ColumnAndRowZero", 0, 0},
                                         OffScreenCase{"FarOff", 255, 255}),
                         testing_support::NameOfCase<OffScreenCase>);

TEST_F(ScreenTest, MoveCursorTakesACellOnTheScreen)
{
    PutText(screen, "ab");
    // The last cell is a valid place for the cursor; only writing there scrolls.
    EXPECT_TRUE(screen.MoveCursor(10, 4));
    EXPECT_EQ(screen.CursorColumn(), 10);
    EXPECT_EQ(screen.CursorRow(), 4);
}

TEST_F(ScreenTest, ClearBlanksEveryCellAndHomesTheCursor)
{
    PutText(screen, "abc\r\ndef");
    screen.Clear();
    EXPECT_EQ(RowText(screen, 1), "");
    EXPECT_EQ(RowText(screen, 2), "");
    EXPECT_EQ(screen.At(1, 1).attribute, 0x17);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.CursorRow(), 1);
}

// A row's codes and how many of its cells a transcript line shows.
struct TextLengthCase {
    const char* name;
    std::vector<std::uint8_t> codes;
    int length;
};

void PrintTo(const TextLengthCase& c, std::ostream* os) { *os << c.name; }

class TextLengthTest : public testing::TestWithParam<TextLengthCase> {};

TEST_P(TextLengthTest, EndsAtTheLastCodeThatShowsAsMoreThanABlank)
{
    std::vector<Cell> cells;
    for (std::uint8_t code : GetParam().codes) cells.push_back(Cell{code, 0x07});
    // With no codes the vector is empty, so data() may be null and the length passed is 0.
    EXPECT_EQ(TextLength(cells.data(), static_cast<int>(cells.size())), GetParam().length);
}

// Zeros count as blanks only at the end: a, 0, blank, b gives 4 because b is the fourth cell,
// whereas a followed by blanks and zeros gives 1.
INSTANTIATE_TEST_SUITE_P(Rows, TextLengthTest,
                         testing::Values(TextLengthCase{"NoCells", {}, 0},
                                         TextLengthCase{"BlanksAndZeros", {' ', 0, ' '}, 0},
                                         TextLengthCase{"TrailingBlanksAndZeros", {'a', ' ', 0, ' ', 0}, 1},
                                         TextLengthCase{"InnerBlanksAndZerosStay", {'a', 0, ' ', 'b'}, 4},
                                         TextLengthCase{"FullRow", {'a', 'b', 'c'}, 3}),
                         testing_support::NameOfCase<TextLengthCase>);

} // namespace
} // namespace console
