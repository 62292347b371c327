// SPDX-License-Identifier: MIT
// Finding examples, displays and quotes in rendered text, on small pages of
// the shapes that mandoc and the README give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/manual_pages/internal/rendered_page.h"

namespace manual_pages {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Body text at 5 blanks, displays at 11 (one right after its heading), a
// tagged list whose long tag puts its body on the next line at 13, and an
// example whose output holds an empty line.
constexpr std::string_view Page = "DESCRIPTION\n"
                                  "           Hours: 3\n"
                                  "\n"
                                  "EXAMPLES\n"
                                  "     The dialogue:\n"
                                  "\n"
                                  "           Numerator: 3\n"
                                  "\n"
                                  "     A run:\n"
                                  "\n"
                                  "           $ printf '3\\n7\\n' | unitfrac\n"
                                  "           Numerator: 3\n"
                                  "\n"
                                  "           Optimal Solution: 4 7 28   \n"
                                  "\n"
                                  "           $ echo | fraccount\n"
                                  "           No of diff. fractions\n"
                                  "\n"
                                  "EXIT STATUS\n"
                                  "     129, 143\n"
                                  "             A hangup ended the program.\n";

// The second "$ " ends the first example, whose last empty line goes while the one inside its
// output stays. The heading EXIT STATUS, at indent 0, ends the second example.
TEST(FindDisplaysTest, SplitsExamplesAtTheirCommandsAndKeepsTheirEmptyLines)
{
    const Displays displays = FindDisplays(Page, 11);
    // An assertion that stops the test, since the lines below index both examples.
    ASSERT_EQ(displays.examples.size(), 2u);
    EXPECT_EQ(displays.examples[0].command, "printf '3\\n7\\n' | unitfrac");
    EXPECT_THAT(displays.examples[0].lines, ElementsAre("Numerator: 3", "", "Optimal Solution: 4 7 28"));
    EXPECT_EQ(displays.examples[1].command, "echo | fraccount");
    EXPECT_THAT(displays.examples[1].lines, ElementsAre("No of diff. fractions"));
}

// "Hours: 3" counts because a heading comes right before it. The list body at 13 blanks does not:
// it follows a text line, and its indent is not exactly 11. The "Numerator: 3" found here is the
// dialogue's; the run's own belongs to its example.
TEST(FindDisplaysTest, TakesDisplaysWithoutACommandAsOtherLinesAndNotTheBodyOfAList)
{
    EXPECT_THAT(FindDisplays(Page, 11).otherLines, ElementsAre("Hours: 3", "Numerator: 3"));
}

// Only "> " is cut from a continuation, so of the five blanks after the mark four stay as the loop
// body's indent. "1" lacks the mark and starts the output; from there on a line with "> " would
// count as output too.
TEST(FindDisplaysTest, TakesTheLinesOfAContinuedCommand)
{
    const Displays displays =
        FindDisplays("\n    $ for t in 1 2; do\n    >     echo $t\n    > done\n    1\n    2\n", 4);
    ASSERT_EQ(displays.examples.size(), 1u);
    EXPECT_EQ(displays.examples[0].command, "for t in 1 2; do\n    echo $t\ndone");
    EXPECT_THAT(displays.examples[0].lines, ElementsAre("1", "2"));
}

// "Text." at indent 0 closes the block, and the empty line before it is dropped. With the command
// first in its display, nothing is left for the other lines.
TEST(FindDisplaysTest, FindsTheReadmesCodeBlocksAtFourBlanks)
{
    const Displays displays = FindDisplays("Piped:\n\n    $ timewords -h\n    timewords: unknown\n\nText.\n", 4);
    ASSERT_EQ(displays.examples.size(), 1u);
    EXPECT_EQ(displays.examples[0].command, "timewords -h");
    EXPECT_THAT(displays.examples[0].lines, ElementsAre("timewords: unknown"));
    EXPECT_THAT(displays.otherLines, IsEmpty());
}

// The apostrophe in "seven o'clock" would close a quote opened by a backquote, but here only '"'
// does.
TEST(FindQuotesTest, FindsSingleAndDoubleQuotesAndKeepsTheApostrophesOfDoubleOnes)
{
    EXPECT_THAT(FindQuotes("asks with `Hours:' and writes \"seven o'clock\" or `^C'."),
                ElementsAre("Hours:", "seven o'clock", "^C"));
}

// Covers both forms: bold repeats the letter ("N\bN" gives "N"), underline puts "_" before it
// ("_\bi" gives "i").
TEST(WithoutOverstrikeTest, KeepsTheCharactersShown)
{
    EXPECT_EQ(WithoutOverstrike("N\bNA\bAM\bME\bE and _\bi_\bt"), "NAME and it");
}

// The carriage return goes with the blanks at the end of its line. After "200" the text holds one
// empty line, which is dropped.
TEST(OutputLinesTest, DropsCarriageReturnsTrailingBlanksAndTrailingEmptyLines)
{
    EXPECT_THAT(OutputLines("Runtime error 200 at D1FA:0007.\r\n200  \n\n"),
                ElementsAre("Runtime error 200 at D1FA:0007.", "200"));
}

} // namespace
} // namespace manual_pages
