#include "fraccount.h"

int main() { fraccount::RunFractionCount(); }
