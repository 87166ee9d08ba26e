// The items of the level: the object record and the level's object list.
#include "object/object.h"

object_type *o_list;
int16_t o_max = 1;
