// The monster-list sub-window: the races of the monsters in sight, with their looks and numbers.
#pragma once

// Fills the current terminal with one row per race of visible monster.
void display_monster_list();
