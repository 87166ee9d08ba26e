// Monster recall: what the player knows of a race, as a paragraph.
#pragma once

// The title line of a race's recall.
void roff_top(int r_idx);
// The whole recall from row 1, then the title on row 0.
void screen_roff(int r_idx);
