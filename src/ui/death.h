// The tombstone, the retirement screen and the death menu's character pages.
#pragma once

void draw_tombstone();
void show_retirement_screen();
void show_final_info();
void examine_items_after_death();
void reveal_belongings();
int write_character_dump(const char *file_name);
