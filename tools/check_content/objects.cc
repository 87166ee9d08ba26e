// Content check: object kinds, artifacts and ego items.
#include "check.h"

void check_objects() {}
