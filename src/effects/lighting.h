// Lighting and darkening the player's surroundings, and the room the player stands in.
#pragma once

// A weak light or dark ball of the radius round the player, then the whole room; true.
bool lite_area(int dam, int rad);
bool unlite_area(int dam, int rad);
