// What the player knows an object does: the sentences about its powers and the full information screen.
#pragma once

#include "object/object.h"

void object_info_screen(const object_type *o);
