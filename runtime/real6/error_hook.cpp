// SPDX-License-Identifier: MIT
// Where Real6's run-time errors go: the hook a program sets, or an abort without one.
#include <cstdio>
#include <cstdlib>

#include "real6/real6.h"

namespace real6 {
namespace {

RealErrorHook installedHook = nullptr;

// Without a hook nothing may carry on with a made-up zero.
[[noreturn]] void AbortOnError(std::uint8_t errorNumber, std::source_location place)
{
    std::fprintf(stderr, "Real6 run-time error %03u at %s:%u with no error hook set\n",
                 static_cast<unsigned>(errorNumber), place.file_name(), static_cast<unsigned>(place.line()));
    std::abort();
}

} // namespace

RealErrorHook SetRealErrorHook(RealErrorHook hook)
{
    const RealErrorHook before = installedHook;
    installedHook = hook;
    return before;
}

namespace detail {

void RaiseRealError(std::uint8_t errorNumber, std::source_location place)
{
    if (installedHook == nullptr) AbortOnError(errorNumber, place);
    installedHook(errorNumber, place);
}

} // namespace detail
} // namespace real6
