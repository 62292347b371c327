// Run-time errors of the arithmetic take the console layer's way to the
// error report; the hook that tests set lives with the rest of its state.
#include "console.h"
#include "real6.h"

namespace real6 {

RealErrorHook SetRealErrorHook(RealErrorHook hook) { return console::SetRuntimeErrorHook(hook); }

namespace detail {

void RaiseRealError(std::uint8_t errorNumber, std::source_location place)
{
    console::RaiseRuntimeError(errorNumber, place);
}

} // namespace detail
} // namespace real6
