// What pref files reach in the info records: visuals by record kind, and putting them back to their defaults.
#include "ui/pref_visuals.h"

#include "data/records.h"
#include "data/visuals.h"
#include "dungeon/appearance.h"
#include "player/player.h"
#include "term/options.h"
#include "term/term.h"
#include "ui/prefs.h"

namespace {

// The shown look, default-free, of one record of a kind, with its name offsets and heap.
struct visual_ref {
    // Pointers into the record itself, so writing through them changes the look in use; the
    // defaults below are copies.
    uint8_t *attr;
    char *ch;
    uint8_t d_attr;
    char d_char;
    // Offsets into heap; a 0 in name marks a nameless record.
    uint32_t name, jp_name;
    const char *heap;
    bool english;
};

// The functions here that take a kind and an index go through this lookup. On false *out is not
// filled in, so callers test the result before using it.
bool find_visual(char kind, long index, visual_ref *out) {
    // A negative index is refused once here, so the cases below need only the upper bound.
    if (!limits || index < 0) return false;
    switch (kind) {
    case 'R':
        if (!mr_info || index >= limits->max_monster_races) return false;
        *out = {&mr_info[index].x_attr, &mr_info[index].x_char, mr_info[index].d_attr, mr_info[index].d_char,
                mr_info[index].name, mr_info[index].jp_name, mr_name,
                op_ptr->opt[OPT_english_monster]};
        return true;
    case 'K':
        if (!k_info || index >= limits->max_kinds) return false;
        *out = {&k_info[index].x_attr, &k_info[index].x_char, k_info[index].d_attr, k_info[index].d_char,
                k_info[index].name, k_info[index].jp_name, k_name,
                op_ptr->opt[OPT_english_object]};
        return true;
    case 'F':
        if (!terrain_info || index >= limits->max_terrain) return false;
        *out = {&terrain_info[index].x_attr, &terrain_info[index].x_char, terrain_info[index].d_attr, terrain_info[index].d_char,
                terrain_info[index].name,
                terrain_info[index].jp_name, terrain_name, op_ptr->opt[OPT_english_others]};
        return true;
    // Flavours follow the same language option as objects, while terrain has a different one.
    case 'L':
        if (!flavor_info || index >= limits->max_flavors) return false;
        *out = {&flavor_info[index].x_attr, &flavor_info[index].x_char, flavor_info[index].d_attr, flavor_info[index].d_char,
                flavor_info[index].name,
                flavor_info[index].jp_name, flavor_name, op_ptr->opt[OPT_english_object]};
        return true;
    default:
        return false;
    }
}

}  // namespace

bool set_record_visual(char kind, long index, uint8_t attr, char ch) {
    visual_ref v;
    if (!find_visual(kind, index, &v)) return false;
    if (attr) *v.attr = attr;
    if (ch) *v.ch = ch;
    return true;
}

// The name field is used whatever the language options say, so a pref condition on "$RACE"
// compares with the same text under either setting.
const char *player_race_name() {
    if (!limits || !pr_info || !pr_name || player.prace >= limits->max_player_races) return "";
    return pr_name + pr_info[player.prace].name;
}

const char *player_class_name() {
    if (!limits || !pc_info || !pc_name || player.pclass >= limits->max_classes) return "";
    return pc_name + pc_info[player.pclass].name;
}

// A count of 0 for a missing table or an unknown letter makes the callers' loops do nothing.
int visual_record_count(char kind) {
    if (!limits) return 0;
    switch (kind) {
    case 'R': return mr_info ? limits->max_monster_races : 0;
    case 'K': return k_info ? limits->max_kinds : 0;
    case 'F': return terrain_info ? limits->max_terrain : 0;
    case 'L': return flavor_info ? limits->max_flavors : 0;
    default: return 0;
    }
}

const char *visual_record_name(char kind, int index) {
    visual_ref v;
    // Only name is tested, even when the Japanese name is the one returned: a record with name 0
    // counts as nameless.
    if (!find_visual(kind, index, &v) || !v.heap || !v.name) return nullptr;
    return v.heap + (v.english ? v.name : v.jp_name);
}

void visual_record_look(char kind, int index, uint8_t *attr, char *ch) {
    visual_ref v;
    // With no such record both outputs become 0, so the caller's variables are set either way.
    bool found = find_visual(kind, index, &v);
    *attr = found ? *v.attr : 0;
    *ch = found ? *v.ch : 0;
}

void visual_record_default(char kind, int index, uint8_t *attr, char *ch) {
    visual_ref v;
    bool found = find_visual(kind, index, &v);
    *attr = found ? v.d_attr : 0;
    *ch = found ? v.d_char : 0;
}

// Needs only the four field names used below, so it serves the four different record types.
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
    // Each entry starts again from 1; E lines in the file read next may replace it.
    for (uint8_t &attr : tval_to_attr) attr = 1;
    // Read last, so that its lines override the defaults just restored; read earlier, they would
    // be wiped.
    process_pref_file(graphics_mode ? "graf.prf" : "font.prf");
}

const char *graphics_mode_name() {
    // Modes other than 2 and 3, 0 included, are called "old".
    switch (graphics_mode) {
    case 2: return "new";
    case 3: return "mosai";
    default: return "old";
    }
}
