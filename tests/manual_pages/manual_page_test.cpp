// SPDX-License-Identifier: MIT
// Each manual page, rendered as a reader sees it (mandoc -T ascii), against
// the built programs: every example writes what the page shows, and every
// program text that the page quotes or displays is what one of its examples
// writes, so that a page cannot drift from its program. The README's
// examples are run the same way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/manual_pages/internal/rendered_page.h"
#include "tests/support/built_programs.h"

namespace manual_pages {
namespace {

struct PageCase {
    std::string program;
    std::string page; // below the source folder
    // Texts the page quotes or displays that are not the program's output:
    // keys and lines the user types, forms that stand for many lines.
    std::vector<std::string> notOutput;
    // The program's own texts that show only at a terminal, never in a piped
    // transcript: the program must hold each.
    std::vector<std::string> terminalOnly;
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) { return out << c.page; }

// mandoc starts the body text 5 blanks in and a display (Dl, Bd -offset
// indent) 6 further; at a width of 1000 it breaks no paragraph into lines.
constexpr std::size_t PageDisplayIndent = 11;
constexpr std::size_t ReadmeCodeIndent = 4;

// The output of `command` run by /bin/sh in the folder for the examples,
// with the built programs first on the PATH, no standard input and the
// standard error joined to the standard output, as a terminal shows both.
std::string RunShell(const std::string& command)
{
    const std::string line = "cd '" EXAMPLE_FOLDER "' && PATH='" PROGRAM_DIRECTORY "':\"$PATH\" && export PATH && (" +
                             command + ") </dev/null 2>&1";
    std::FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) return "(popen failed)";
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    pclose(pipe);
    return output;
}

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool IsBuilt(const std::string& program) { return Contains(testing_support::BuiltPrograms(), program); }

// What the examples of a text really write.
struct ExampleRuns {
    std::vector<std::vector<std::string>> outputs; // in the order of the examples
    std::vector<std::string> lines;                // all their lines

    explicit ExampleRuns(const std::vector<Example>& examples)
    {
        for (const Example& example : examples) {
            outputs.push_back(OutputLines(RunShell(example.command)));
            lines.insert(lines.end(), outputs.back().begin(), outputs.back().end());
        }
    }

    bool HasLineHolding(const std::string& text) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

void ExpectExamplesWriteWhatIsShown(const std::vector<Example>& examples, const ExampleRuns& runs)
{
    for (std::size_t i = 0; i < examples.size(); ++i)
        EXPECT_EQ(runs.outputs[i], examples[i].lines) << "$ " << examples[i].command;
}

class ManualPageTest : public testing::TestWithParam<PageCase> {
protected:
    void SetUp() override
    {
        if (!IsBuilt(GetParam().program)) GTEST_SKIP() << GetParam().program << " is not built";
        rendered = WithoutOverstrike(
            RunShell("'" MANDOC_PROGRAM "' -T ascii -O width=1000 '" SOURCE_DIRECTORY "/" + GetParam().page + "'"));
        displays = FindDisplays(rendered, PageDisplayIndent);
        runs = std::make_unique<ExampleRuns>(displays.examples);
    }

    std::string rendered;
    Displays displays;
    std::unique_ptr<ExampleRuns> runs;
};

TEST_P(ManualPageTest, ExamplesWriteWhatThePageShows)
{
    ASSERT_FALSE(displays.examples.empty()) << rendered;
    ExpectExamplesWriteWhatIsShown(displays.examples, *runs);
}

TEST_P(ManualPageTest, QuotedTextsAreWhatItsExamplesWrite)
{
    const std::vector<std::string> quotes = FindQuotes(rendered);
    ASSERT_FALSE(quotes.empty()) << rendered;
    for (const std::string& quote : quotes) {
        if (Contains(GetParam().notOutput, quote) || Contains(GetParam().terminalOnly, quote)) continue;
        EXPECT_TRUE(runs->HasLineHolding(quote)) << "no example writes the quoted '" << quote << "'";
    }
}

TEST_P(ManualPageTest, DisplayedLinesAreWhatItsExamplesWrite)
{
    for (const std::string& line : displays.otherLines) {
        if (line.empty() || Contains(GetParam().notOutput, line)) continue;
        EXPECT_TRUE(Contains(runs->lines, line)) << "no example writes the displayed line '" << line << "'";
    }
}

TEST_P(ManualPageTest, TextsShownOnlyAtATerminalAreTheProgramsOwn)
{
    const std::string program = FileText(PROGRAM_DIRECTORY "/" + GetParam().program);
    const std::vector<std::string> quotes = FindQuotes(rendered);
    for (const std::string& text : GetParam().terminalOnly) {
        EXPECT_TRUE(Contains(quotes, text)) << "the page no longer quotes '" << text << "'";
        EXPECT_NE(program.find(text), std::string::npos) << GetParam().program << " does not hold '" << text << "'";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pages, ManualPageTest, testing::Values(
    PageCase{"unitfrac", "unitfrac/unitfrac.1",
             {"Runtime error NNN at XXXX:YYYY."},
             {"Current Optimal Solution:", "Already a unit fraction?!?!", "^C"}},
    PageCase{"timewords", "timewords/timewords.1", {}, {"^C"}},
    PageCase{"fraccount", "fraccount/fraccount.1", {}, {"^C"}},
    PageCase{"reversi", "reversi/reversi.6",
             {"3,3", "3 3", "3-3", "H"},
             {"^C"}}),
    [](const testing::TestParamInfo<PageCase>& pageInfo) { return pageInfo.param.program; });
// clang-format on

TEST(ReadmeTest, ExamplesWriteWhatTheReadmeShows)
{
    for (const char* program : {"unitfrac", "reversi", "timewords", "fraccount"})
        if (!IsBuilt(program)) GTEST_SKIP() << program << " is not built";
    const Displays displays = FindDisplays(FileText(SOURCE_DIRECTORY "/README.md"), ReadmeCodeIndent);
    ASSERT_FALSE(displays.examples.empty());
    ExpectExamplesWriteWhatIsShown(displays.examples, ExampleRuns(displays.examples));
}

} // namespace
} // namespace manual_pages
