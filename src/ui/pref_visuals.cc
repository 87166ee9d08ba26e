// What pref files reach in the info records: visuals by record kind, and the character's names.
#include "ui/pref_visuals.h"

// Reaches no records yet: the info arrays come with the data loaders.
bool set_record_visual(char kind, long index, uint8_t attr, char ch) { return index >= 0; }

// Names no race yet.
const char *player_race_name() { return ""; }

// Names no class yet.
const char *player_class_name() { return ""; }

// Lists no records yet.
int visual_record_count(char kind) { return 0; }

const char *visual_record_name(char kind, int index) { return nullptr; }

void visual_record_look(char kind, int index, uint8_t *attr, char *ch) {
    *attr = 0;
    *ch = 0;
}
