// SPDX-License-Identifier: MIT
// The overflow check of the 128-bit products, at both ends of the range and
// for each pair of signs: the compiler's check where the target has its own
// 128-bit integer, the two-word one elsewhere.
#include "unitfrac/number_theory/internal/wide_int.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/case_names.h"

namespace unitfrac {
namespace {

constexpr WideInt Largest = ~(WideInt{1} << 127); // 2^127 - 1
constexpr WideInt Least = -Largest - 1;          // -2^127

struct ProductCase {
    const char* name;
    WideInt a;
    WideInt b;
    bool overflows;
    WideInt product; // where it does not
};

void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.name; }

class WideProduct : public testing::TestWithParam<ProductCase> {};

TEST_P(WideProduct, OverflowsExactlyPastTheRange)
{
    const ProductCase& c = GetParam();
    for (const bool swapped : {false, true}) {
        WideInt product = 0;
        const bool overflows =
            swapped ? MultiplicationOverflows(c.b, c.a, product) : MultiplicationOverflows(c.a, c.b, product);
        EXPECT_EQ(overflows, c.overflows) << (swapped ? "b a" : "a b");
        if (!c.overflows) {
            EXPECT_TRUE(product == c.product) << (swapped ? "b a" : "a b");
        }
    }
}

// 2^127 - 1 = 3 q + 1, so 3 q is the last multiple of 3 that fits.
const WideInt Third = Largest / 3;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Unitfrac, WideProduct,
    testing::Values(ProductCase{"Zero", 0, Least, false, 0},
                    ProductCase{"SmallNegative", -6, 7, false, -42},
                    ProductCase{"BothNegative", -6, -7, false, 42},
                    ProductCase{"BeyondSixtyFourBits", WideInt{1} << 63, WideInt{1} << 63, false, WideInt{1} << 126},
                    ProductCase{"TwoToThe127", WideInt{1} << 64, WideInt{1} << 63, true, 0},
                    ProductCase{"MinusTwoToThe127", -(WideInt{1} << 64), WideInt{1} << 63, false, Least},
                    ProductCase{"MinusTwoToThe127FromTwoNegatives", -(WideInt{1} << 64), -(WideInt{1} << 63), true, 0},
                    ProductCase{"LargestByOne", Largest, 1, false, Largest},
                    ProductCase{"LargestByMinusOne", Largest, -1, false, -Largest},
                    ProductCase{"LargestByTwo", Largest, 2, true, 0},
                    ProductCase{"LeastByOne", Least, 1, false, Least},
                    ProductCase{"LeastByMinusOne", Least, -1, true, 0},
                    ProductCase{"LastMultipleOfThree", Third, 3, false, Largest - 1},
                    ProductCase{"NextMultipleOfThree", Third + 1, 3, true, 0},
                    ProductCase{"LastNegativeMultipleOfThree", -Third, 3, false, 1 - Largest},
                    ProductCase{"HighWordsBothSet", (WideInt{1} << 64) + 1, (WideInt{1} << 64) - 1, true, 0}),
    testing_support::NameOfCase<ProductCase>);
// clang-format on

} // namespace
} // namespace unitfrac
