// timewords: the options, then the dialogue.
#include "command_line/command_line.h"
#include "console/console.h"
#include "timewords/dialogue.h"
#include "timewords/help_text.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"timewords", timewords::HelpText});
    console::SetProgramName("timewords");
    timewords::RunDialogue();
}
