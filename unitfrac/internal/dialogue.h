// SPDX-License-Identifier: MIT
// The unitfrac dialogue: asks for a fraction, runs the passes while showing
// the best decomposition so far, and ends with the optimal one. Ends the
// program; does not return.
#pragma once

namespace unitfrac {

[[noreturn]] void RunDialogue();

} // namespace unitfrac
