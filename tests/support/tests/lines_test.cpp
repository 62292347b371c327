// Lines of a program's output.
#include <gtest/gtest.h>

#include "tests/support/pty_session.h"

namespace testing_support {
namespace {

struct LinesCase {
    std::string text;
    std::vector<std::string> lines;
};

class PtySessionLines : public testing::TestWithParam<LinesCase> {};

TEST_P(PtySessionLines, SplitsAtLineFeeds) { EXPECT_EQ(Lines(GetParam().text), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(Texts, PtySessionLines,
                         testing::Values(LinesCase{"", {}}, LinesCase{"\n", {""}}, LinesCase{"a", {"a"}},
                                         LinesCase{"a\n", {"a"}}, LinesCase{"a\nb", {"a", "b"}},
                                         LinesCase{"a\n\nb\n", {"a", "", "b"}}, LinesCase{"a\n\n", {"a", ""}},
                                         LinesCase{"x\r\n", {"x\r"}}));

} // namespace
} // namespace testing_support
