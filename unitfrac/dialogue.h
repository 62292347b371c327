// The unitfrac program: asks for a fraction, runs the passes while showing
// the best decomposition so far, and ends with the optimal one.
#pragma once

namespace unitfrac {

[[noreturn]] void RunSolverProgram();

} // namespace unitfrac
