// SPDX-License-Identifier: MIT
// reversi: the options, then the dialogue.
#include "command_line/command_line.h"
#include "console/console.h"
#include "reversi/internal/dialogue.h"
#include "reversi/internal/help_text.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"reversi", reversi::HelpText});
    console::SetProgramName("reversi");
    reversi::RunDialogue();
}
