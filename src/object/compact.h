// Compacting the level's object list.
#pragma once

// Frees at least this many object records (0: only closes up the gaps).
void compact_objects(int size);
