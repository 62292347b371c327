// The fraccount program: writes the number of different fractions a/b with
// 0 < a < b < 1000 and waits for Enter.
#pragma once

namespace fraccount {

[[noreturn]] void RunFractionCount();

} // namespace fraccount
