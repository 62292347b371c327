#include <cstdint>
#include <source_location>

#include "command_line.h"
#include "console.h"
#include "help_text.h"
#include "real6.h"
#include "solver_program.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"unitfrac", unitfrac::HelpText});
    real6::SetRealErrorHook([](std::uint8_t errorNumber, std::source_location place) {
        console::ReportRuntimeErrorAt(errorNumber, place);
    });
    unitfrac::RunSolverProgram();
}
