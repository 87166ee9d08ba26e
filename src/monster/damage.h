// Monsters hurt by the player: hit points, panic, death with its message and experience.
#pragma once

// Applies the damage; true when the monster died (and was deleted). Fear is set when it panics now and
// cleared when its fear ends; otherwise it is left as it was.
// The note, when not empty, follows the monster's name in the death message.
bool mon_take_hit(int m_idx, int dam, bool *fear, const char *note);
// What a dying monster leaves behind; the caller deletes the monster afterwards.
void monster_death(int m_idx);
