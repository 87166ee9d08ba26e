// Pseudo-identification: carried weapons and armour give a feeling over time.
#pragma once

#include <cstdint>

struct object_type;

// Class flags that shape the sensing.
constexpr uint32_t CF_PSEUDO_ID_HEAVY = 128, CF_PSEUDO_ID_IMPROV = 256;

void sense_inventory();
// The feeling number (INSCRIP_*) a strong or a weak sense gives the object; 0 for none.
int feeling_heavy(const object_type *o);
int feeling_light(const object_type *o);
