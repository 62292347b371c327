// SPDX-License-Identifier: MIT
// The benchmark table as usual, then the ratios of each Real6 operation to its double twin.
#include "real6/bench/internal/ratio_reporter.h"

#include <cstdio>

namespace real6 {

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        // Of repeated runs the fastest is the one least disturbed by other work on the machine.
        const double nanoseconds =
            run.real_accumulated_time * 1e9 / (itemsPerIteration_ * static_cast<double>(run.iterations));
        const auto [entry, isNew] = nanosecondsPerItem_.emplace(run.run_name.function_name, nanoseconds);
        if (!isNew && nanoseconds < entry->second) entry->second = nanoseconds;
    }
}

void RatioReporter::PrintRatios() const
{
    std::printf("\n%-12s %14s %14s %10s\n", "operation", "real6 ns/op", "double ns/op", "ratio");
    for (const auto& [name, real6Time] : nanosecondsPerItem_) {
        const auto slash = name.find("/real6");
        if (slash == std::string::npos) continue;
        const std::string operation = name.substr(0, slash);
        const auto twin = nanosecondsPerItem_.find(operation + "/double" + name.substr(slash + 6));
        if (twin == nanosecondsPerItem_.end() || twin->second <= 0) continue;
        std::printf("%-12s %14.3f %14.3f %9.2fx\n", (operation + name.substr(slash + 6)).c_str(), real6Time,
                    twin->second, real6Time / twin->second);
    }
}

} // namespace real6
