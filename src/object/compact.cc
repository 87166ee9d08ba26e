// Compacting the level's object list.
#include "object/compact.h"

// Frees nothing yet: objects are not placed on levels so far.
void compact_objects(int size) {}
