// Firing missiles and throwing items: the flight along the path, the hit, and where the missile lands.
#pragma once

struct object_type;

void fire_command();
void throw_command();
// In percent: how likely the object is to break where it lands after hitting a monster.
int breakage_chance(const object_type *o);
