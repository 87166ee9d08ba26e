// Hand-to-hand fighting: the player's blows against a monster, with slays, brands and critical hits.
#pragma once

struct object_type;
struct monster_type;

// Each point of to-hit bonus is worth this much skill.
constexpr int TO_HIT_SCALE = 3;

// Whether a blow or shot of this power hits armour of that class: 5 in 100 always hit, 5 always miss,
// and an unseen target halves the power.
bool test_hit_chance(int power, int armour, bool visible);

// One round of melee against the monster in that grid.
void attack_monster(int y, int x);
// The damage times the best slay or brand of the weapon or ammunition against the monster.
int slay_multiplier(const object_type *o, int dam, const monster_type *m);
// A blow or shot may turn critical: the damage after it, with its message.
int critical_melee(int weight, int plus, int dam);
int critical_missile(int weight, int plus, int dam);
