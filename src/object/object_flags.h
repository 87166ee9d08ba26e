// The three words of object powers (TR1_*, TR2_*, TR3_*), one bit per name of the info files.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/names.h"

// Lists each object power once, as a name and bit number, in one X-macro list per 32-bit word. The
// lists are expanded first into the TR constants and then into compile-time checks against the
// name tables. A new power therefore needs an entry here and the same name at that index of its
// table, or the build stops. Numbers missing from a list are bits without a constant.
#define OBJECT_TR1_LIST(X) \
    X(STR, 0) X(INT, 1) X(WIS, 2) X(DEX, 3) X(CON, 4) X(CHR, 5) X(STEALTH, 8) X(SEARCH, 9) \
    X(INFRA, 10) X(TUNNEL, 11) X(SPEED, 12) X(BLOWS, 13) X(SHOTS, 14) X(MIGHT, 15) \
    X(SLAY_ANIMAL, 16) X(SLAY_EVIL, 17) X(SLAY_UNDEAD, 18) X(SLAY_DEMON, 19) X(SLAY_ORC, 20) \
    X(SLAY_TROLL, 21) X(SLAY_GIANT, 22) X(SLAY_DRAGON, 23) X(KILL_DRAGON, 24) X(KILL_DEMON, 25) \
    X(KILL_UNDEAD, 26) X(BRAND_POIS, 27) X(BRAND_ACID, 28) X(BRAND_ELEC, 29) X(BRAND_FIRE, 30) \
    X(BRAND_COLD, 31)

// Bits 0 to 5 and 20 to 31 must keep their order, because add_extra_power turns an object's xtra2
// directly into one of these bit numbers.
#define OBJECT_TR2_LIST(X) \
    X(SUST_STR, 0) X(SUST_INT, 1) X(SUST_WIS, 2) X(SUST_DEX, 3) X(SUST_CON, 4) X(SUST_CHR, 5) \
    X(IM_ACID, 12) X(IM_ELEC, 13) X(IM_FIRE, 14) X(IM_COLD, 15) X(RES_ACID, 16) X(RES_ELEC, 17) \
    X(RES_FIRE, 18) X(RES_COLD, 19) X(RES_POIS, 20) X(RES_FEAR, 21) X(RES_LITE, 22) X(RES_DARK, 23) \
    X(RES_BLIND, 24) X(RES_CONFU, 25) X(RES_SOUND, 26) X(RES_SHARD, 27) X(RES_NEXUS, 28) \
    X(RES_NETHR, 29) X(RES_CHAOS, 30) X(RES_DISEN, 31)

// An extra power of the POWER type also picks its bit here by number: xtra2 of 5 gives SEE_INVIS.
#define OBJECT_TR3_LIST(X) \
    X(SLOW_DIGEST, 0) X(FEATHER, 1) X(LITE, 2) X(REGEN, 3) X(TELEPATHY, 4) X(SEE_INVIS, 5) \
    X(FREE_ACT, 6) X(HOLD_LIFE, 7) X(IMPACT, 12) X(TELEPORT, 13) X(AGGRAVATE, 14) X(DRAIN_EXP, 15) \
    X(IGNORE_ACID, 16) X(IGNORE_ELEC, 17) X(IGNORE_FIRE, 18) X(IGNORE_COLD, 19) X(BLESSED, 22) \
    X(ACTIVATE, 23) X(INSTA_ART, 24) X(EASY_KNOW, 25) X(HIDE_TYPE, 26) X(SHOW_MODS, 27) \
    X(LIGHT_CURSE, 29) X(HEAVY_CURSE, 30) X(PERMA_CURSE, 31)

// X(SPEED, 12) becomes TR1_SPEED = 0x1000. The 1 is unsigned so that bit 31 fits.
#define OBJECT_TR1_DEFINE(name, bit) constexpr uint32_t TR1_##name = 1u << (bit);
#define OBJECT_TR2_DEFINE(name, bit) constexpr uint32_t TR2_##name = 1u << (bit);
#define OBJECT_TR3_DEFINE(name, bit) constexpr uint32_t TR3_##name = 1u << (bit);
OBJECT_TR1_LIST(OBJECT_TR1_DEFINE)
OBJECT_TR2_LIST(OBJECT_TR2_DEFINE)
OBJECT_TR3_LIST(OBJECT_TR3_DEFINE)
#undef OBJECT_TR1_DEFINE
#undef OBJECT_TR2_DEFINE
#undef OBJECT_TR3_DEFINE

// Each constant's bit carries the same name in the info files.
#define OBJECT_TR_CHECK(words, name, bit) static_assert(std::string_view(words[bit]) == #name);
#define OBJECT_TR1_CHECK(name, bit) OBJECT_TR_CHECK(tr1_names, name, bit)
#define OBJECT_TR2_CHECK(name, bit) OBJECT_TR_CHECK(tr2_names, name, bit)
#define OBJECT_TR3_CHECK(name, bit) OBJECT_TR_CHECK(tr3_names, name, bit)
OBJECT_TR1_LIST(OBJECT_TR1_CHECK)
OBJECT_TR2_LIST(OBJECT_TR2_CHECK)
OBJECT_TR3_LIST(OBJECT_TR3_CHECK)
#undef OBJECT_TR1_CHECK
#undef OBJECT_TR2_CHECK
#undef OBJECT_TR3_CHECK
#undef OBJECT_TR_CHECK

// The pval-driven powers: stats, stealth, search, infravision, tunnelling, speed, blows, shots, might.
constexpr uint32_t TR1_PVAL_MASK = 0x0000FFFF;
// Bits 16 to 19 together make 0x000F0000; moving one of the four powers fails the check below.
constexpr uint32_t TR3_IGNORE_MASK = TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;
static_assert(TR3_IGNORE_MASK == 0x000F0000);
