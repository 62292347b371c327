// SPDX-License-Identifier: MIT
// unitfrac: the options, then the dialogue.
#include "command_line/command_line.h"
#include "console/console.h"
#include "unitfrac/internal/dialogue.h"
#include "unitfrac/internal/help_text.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"unitfrac", unitfrac::HelpText});
    console::SetProgramName("unitfrac");
    unitfrac::RunDialogue();
}
