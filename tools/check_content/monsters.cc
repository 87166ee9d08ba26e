// Content check: monster races and vault plans.
#include "check.h"

void check_monsters() {}
