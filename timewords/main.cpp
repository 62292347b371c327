#include "command_line.h"
#include "help_text.h"
#include "timewords.h"

int main(int argc, char** argv)
{
    command_line::TakeArguments(argc, argv, {"timewords", timewords::HelpText});
    timewords::RunTimeWords();
}
