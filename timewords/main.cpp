#include "console.h"
#include "timewords.h"

int main()
{
    console::SetProgramName("timewords");
    timewords::RunTimeWords();
}
