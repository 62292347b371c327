// SPDX-License-Identifier: MIT
// unitfrac_series_timer SAMPLE [RUNS]: the program's series of passes run in
// this process on every fraction of SAMPLE (lines "a b", "#" lines skipped),
// each RUNS times (default 1), keeping each fraction's fastest run. Prints the
// total, the median, the 90th and 99th percentiles and the maximum. Without
// the program's start and its terminal it shows the search alone, for
// weighing a tuning constant on the slow fractions (slow_sample.txt): pinned
// to one core for times, under callgrind for instruction counts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "unitfrac/bench/internal/percentile.h"
#include "unitfrac/internal/fraction.h"
#include "unitfrac/internal/pass_series.h"
#include "unitfrac/internal/solution_store.h"

namespace {

double TimeSeries(const unitfrac::Fraction& fraction)
{
    const auto start = std::chrono::steady_clock::now();
    unitfrac::SolutionStore store;
    unitfrac::RunPassSeries(fraction, unitfrac::FractionTarget(fraction), store, [](const unitfrac::SolutionStore&) {});
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s SAMPLE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 1;
    std::ifstream sample(argv[1]);
    std::vector<double> times;
    std::string line;
    while (std::getline(sample, line)) {
        if (line.empty() || line[0] == '#') continue;
        int numerator = 0, denominator = 0;
        if (!(std::istringstream(line) >> numerator >> denominator)) {
            std::fprintf(stderr, "%s: not \"a b\": %s\n", argv[0], line.c_str());
            return 2;
        }
        const unitfrac::Fraction fraction{static_cast<std::int16_t>(numerator), static_cast<std::int16_t>(denominator)};
        double fastest = TimeSeries(fraction);
        for (int run = 1; run < runs; ++run) fastest = std::min(fastest, TimeSeries(fraction));
        times.push_back(fastest);
    }
    if (times.empty()) {
        std::fprintf(stderr, "%s: no fractions in %s\n", argv[0], argv[1]);
        return 2;
    }
    double total = 0;
    for (const double t : times) total += t;
    std::sort(times.begin(), times.end());
    std::printf("%zu fractions: total %.3f s, median %.4f s, 90th percentile %.4f s, 99th percentile %.4f s, "
                "maximum %.4f s\n",
                times.size(), total, unitfrac::Percentile(times, 0.5), unitfrac::Percentile(times, 0.9),
                unitfrac::Percentile(times, 0.99), times.back());
    return 0;
}
