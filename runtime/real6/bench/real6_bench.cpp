// SPDX-License-Identifier: MIT
// Real6 operations against the same loops over IEEE doubles holding the very
// same values: independent streams over one shared set of operands, and one
// dependent chain of sums to show the latency as well.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "real6/bench/internal/ratio_reporter.h"
#include "real6/real6.h"

namespace {

using real6::Real6;
using real6::RealOrder;

constexpr std::size_t OperandCount = 1024;

// The four vectors run in step: xd[i] and yd[i] hold the values of x[i] and y[i].
struct Operands {
    std::vector<Real6> x, y;
    std::vector<double> xd, yd;
};

// The significand has its top bit at 2^39, so exponent 129 with only that bit set gives 2^(39 +
// 129 - 168) = 1. Its 40 bits fit a double's 53, so the conversion is exact. Exponent 0 gets no
// special treatment here; the operands made below do not have it.
double AsDouble(Real6 value)
{
    const double magnitude = std::ldexp(static_cast<double>(value.significand), value.exponent - 168);
    return value.negative ? -magnitude : magnitude;
}

// Magnitudes a few binades apart, both signs, nowhere near overflow.
const Operands& SharedOperands()
{
    // Built on the first call and shared from then on, so both twins of a pair work on the same
    // values.
    static const Operands operands = [] {
        Operands made;
        // The fixed seed gives the same operands in every run, which keeps runs comparable.
        std::mt19937_64 engine(20261222);
        const auto next = [&](int centre) {
            // The remainder is 0 to 16, so a centre of 135 gives exponents 127 to 143: magnitudes
            // from 2^-2 to just under 2^15.
            const auto exponent = static_cast<std::uint8_t>(centre + static_cast<int>(engine() % 17) - 8);
            // 39 random bits below a top bit that is always set, which keeps the significand
            // normalised.
            return Real6{(engine() & ((std::uint64_t{1} << 39) - 1)) | (std::uint64_t{1} << 39), exponent,
                         (engine() & 1) != 0};
        };
        for (std::size_t i = 0; i < OperandCount; ++i) {
            made.x.push_back(next(135));
            made.y.push_back(next(135));
            made.xd.push_back(AsDouble(made.x.back()));
            made.yd.push_back(AsDouble(made.y.back()));
        }
        return made;
    }();
    return operands;
}

RealOrder CompareDoubles(double a, double b)
{
    // Gives 0 for less, 1 for equal and 2 for greater without a branch; the cast relies on
    // RealOrder being numbered that way.
    return static_cast<RealOrder>(static_cast<int>(a > b) - static_cast<int>(a < b) + 1);
}

// A result is taken in registers, as a double's is: a Real6 of more than
// eight bytes would otherwise be written to memory, field by field.
void Consume(const Real6 value)
{
    benchmark::DoNotOptimize(value.significand);
    benchmark::DoNotOptimize(value.exponent);
    benchmark::DoNotOptimize(value.negative);
}
void Consume(const RealOrder order) { benchmark::DoNotOptimize(order); }

template <typename Operation>
void OverReal6(benchmark::State& state, Operation operation)
{
    // Fetched ahead of the timed loop, so that building the operands on the first call is not
    // measured.
    const Operands& operands = SharedOperands();
    for (auto _ : state)
        for (std::size_t i = 0; i < OperandCount; ++i) Consume(operation(operands.x[i], operands.y[i]));
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(OperandCount));
}

template <typename Operation>
void OverDouble(benchmark::State& state, Operation operation)
{
    const Operands& operands = SharedOperands();
    for (auto _ : state)
        for (std::size_t i = 0; i < OperandCount; ++i)
            benchmark::DoNotOptimize(operation(operands.xd[i], operands.yd[i]));
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(OperandCount));
}

// Each sum waits for the one before it.
void Real6AddChain(benchmark::State& state)
{
    const Operands& operands = SharedOperands();
    for (auto _ : state) {
        // Starting again from the same operand in each iteration keeps the sum from growing from
        // one iteration to the next.
        Real6 sum = operands.x[0];
        for (std::size_t i = 0; i < OperandCount; ++i) sum = real6::RealAdd(sum, operands.y[i]);
        // Once is enough here: each sum goes into the next, so keeping the last one keeps them
        // all.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(OperandCount));
}

void DoubleAddChain(benchmark::State& state)
{
    const Operands& operands = SharedOperands();
    for (auto _ : state) {
        // Same start and same order of operands as the Real6 chain, so the two differ in the
        // arithmetic only.
        double sum = operands.xd[0];
        for (std::size_t i = 0; i < OperandCount; ++i) sum = sum + operands.yd[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(OperandCount));
}

// The suffixes are what PrintRatios pairs the results by; a "/real6" entry without its "/double"
// twin gets no ratio. The operations are captured by value because the benchmarks run after this
// function has returned.
template <typename Real6Operation, typename DoubleOperation>
void RegisterTwins(const std::string& operation, Real6Operation onReal6, DoubleOperation onDouble)
{
    benchmark::RegisterBenchmark((operation + "/real6").c_str(),
                                 [onReal6](benchmark::State& state) { OverReal6(state, onReal6); });
    benchmark::RegisterBenchmark((operation + "/double").c_str(),
                                 [onDouble](benchmark::State& state) { OverDouble(state, onDouble); });
}

void RegisterAll()
{
    RegisterTwins(
        "add", [](Real6 a, Real6 b) { return real6::RealAdd(a, b); }, [](double a, double b) { return a + b; });
    RegisterTwins(
        "subtract", [](Real6 a, Real6 b) { return real6::RealSubtract(a, b); },
        [](double a, double b) { return a - b; });
    RegisterTwins(
        "divide", [](Real6 a, Real6 b) { return real6::RealDivide(a, b); }, [](double a, double b) { return a / b; });
    RegisterTwins(
        "compare", [](Real6 a, Real6 b) { return real6::RealCompare(a, b); },
        [](double a, double b) { return CompareDoubles(a, b); });
    // The chains carry a result from step to step, which OverReal6 and OverDouble cannot do, so
    // they are registered directly, under names of the same pattern.
    benchmark::RegisterBenchmark("add-chain/real6", Real6AddChain);
    benchmark::RegisterBenchmark("add-chain/double", DoubleAddChain);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv, so whatever is left is a mistake on the
    // command line.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();
    // The time per operation is the time per iteration divided by this, so each benchmark's loop
    // has to do exactly OperandCount operations; the chains do so too.
    real6::RatioReporter reporter(static_cast<double>(OperandCount));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run, which is when ReportRuns collects the times.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
