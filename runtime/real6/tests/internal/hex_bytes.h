// SPDX-License-Identifier: MIT
// Six bytes written the way people quote them: "7F AB AA AA AA 2A", byte 0 first.
#pragma once

#include <string>
#include <string_view>

#include "real6/real6.h"

namespace real6::tests {

Bytes BytesFromHex(std::string_view text);
std::string HexOf(const Bytes& bytes);
Real6 RealFromHex(std::string_view text);
std::string HexOf(Real6 x);

} // namespace real6::tests
