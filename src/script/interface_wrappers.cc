// The script forms of game functions that write into a buffer: the text is handed back instead.
#include "monster/monster.h"
#include "script/interface_bounds.h"

const char *script_monster_desc(const monster_type *m, int mode) {
    static char name[160];
    monster_desc(name, sizeof(name), m, mode);
    return name;
}
