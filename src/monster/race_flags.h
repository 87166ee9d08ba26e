// Race flag bits by name, spelled from the flag words the monster file is read with.
#pragma once

#include <cstdint>

#include "data/names.h"

inline constexpr uint32_t RF1_UNIQUE = flag_bit(rf1_names, "UNIQUE");
inline constexpr uint32_t RF1_QUESTOR = flag_bit(rf1_names, "QUESTOR");
inline constexpr uint32_t RF1_FORCE_DEPTH = flag_bit(rf1_names, "FORCE_DEPTH");

inline constexpr uint32_t RF3_UNDEAD = flag_bit(rf3_names, "UNDEAD");
inline constexpr uint32_t RF3_ANIMAL = flag_bit(rf3_names, "ANIMAL");

inline constexpr uint32_t RF4_BR_ACID = flag_bit(rf4_names, "BR_ACID");
inline constexpr uint32_t RF4_BR_ELEC = flag_bit(rf4_names, "BR_ELEC");
inline constexpr uint32_t RF4_BR_FIRE = flag_bit(rf4_names, "BR_FIRE");
inline constexpr uint32_t RF4_BR_COLD = flag_bit(rf4_names, "BR_COLD");
inline constexpr uint32_t RF4_BR_POIS = flag_bit(rf4_names, "BR_POIS");
