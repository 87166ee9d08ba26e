// Slots of the level's monster list: taking one, deleting monsters, compacting and wiping the list,
// and the hoards monsters carry.
#pragma once

struct object_type;

// Monster flag repairs the game turn owes after an action, all raised when a level starts: redrawing
// shimmering monsters, releasing those held back from casting, dropping stale detection marks.
extern bool shimmer_pending, repair_nice_pending, repair_mark_pending, clear_show_pending;

// A free slot of mon_list, counted as live; 0 when the list is full.
int mon_pop();
// Removes the monster and everything it carries.
void delete_monster_idx(int m_idx);
// Removes the monster standing at (y, x), if any.
void delete_monster(int y, int x);
// Deletes about size unimportant monsters (none when 0), then closes up the gaps in the list.
void compact_monsters(int size);
// Removes every monster of the level.
void wipe_mon_list();
// Gives the monster a copy of the object; the index of the object in its hoard, or 0.
int monster_carry(int m_idx, const object_type *o);
