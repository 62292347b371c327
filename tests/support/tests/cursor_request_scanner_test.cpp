// SPDX-License-Identifier: MIT
// The cursor request scanner over output that arrives in pieces.
#include "tests/support/cursor_request_scanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace testing_support {
namespace {

// One stream cut into pieces, to see that the scanner remembers a request begun in an earlier
// piece. Offsets count from the start of the piece, not of the stream: "ab\x1b" followed by "[6n"
// gives no end, then 3.
struct ScanCase {
    const char* name;
    std::vector<std::string> pieces;
    // For each piece, where the first request ending in it ends (offset past its 'n').
    std::vector<std::optional<std::size_t>> requestEnds;
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class PtySessionCursorRequestScan : public testing::TestWithParam<ScanCase> {};

TEST_P(PtySessionCursorRequestScan, FindsTheEndOfEachRequest)
{
    CursorRequestScanner scanner;
    const ScanCase& scan = GetParam();
    // One scanner takes the pieces in order, as its state is what is tested. Both vectors need the
    // same length.
    for (std::size_t index = 0; index < scan.pieces.size(); ++index) {
        EXPECT_EQ(scanner.FindRequestEnd(scan.pieces[index]), scan.requestEnds[index]) << "piece " << index;
    }
}

// In OtherSequencesAreNoRequest the literal is split after \x1b because a hex escape would take
// the following 6 as another digit.
INSTANTIATE_TEST_SUITE_P(
    Streams, PtySessionCursorRequestScan,
    testing::Values(ScanCase{"Alone", {"\x1b[6n"}, {4}}, ScanCase{"AfterText", {"abc\x1b[6nxyz"}, {7}},
                    ScanCase{"SplitAfterEscape", {"ab\x1b", "[6n"}, {std::nullopt, 3}},
                    ScanCase{"SplitAfterBracket", {"\x1b[", "6", "n"}, {std::nullopt, std::nullopt, 1}},
                    ScanCase{"OtherSequencesAreNoRequest",
                             {"\x1b[16n\x1b[?6n\x1b[6m\x1b"
                              "6n[6n"},
                             {std::nullopt}},
                    ScanCase{"EscapeRestartsTheSequence", {"\x1b\x1b[6n"}, {5}},
                    ScanCase{"BrokenThenWhole", {"\x1b[6", "x\x1b[6n"}, {std::nullopt, 5}},
                    ScanCase{"PlainText", {"6n", "[6n"}, {std::nullopt, std::nullopt}}),
    NameOfCase<ScanCase>);

TEST(PtySessionCursorRequestScanner, FindsTwoRequestsOfOnePieceOneAfterTheOther)
{
    CursorRequestScanner scanner;
    // The second search starts behind the first request, at "ab\x1b[6n", so its end is 6 there and
    // 10 in the whole piece.
    const std::string piece = "\x1b[6nab\x1b[6n";
    ASSERT_EQ(scanner.FindRequestEnd(piece), 4u);
    EXPECT_EQ(scanner.FindRequestEnd(std::string_view(piece).substr(4)), 6u);
}

} // namespace
} // namespace testing_support
