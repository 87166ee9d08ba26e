// Monster recall: what the player knows of a race, as a paragraph.
#pragma once

// Writes the paragraph through the current text writer; spoilers know everything and leave out
// what belongs to this player's own history.
void describe_race_lore(int r_idx, bool spoilers);
// The title line of a race's recall.
void roff_top(int r_idx);
// The whole recall from row 1, then the title on row 0.
void screen_roff(int r_idx);
// The recall on a cleared terminal, for the recall sub-window.
void display_roff(int r_idx);
