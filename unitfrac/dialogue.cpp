#include "solver_program.h"

#include <cstdint>

#include "console.h"
#include "fraction.h"
#include "pass_series.h"
#include "solution_store.h"
#include "solver_display.h"

namespace unitfrac {
namespace {

constexpr std::uint8_t LongestLine = 255;

// A typed number keeps its low 16 bits; text that does not convert counts as 0.
std::int16_t ReadInt16(const ShortText& prompt)
{
    console::WriteText(prompt, 0);
    const ShortText line = console::ReadLineText(LongestLine);
    return static_cast<std::int16_t>(console::TextToInteger(line).value);
}

Fraction ReadFraction()
{
    Fraction fraction;
    fraction.numerator = ReadInt16("Numerator: ");
    fraction.denominator = ReadInt16("Denominator: ");
    return fraction;
}

// Only a numerator of exactly 1 gets the notice; the search runs all the same.
void NoticeUnitFraction(const Fraction& fraction)
{
    if (fraction.numerator != 1) return;
    console::WriteText("Already a unit fraction?!?!", 0);
    console::WriteLineEnd();
    console::ReadLineText(LongestLine);
}

} // namespace

void RunSolverProgram()
{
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
