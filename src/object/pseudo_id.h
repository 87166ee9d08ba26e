// Pseudo-identification: carried weapons and armour give a feeling over time.
#pragma once

void sense_inventory();
