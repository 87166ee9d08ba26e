// Flavours and looks: which flavour each kind wears this game, and the current colours and symbols.
#include "object/flavor.h"

#include "data/records.h"
#include "dungeon/appearance.h"
#include "ui/prefs.h"


// Assigns nothing yet: flavoured names come with object names.
void flavor_init() {}

template <typename Record>
static void reset_looks(Record *records, int count) {
    if (!records) return;
    for (int i = 0; i < count; ++i) {
        records[i].x_attr = records[i].d_attr;
        records[i].x_char = records[i].d_char;
    }
}

void reset_visuals() {
    if (limits) {
        reset_looks(terrain_info, limits->max_terrain);
        reset_looks(k_info, limits->max_kinds);
        reset_looks(mr_info, limits->max_monster_races);
        reset_looks(flavor_info, limits->max_flavors);
    }
    for (uint8_t &attr : tval_to_attr) attr = 1;
    process_pref_file(graphics_mode ? "graf.prf" : "font.prf");
}
