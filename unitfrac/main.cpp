#include <cstdint>
#include <source_location>

#include "console.h"
#include "real6.h"
#include "solver_program.h"

int main()
{
    real6::SetRealErrorHook([](std::uint8_t errorNumber, std::source_location place) {
        console::ReportRuntimeErrorAt(errorNumber, place);
    });
    unitfrac::RunSolverProgram();
}
