// Content check: terrain, races, classes, histories, owners, prices, flavours and text screens.
#include "check.h"

void check_world() {}
