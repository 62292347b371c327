// SPDX-License-Identifier: MIT
// The Reversi player's dialogue: the position entry, the turns read from the
// console, and the result. Ends the program; does not return.
#pragma once

namespace reversi {

[[noreturn]] void RunDialogue();

} // namespace reversi
