#include "dialogue.h"

int main() { timewords::RunDialogue(); }
