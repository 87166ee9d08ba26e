// The character sheet.
#pragma once

#include <cstdint>

// Mode 0 is the standard sheet, mode 1 the grids of what each worn item grants.
void display_character_sheet(int mode);
void do_cmd_character_sheet();

// The word and colour for a skill of this value, rated by the divisor.
struct skill_rating {
    const char *word;
    uint8_t colour;
};
skill_rating rate_skill(int value, int divisor);

// The class title for the level, or the wizard's or winner's title.
const char *player_title();
// The race and class names as shown, English when english_others is on.
const char *shown_race_name();
const char *shown_class_name();
