#include "dialogue.h"

int main() { fraccount::RunDialogue(); }
