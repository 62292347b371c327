#include "dialogue.h"

int main()
{
    reversi::RunDialogue();
}
