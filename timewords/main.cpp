// SPDX-License-Identifier: MIT
// timewords: the options, then the dialogue.
#include "command_line/command_line.h"
#include "console/console.h"
#include "timewords/internal/dialogue.h"
#include "timewords/internal/help_text.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"timewords", timewords::HelpText});
    console::SetProgramName("timewords");
    timewords::RunDialogue();
}
