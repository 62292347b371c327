// SPDX-License-Identifier: MIT
// The unitfrac dialogue: the fraction, the passes with the progress line, the result.
#include "unitfrac/internal/dialogue.h"

#include <cstdint>
#include <source_location>

#include "console/console.h"
#include "real6/real6.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/pass_series.h"
#include "unitfrac/internal/solution_store.h"
#include "unitfrac/internal/solver_display.h"

namespace unitfrac {
namespace {

// Real6's faults end the program with the console's run-time error report.
void ReportRealErrors()
{
    real6::SetRealErrorHook([](std::uint8_t errorNumber, std::source_location place) {
        console::ReportRuntimeErrorAt(errorNumber, place);
    });
}

// Both parts keep the low 16 bits of their numbers.
Fraction ReadFraction()
{
    Fraction fraction;
    fraction.numerator = static_cast<std::int16_t>(console::ReadNumber("Numerator: "));
    fraction.denominator = static_cast<std::int16_t>(console::ReadNumber("Denominator: "));
    return fraction;
}

// Only a numerator of exactly 1 gets the notice; the search runs all the same.
void NoticeUnitFraction(const Fraction& fraction)
{
    if (fraction.numerator != 1) return;
    console::WriteText("Already a unit fraction?!?!", 0);
    console::WriteLineEnd();
    console::ReadLineText(console::WholeLine);
}

} // namespace

void RunDialogue()
{
    ReportRealErrors();
    console::ConsoleInit();
    console::ClearScreen();
    const Fraction fraction = ReadFraction();
    const real6::Real6 target = FractionTarget(fraction);
    NoticeUnitFraction(fraction);
    SolutionStore store;
    RunPassSeries(fraction, target, store, [](const SolutionStore& stored) { ShowCurrentBest(stored); });
    if (IsSolved(store))
        ShowOptimal(store);
    else
        ShowNoSolution();
    console::ExitProgram(0);
}

} // namespace unitfrac
