// Pseudo-identification: carried weapons and armour give a feeling over time.
#include "object/pseudo_id.h"

// Senses nothing yet: the pack comes later.
void sense_inventory() {}
