#include "console.h"
#include "fraccount.h"

int main()
{
    console::SetProgramName("fraccount");
    fraccount::RunFractionCount();
}
