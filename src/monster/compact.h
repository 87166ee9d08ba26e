// Compacting the level's monster list.
#pragma once

// Frees at least this many monster slots (0: only closes up the gaps).
void compact_monsters(int size);
