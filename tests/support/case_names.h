// SPDX-License-Identifier: MIT
// Each case of a table names its test, so that GoogleTest reports a failing
// case by its name and --gtest_filter runs it alone. A case type that also
// prints as its name (a PrintTo beside it) keeps its CTest name the same from
// build to build.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

template <class Case>
std::string NameOfCase(const testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

} // namespace testing_support
