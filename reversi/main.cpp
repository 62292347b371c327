#include "game_driver.h"

int main()
{
    reversi::RunReversi();
}
