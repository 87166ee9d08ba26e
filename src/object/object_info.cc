// What the player knows an object does: the sentences about its powers and the full information screen.
#include "object/object_info.h"

#include "object/object_name.h"
#include "term/message.h"

// Only names the object: the description and the sentences about its powers come later.
void object_info_screen(const object_type *o) {
    char name[160];
    object_desc(name, sizeof(name), o, true, 3);
    msg_print(name);
}
