// SPDX-License-Identifier: MIT
// The timewords dialogue: asks for an hour and a minute until the pair is
// acceptable and writes the time in words. Ends the program; does not return.
#pragma once

namespace timewords {

[[noreturn]] void RunDialogue();

} // namespace timewords
