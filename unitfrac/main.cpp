#include "dialogue.h"

int main()
{
    unitfrac::RunDialogue();
}
