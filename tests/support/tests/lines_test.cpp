// SPDX-License-Identifier: MIT
// Lines of a program's output.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/pty_session.h"

namespace testing_support {
namespace {

// A text and the lines expected from it. A line feed ends a line rather than separating two, so
// "a\n" is one line, "a\nb" is two, and an empty text has none.
struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class PtySessionLines : public testing::TestWithParam<LinesCase> {};

TEST_P(PtySessionLines, SplitsAtLineFeeds) { EXPECT_EQ(Lines(GetParam().text), GetParam().lines); }

// "\n" gives one empty line and "a\n\n" gives "a" and an empty one, because each line feed closes
// a line even with nothing before it. A carriage return counts as text: "x\r\n" gives "x\r".
INSTANTIATE_TEST_SUITE_P(Texts, PtySessionLines,
                         testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"LineFeedAlone", "\n", {""}},
                                         LinesCase{"NoLineFeed", "a", {"a"}}, LinesCase{"OneLine", "a\n", {"a"}},
                                         LinesCase{"LastLineWithoutLineFeed", "a\nb", {"a", "b"}},
                                         LinesCase{"EmptyLineBetween", "a\n\nb\n", {"a", "", "b"}},
                                         LinesCase{"EmptyLastLine", "a\n\n", {"a", ""}},
                                         LinesCase{"CarriageReturnStays", "x\r\n", {"x\r"}}),
                         NameOfCase<LinesCase>);

} // namespace
} // namespace testing_support
