#include "command_line.h"
#include "console.h"
#include "dialogue.h"
#include "help_text.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"fraccount", fraccount::HelpText});
    console::SetProgramName("fraccount");
    fraccount::RunDialogue();
}
