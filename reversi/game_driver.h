// The main procedure of the Reversi player: the position entry, the turns
// read from the console, and the result. Does not return.
#pragma once

namespace reversi {

[[noreturn]] void RunReversi();

} // namespace reversi
