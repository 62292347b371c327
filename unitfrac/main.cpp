#include "console.h"
#include "solver_program.h"

int main()
{
    console::SetProgramName("unitfrac");
    unitfrac::RunSolverProgram();
}
