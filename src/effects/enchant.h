// Working on carried objects: enchanting, branding, cursing and recharging.
#pragma once

#include <cstdint>

#include "effects/item_outcome.h"

// Which bonuses an enchantment raises.
constexpr int ENCHANT_HIT = 1, ENCHANT_DAM = 2, ENCHANT_ARMOUR = 4;

// The chance in thousandths that one step fails, by the bonus the object has now.
int enchant_failure(int bonus);

// Up to n steps on each selected bonus; true when any went up. A step may break a curse.
bool enchant(object_type *o, int n, int bits);
// Chooses a weapon, ammunition or (with armour tries) armour and enchants it; false only when nothing
// was chosen.
bool enchant_spell(int num_hit, int num_dam, int num_ac, item_outcome *out = nullptr);

// Gives a plain object the ego's brand and a few steps of to-hit and to-damage; false when refused.
bool brand_object(object_type *o, int ego);
void brand_weapon();
bool brand_ammo(item_outcome *out = nullptr);
bool brand_bolts(item_outcome *out = nullptr);

// Ruins the worn body armour or weapon; an artifact may resist. False when nothing is worn there.
bool curse_armor();
bool curse_weapon();

// Adds charges to a staff or wand, or drains it in a flash; false only when nothing was chosen.
bool recharge(int strength, item_outcome *out = nullptr);
