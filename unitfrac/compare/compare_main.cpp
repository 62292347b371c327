// SPDX-License-Identifier: MIT
// unitfrac_compare NUMERATOR DENOMINATOR [LIMIT_STEP]: runs the series of
// passes with the literal and with the fast search and prints whether the
// changes of the best decomposition agree, pass by pass. LIMIT_STEP (default
// 3200) sets the limit of pass k to LIMIT_STEP x k. Exit code 1 on a
// difference.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "unitfrac/compare/internal/best_changes.h"
#include "unitfrac/internal/fast_search.h"

namespace {

std::string Describe(const unitfrac::BestChanges& changes)
{
    std::string text;
    for (std::size_t pass = 0; pass < changes.perPass.size(); ++pass) {
        if (changes.perPass[pass].empty()) continue;
        text.append(" pass ").append(std::to_string(pass + 1)).append(":");
        for (const unitfrac::Denominators& found : changes.perPass[pass]) {
            text.append(" [");
            for (std::size_t i = 0; i < found.size(); ++i) {
                if (i > 0) text.append(" ");
                text.append(std::to_string(found[i]));
            }
            text.append("]");
        }
    }
    return text.empty() ? " nothing found" : text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s NUMERATOR DENOMINATOR [LIMIT_STEP]\n", argv[0]);
        return 2;
    }
    const int step = argc == 4 ? std::atoi(argv[3]) : unitfrac::LimitStep;
    if (step < 2 || step > unitfrac::LimitStep) {
        std::fprintf(stderr, "%s: LIMIT_STEP must lie in 2..%d\n", argv[0], unitfrac::LimitStep);
        return 2;
    }
    const auto limitStep = static_cast<std::int16_t>(step);
    const unitfrac::Fraction fraction{static_cast<std::int16_t>(std::atoi(argv[1])),
                                      static_cast<std::int16_t>(std::atoi(argv[2]))};
    const unitfrac::BestChanges fast = unitfrac::RecordBestChanges(fraction, unitfrac::RunPassFast, limitStep);
    const unitfrac::BestChanges literal = unitfrac::RecordBestChanges(fraction, unitfrac::RunPassLiteral, limitStep);
    if (fast == literal) {
        std::printf("%s/%s same:%s\n", argv[1], argv[2], Describe(fast).c_str());
        return 0;
    }
    std::printf("%s/%s DIFFERENT\n  literal:%s\n  fast:   %s\n", argv[1], argv[2], Describe(literal).c_str(),
                Describe(fast).c_str());
    return 1;
}
