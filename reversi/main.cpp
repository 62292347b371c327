#include "console.h"
#include "game_driver.h"

int main()
{
    console::SetProgramName("reversi");
    reversi::RunReversi();
}
