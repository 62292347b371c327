// SPDX-License-Identifier: MIT
// Console output as usual, then each Real6 operation's time as a multiple of
// its double twin's.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace real6 {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(double itemsPerIteration) : itemsPerIteration_(itemsPerIteration) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    // Benchmarks are named "<operation>/real6" and "<operation>/double".
    void PrintRatios() const;

private:
    double itemsPerIteration_;
    std::map<std::string, double> nanosecondsPerItem_;
};

} // namespace real6
