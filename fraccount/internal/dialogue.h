// SPDX-License-Identifier: MIT
// The fraccount dialogue: writes the number of different fractions a/b with
// 0 < a < b < 1000 and waits for Enter. Ends the program; does not return.
#pragma once

namespace fraccount {

[[noreturn]] void RunDialogue();

} // namespace fraccount
