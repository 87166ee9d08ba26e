// What pref files reach in the info records: visuals by record kind, and putting them back to their defaults.
#pragma once

#include <cstdint>

// R, K, F or L: a non-zero attr or char replaces the record's shown one; false when out of range.
bool set_record_visual(char kind, long index, uint8_t attr, char ch);
// The names "$RACE" and "$CLASS" give, as the records store them; "" before a character exists.
const char *player_race_name();
const char *player_class_name();

// The records a visuals dump lists: their count, name (nullptr for a nameless record) and look.
int visual_record_count(char kind);
const char *visual_record_name(char kind, int index);
void visual_record_look(char kind, int index, uint8_t *attr, char *ch);
void visual_record_default(char kind, int index, uint8_t *attr, char *ch);
// Every terrain, kind, race and flavour gets its default colour and symbol back; then the font
// or graphics pref file is read.
void reset_visuals();
// The graphics mode's name for pref conditions: "old", "new" or "mosai".
const char *graphics_mode_name();
