// The four elements that harm belongings: the item families each one destroys, the flag that keeps an
// item safe from it, and the player's defences against it.
#pragma once

#include <cstdint>

struct object_type;

enum element : int { ELEMENT_ACID, ELEMENT_ELEC, ELEMENT_FIRE, ELEMENT_COLD, ELEMENT_COUNT };

// The item's family is one the element destroys (its ignore flag aside).
bool object_hurt_by(int element, const object_type *o);
// The item carries the element's IGNORE_ flag.
bool object_ignores(int element, const object_type *o);

bool object_hurt_by_acid(const object_type *o);
bool object_hurt_by_elec(const object_type *o);
bool object_hurt_by_fire(const object_type *o);
bool object_hurt_by_cold(const object_type *o);
