// Damage by the four elements, softened by immunity and resistance.
#pragma once

void acid_dam(int damage, const char *killer);
void elec_dam(int damage, const char *killer);
void fire_dam(int damage, const char *killer);
void cold_dam(int damage, const char *killer);
