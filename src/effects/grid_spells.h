// Spells that change the player's own grid: the glyph of warding and a new staircase.
#pragma once

void warding_glyph();
void stair_creation();
