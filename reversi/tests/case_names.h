// Each case of a table names its test, so that GoogleTest reports a failing
// case by its name and --gtest_filter runs it alone.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace reversi {

template <class Case>
std::string NameOfCase(const testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

} // namespace reversi
