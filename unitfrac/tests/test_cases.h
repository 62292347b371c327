// What the solver's table tests share: a decomposition kept as a vector, and
// each case's name as the name of its test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace unitfrac {

using Denominators = std::vector<std::int32_t>;

template <class Case>
std::string NameOfCase(const ::testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

} // namespace unitfrac
