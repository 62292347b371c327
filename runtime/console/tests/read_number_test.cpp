// SPDX-License-Identifier: MIT
// A number read after its prompt, and without one.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/tests/internal/scripted_device.h"
#include "tests/support/case_names.h"

namespace console {
namespace {

// Runs ReadNumber against a scripted device: the keys typed into it are read as a line, and both
// the number returned and the exact characters shown are compared. The device has to be made the
// console's own before ReadNumber is called.
struct NumberCase {
    const char* name;
    const char* keys;
    std::int32_t value;
    const char* echo;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ReadNumberTest : public testing::TestWithParam<NumberCase> {
protected:
    void SetUp() override { ConsoleInitWithDevice(device); }
    // A new fixture is made for each case, so the script and the record of shown characters start
    // empty.
    ScriptedDevice device;
};

TEST_P(ReadNumberTest, WritesThePromptAndConvertsTheLine)
{
    device.Type(GetParam().keys);
    EXPECT_EQ(ReadNumber("Count: "), GetParam().value);
    EXPECT_EQ(device.shown, std::string("Count: ") + GetParam().echo);
    // The cursor starts in row 1, and the echoed carriage return and line feed take it to row 2.
    EXPECT_EQ(CurrentScreen().CursorRow(), 2) << "the Enter ends the prompt's line";
}

// EditedLine types 19, takes back the 9 and adds 7, giving 17; its echo steps back, blanks the 9
// and steps back again. Text that is no number gives 0, as an empty line does.
INSTANTIATE_TEST_SUITE_P(Lines, ReadNumberTest,
                         testing::Values(NumberCase{"Decimal", "42\r", 42, "42\r\n"},
                                         NumberCase{"Negative", "-1\r", -1, "-1\r\n"},
                                         NumberCase{"Hexadecimal", "$FF\r", 255, "$FF\r\n"},
                                         NumberCase{"WiderThan16BitsIsKeptWhole", "70000\r", 70000, "70000\r\n"},
                                         NumberCase{"TextIsZero", "x1\r", 0, "x1\r\n"},
                                         NumberCase{"EmptyLineIsZero", "\r", 0, "\r\n"},
                                         NumberCase{"EditedLine", "19\b7\r", 17, "19\b \b7\r\n"}),
                         testing_support::NameOfCase<NumberCase>);

TEST(ReadNumber, WithoutAPromptWritesOnlyTheEcho)
{
    ScriptedDevice device;
    ConsoleInitWithDevice(device);
    device.Type("-2\r");
    EXPECT_EQ(ReadNumber(), -2);
    EXPECT_EQ(device.shown, "-2\r\n");
}

} // namespace
} // namespace console
