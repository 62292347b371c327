// unitfrac: the options, then the dialogue.
#include "command_line/command_line.h"
#include "console/console.h"
#include "unitfrac/dialogue.h"
#include "unitfrac/help_text.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"unitfrac", unitfrac::HelpText});
    console::SetProgramName("unitfrac");
    unitfrac::RunDialogue();
}
