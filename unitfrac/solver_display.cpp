// SPDX-License-Identifier: MIT
// The progress row and the result row, through the console.
#include "unitfrac/internal/solver_display.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/console.h"
#include "unitfrac/internal/pass_series.h"

namespace unitfrac {
namespace {

constexpr std::uint8_t ProgressRow = 3;
constexpr std::size_t ProgressBlanks = 60;
constexpr std::string_view ProgressLabel = "Current Optimal Solution: ";

// The columns that the progress line last written takes; a longer one than
// the blanks cover runs on past them, or onto the next row.
std::size_t progressLineLength = 0;

std::size_t DecimalWidth(std::int32_t value)
{
    char digits[12];
    return static_cast<std::size_t>(std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value)));
}

// Blanks the first 60 columns of the progress row, or all that the last
// progress line took where it was longer, and leaves the cursor at the
// row's start. The blanks end with a carriage return, so that a break that
// the write notices shows its ^C at the start of the row, not behind them.
void ClearProgressRow()
{
    console::MoveCursor(1, ProgressRow);
    console::ShortText blanks;
    for (std::size_t i = 0; i < std::max(ProgressBlanks, progressLineLength); ++i) blanks.Append(' ');
    blanks.Append('\r');
    console::WriteText(blanks, 0);
    console::MoveCursor(1, ProgressRow);
}

// Returns the columns written.
std::size_t WriteDenominators(Decomposition denominators)
{
    std::size_t columns = 0;
    for (std::int32_t denominator : denominators) {
        console::WriteInteger(denominator, 0);
        console::WriteChar(' ', 0);
        columns += DecimalWidth(denominator) + 1;
    }
    return columns;
}

// Row 3 ends holding one blank and the cursor goes to the start of row 4.
void CloseProgressRow()
{
    ClearProgressRow();
    console::WriteChar(' ', 0);
    console::WriteLineEnd();
}

} // namespace

void ShowCurrentBest(const SolutionStore& store)
{
    ClearProgressRow();
    console::WriteText(ProgressLabel, 0);
    progressLineLength = ProgressLabel.size() + WriteDenominators(BestDecomposition(store));
}

void ShowOptimal(const SolutionStore& store)
{
    CloseProgressRow();
    console::WriteText("Optimal Solution: ", 0);
    WriteDenominators(BestDecomposition(store));
}

void ShowNoSolution()
{
    static_assert(MaxTermCount == 10, "the message names the largest pass");
    CloseProgressRow();
    console::WriteText("No solution with at most 10 terms", 0);
}

} // namespace unitfrac
