// SPDX-License-Identifier: MIT
// The four built programs, each fed many seeded random inputs through a
// pipe: every run ends, with a known exit code and a readable transcript.
// A failure names the seed; TypedInputFor(program, seed) gives its input again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "fuzz/internal/stream_run_check.h"
#include "fuzz/internal/typed_input.h"
#include "tests/support/case_names.h"
#include "tests/support/pty_session.h"

namespace fuzz {
namespace {

// Only a hang can take this long; the slowest run takes about a second.
constexpr std::chrono::seconds RunLimit{30};
constexpr std::uint64_t FirstSeed = 0x5eed0000;

constexpr int RunsPerProgram = 100;

struct ProgramUnderTest {
    const char* name;
    const char* path;
    Program program;
};

void PrintTo(const ProgramUnderTest& p, std::ostream* out) { *out << p.name; }

// Control bytes as escapes, and only the start of a long input.
std::string Shown(const std::string& input)
{
    std::string shown;
    for (const char c : input.substr(0, 400)) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code < 127 && c != '\\') {
            shown += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", code);
            shown += escape;
        }
    }
    return input.size() > 400 ? shown + "... (" + std::to_string(input.size()) + " bytes)" : shown;
}

class StreamFuzz : public testing::TestWithParam<ProgramUnderTest> {};

TEST_P(StreamFuzz, EveryRunEndsWithAKnownExitCodeAndWholeRowsOfAtMost80Columns)
{
    const ProgramUnderTest& p = GetParam();
    for (int run = 0; run < RunsPerProgram; ++run) {
        const std::uint64_t seed = FirstSeed + static_cast<std::uint64_t>(run);
        const std::string input = TypedInputFor(p.program, seed);
        const testing_support::StreamRun result = testing_support::RunWithInput(p.path, input, RunLimit);
        EXPECT_EQ(FaultOfRun(result, p.name), "")
            << "seed " << seed << ", exit code " << result.exitCode << "\ninput: " << Shown(input) << "\noutput:\n"
            << result.output.substr(0, 3000);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, StreamFuzz,
                         testing::Values(ProgramUnderTest{"unitfrac", UNITFRAC_PROGRAM, Program::Unitfrac},
                                         ProgramUnderTest{"reversi", REVERSI_PROGRAM, Program::Reversi},
                                         ProgramUnderTest{"timewords", TIMEWORDS_PROGRAM, Program::Timewords},
                                         ProgramUnderTest{"fraccount", FRACCOUNT_PROGRAM, Program::Fraccount}),
                         testing_support::NameOfCase<ProgramUnderTest>);

} // namespace
} // namespace fuzz
