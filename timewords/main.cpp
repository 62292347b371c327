#include "timewords.h"

int main() { timewords::RunTimeWords(); }
