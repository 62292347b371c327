// The progress row and the result row, through the console.
#include "unitfrac/solver_display.h"

#include <cstdint>

#include "console/console.h"
#include "unitfrac/pass_series.h"

namespace unitfrac {
namespace {

constexpr std::uint8_t ProgressRow = 3;

// Blanks the first 60 columns of the progress row and leaves the cursor at its start.
void ClearProgressRow()
{
    console::MoveCursor(1, ProgressRow);
    console::WriteText(console::ShortText("                                                            "), 0);
    console::MoveCursor(1, ProgressRow);
}

void WriteDenominators(Decomposition denominators)
{
    for (std::int32_t denominator : denominators) {
        console::WriteInteger(denominator, 0);
        console::WriteChar(' ', 0);
    }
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
    console::WriteText("Current Optimal Solution: ", 0);
    WriteDenominators(BestDecomposition(store));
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
