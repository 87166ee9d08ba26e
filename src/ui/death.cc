// The tombstone, the retirement screen and the death menu's character pages.
#include "ui/death.h"

// Shows nothing yet.
void draw_tombstone() {}

// Shows nothing yet.
void show_retirement_screen() {}

// Shows nothing yet.
void show_final_info() {}

// Shows nothing yet.
void examine_items_after_death() {}

// Writes nothing yet and reports failure.
int write_character_dump(const char *file_name) { return -1; }
