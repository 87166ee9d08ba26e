// Damage by the four elements, softened by immunity and resistance, with the harm they do to worn armour
// and to the pack.
#pragma once

struct object_type;

void acid_dam(int damage, const char *killer);
void elec_dam(int damage, const char *killer);
void fire_dam(int damage, const char *killer);
void cold_dam(int damage, const char *killer);

// Each pack item the test accepts is destroyed with a chance of perc in 100 (a quarter of that for rods);
// the number of items destroyed.
int damage_inventory(bool (*test)(const object_type *o), int perc);
// Acid eats a random piece of worn armour; true when a slot's armour was struck.
bool damage_armour();
