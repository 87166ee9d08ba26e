// The words of the info files: flag names by bit, blow and activation names by index, colour codes.
#pragma once

#include <cstdint>
#include <string_view>

// Defines the vocabulary of the info files as ordered word lists in which the position of a word
// is its value. Flag words stand for one bit of a 32-bit set, while blow and activation words
// stand for a plain index. name_index does the lookup both for the parsers at run time and,
// through flag_bit, for flag constants at compile time, so the two cannot disagree. Moving a word
// therefore changes its value in both places at once.
constexpr int FLAG_BITS = 32;
// These sizes must equal the number of words listed. Too many words fail to compile, but too few
// leave null pointers at the end, which name_index would then try to compare.
constexpr int BLOW_METHOD_COUNT = 25;
constexpr int BLOW_EFFECT_COUNT = 30;
constexpr int ACT_MAX = 50;

using flag_names = const char *const[FLAG_BITS];

// UNIQUE is bit 0 and FORCE_DEPTH bit 8, so the mask of both that the allocation tables use is
// 0x101. All 32 bits have a name here, leaving no placeholder to take over for a new flag.
inline constexpr flag_names rf1_names = {
    "UNIQUE",     "QUESTOR",     "MALE",       "FEMALE",     "CHAR_CLEAR", "CHAR_MULTI", "ATTR_CLEAR", "ATTR_MULTI",
    "FORCE_DEPTH", "FORCE_MAXHP", "FORCE_SLEEP", "FORCE_EXTRA", "FRIEND",    "FRIENDS",    "ESCORT",     "ESCORTS",
    "NEVER_BLOW", "NEVER_MOVE",  "RAND_25",    "RAND_50",    "ONLY_GOLD",  "ONLY_ITEM",  "DROP_60",    "DROP_90",
    "DROP_1D2",   "DROP_2D2",    "DROP_3D2",   "DROP_4D2",   "DROP_GOOD",  "DROP_GREAT", "DROP_USEFUL", "DROP_CHOSEN",
};

// The XXX words hold unnamed bits in place, and their digits do not give the position: XXX7X2 is
// bit 14 and XXX6X2 is bit 15.
inline constexpr flag_names rf2_names = {
    "STUPID",    "SMART",     "XXX1X2",    "XXX2X2",    "INVISIBLE", "COLD_BLOOD", "EMPTY_MIND", "WEIRD_MIND",
    "MULTIPLY",  "REGENERATE", "XXX3X2",   "XXX4X2",    "POWERFUL",  "XXX5X2",     "XXX7X2",     "XXX6X2",
    "OPEN_DOOR", "BASH_DOOR", "PASS_WALL", "KILL_WALL", "MOVE_BODY", "KILL_BODY",  "TAKE_ITEM",  "KILL_ITEM",
    "BRAIN_1",   "BRAIN_2",   "BRAIN_3",   "BRAIN_4",   "BRAIN_5",   "BRAIN_6",    "BRAIN_7",    "BRAIN_8",
};

// Some words also occur in the object tables with another value: IM_ACID is bit 16 here but bit 12
// in tr2_names. A constant must be built from the table of the field it tests.
inline constexpr flag_names rf3_names = {
    "ORC",       "TROLL",     "GIANT",     "DRAGON",    "DEMON",     "UNDEAD",   "EVIL",     "ANIMAL",
    "XXX1X3",    "XXX2X3",    "XXX3X3",    "XXX4X3",    "HURT_LITE", "HURT_ROCK", "HURT_FIRE", "HURT_COLD",
    "IM_ACID",   "IM_ELEC",   "IM_FIRE",   "IM_COLD",   "IM_POIS",   "XXX5X3",   "RES_NETH", "IM_WATER",
    "RES_PLAS",  "RES_NEXUS", "RES_DISE",  "XXX6X3",    "NO_FEAR",   "NO_STUN",  "NO_CONF",  "NO_SLEEP",
};

// BOULDER takes the top bit, 0x80000000, so this set has to be kept in an unsigned 32-bit value.
inline constexpr flag_names rf4_names = {
    "SHRIEK",  "XXX2X4",  "XXX3X4",  "XXX4X4",  "ARROW_1", "ARROW_2", "ARROW_3", "ARROW_4",
    "BR_ACID", "BR_ELEC", "BR_FIRE", "BR_COLD", "BR_POIS", "BR_NETH", "BR_LITE", "BR_DARK",
    "BR_CONF", "BR_SOUN", "BR_CHAO", "BR_DISE", "BR_NEXU", "BR_TIME", "BR_INER", "BR_GRAV",
    "BR_SHAR", "BR_PLAS", "BR_WALL", "BR_MANA", "XXX5X4",  "XXX6X4",  "XXX7X4",  "BOULDER",
};

// Full like rf1_names: each of the 32 positions has a real word.
inline constexpr flag_names rf5_names = {
    "BA_ACID", "BA_ELEC", "BA_FIRE", "BA_COLD", "BA_POIS", "BA_NETH", "BA_WATE",    "BA_MANA",
    "BA_DARK", "DRAIN_MANA", "MIND_BLAST", "BRAIN_SMASH", "CAUSE_1", "CAUSE_2", "CAUSE_3", "CAUSE_4",
    "BO_ACID", "BO_ELEC", "BO_FIRE", "BO_COLD", "BO_POIS", "BO_NETH", "BO_WATE",    "BO_MANA",
    "BO_PLAS", "BO_ICEE", "MISSILE", "SCARE",   "BLIND",   "CONF",    "SLOW",       "HOLD",
};

// Bit 11 is plain XXX5, without the X6 ending of its neighbours, and the same word stands in
// tr2_names and tr3_names.
inline constexpr flag_names rf6_names = {
    "HASTE",  "XXX1X6",     "HEAL",      "XXX2X6",     "BLINK",    "TPORT",     "XXX3X6",      "XXX4X6",
    "TELE_TO", "TELE_AWAY", "TELE_LEVEL", "XXX5",      "DARKNESS", "TRAPS",     "FORGET",      "XXX6X6",
    "S_KIN",  "S_HI_DEMON", "S_MONSTER", "S_MONSTERS", "S_ANIMAL", "S_SPIDER",  "S_HOUND",     "S_HYDRA",
    "S_ANGEL", "S_DEMON",   "S_UNDEAD",  "S_DRAGON",   "S_HI_UNDEAD", "S_HI_DRAGON", "S_WRAITH", "S_UNIQUE",
};

// The six stats from STR to CHR fill bits 0 to 5, in the same order as the SUST_ words of
// tr2_names, so a stat's number selects the matching bit in both.
inline constexpr flag_names tr1_names = {
    "STR",         "INT",        "WIS",         "DEX",        "CON",        "CHR",        "XXX1",       "XXX2",
    "STEALTH",     "SEARCH",     "INFRA",       "TUNNEL",     "SPEED",      "BLOWS",      "SHOTS",      "MIGHT",
    "SLAY_ANIMAL", "SLAY_EVIL",  "SLAY_UNDEAD", "SLAY_DEMON", "SLAY_ORC",   "SLAY_TROLL", "SLAY_GIANT", "SLAY_DRAGON",
    "KILL_DRAGON", "KILL_DEMON", "KILL_UNDEAD", "BRAND_POIS", "BRAND_ACID", "BRAND_ELEC", "BRAND_FIRE", "BRAND_COLD",
};

// XXX1 to XXX6 repeat words of the other object tables. When parse_flag_words is given several
// tables, such a word sets the bit of the first one that has it.
inline constexpr flag_names tr2_names = {
    "SUST_STR",  "SUST_INT",  "SUST_WIS",  "SUST_DEX",  "SUST_CON",  "SUST_CHR",  "XXX1",      "XXX2",
    "XXX3",      "XXX4",      "XXX5",      "XXX6",      "IM_ACID",   "IM_ELEC",   "IM_FIRE",   "IM_COLD",
    "RES_ACID",  "RES_ELEC",  "RES_FIRE",  "RES_COLD",  "RES_POIS",  "RES_FEAR",  "RES_LITE",  "RES_DARK",
    "RES_BLIND", "RES_CONFU", "RES_SOUND", "RES_SHARD", "RES_NEXUS", "RES_NETHR", "RES_CHAOS", "RES_DISEN",
};

// Holds XXX1 at bit 8, while the two tables above have it at bit 6.
inline constexpr flag_names tr3_names = {
    "SLOW_DIGEST", "FEATHER",  "LITE",      "REGEN",     "TELEPATHY", "SEE_INVIS",  "FREE_ACT",    "HOLD_LIFE",
    "XXX1",        "XXX2",     "XXX3",      "XXX4",      "IMPACT",    "TELEPORT",   "AGGRAVATE",   "DRAIN_EXP",
    "IGNORE_ACID", "IGNORE_ELEC", "IGNORE_FIRE", "IGNORE_COLD", "XXX5", "XXX6",     "BLESSED",     "ACTIVATE",
    "INSTA_ART",   "EASY_KNOW", "HIDE_TYPE", "SHOW_MODS", "XXX7",      "LIGHT_CURSE", "HEAVY_CURSE", "PERMA_CURSE",
};

// The placeholders count from 1 and the bits from 0, so XXX10 is bit 9 and XXX32 is bit 31.
inline constexpr flag_names class_flag_names = {
    "EXTRA_SHOT", "BRAVERY_30", "BLESS_WEAPON", "CUMBER_GLOVE", "ZERO_FAIL", "BEAM", "CHOOSE_SPELLS", "PSEUDO_ID_HEAVY",
    "PSEUDO_ID_IMPROV", "XXX10", "XXX11", "XXX12", "XXX13", "XXX14", "XXX15", "XXX16",
    "XXX17", "XXX18", "XXX19", "XXX20", "XXX21", "XXX22", "XXX23", "XXX24",
    "XXX25", "XXX26", "XXX27", "XXX28", "XXX29", "XXX30", "XXX31", "XXX32",
};

// Index 0 is the empty word, so a zeroed blow has no method name and HIT is 1. The placeholders
// keep later numbers in place: GAZE is 17.
inline constexpr const char *blow_method_names[BLOW_METHOD_COUNT] = {
    "",      "HIT",   "TOUCH",  "PUNCH", "KICK", "CLAW",  "BITE", "STING", "XXX1",
    "BUTT",  "CRUSH", "ENGULF", "XXX2",  "CRAWL", "DROOL", "SPIT", "XXX3",  "GAZE",
    "WAIL",  "SPORE", "XXX4",   "BEG",   "INSULT", "MOAN", "XXX5",
};

// Numbered like the methods, with 0 left empty: HURT is 1, EXP_10 is 25 and HALLU is 29.
inline constexpr const char *blow_effect_names[BLOW_EFFECT_COUNT] = {
    "",         "HURT",     "POISON",   "UN_BONUS", "UN_POWER", "EAT_GOLD", "EAT_ITEM", "EAT_FOOD",
    "EAT_LITE", "ACID",     "ELEC",     "FIRE",     "COLD",     "BLIND",    "CONFUSE",  "TERRIFY",
    "PARALYZE", "LOSE_STR", "LOSE_INT", "LOSE_WIS", "LOSE_DEX", "LOSE_CON", "LOSE_CHR", "LOSE_ALL",
    "SHATTER",  "EXP_10",   "EXP_20",   "EXP_40",   "EXP_80",   "HALLU",
};

// Unlike the blow tables, index 0 is a real entry, ILLUMINATION, so only -1 means that a word was
// not found. A data file must use these spellings exactly.
inline constexpr const char *activation_names[ACT_MAX] = {
    "ILLUMINATION", "MAGIC_MAP", "CLAIRVOYANCE", "PROT_EVIL", "DISP_EVIL", "HEAL1", "HEAL2", "CURE_WOUNDS",
    "HASTE1", "HASTE2", "FIRE1", "FIRE2", "FIRE3", "FROST1", "FROST2", "FROST3", "FROST4", "FROST5",
    "ACID1", "RECHARGE1", "SLEEP", "LIGHTNING_BOLT", "ELEC2", "BANISHMENT", "MASS_BANISHMENT", "IDENTIFY",
    "DRAIN_LIFE1", "DRAIN_LIFE2", "BIZZARE", "STAR_BALL", "RAGE_BLESS_RESIST", "PHASE", "TRAP_DOOR_DEST",
    "DETECT", "RESIST", "TELEPORT", "RESTORE_LIFE", "MISSILE", "ARROW", "REM_FEAR_POIS", "STINKING_CLOUD",
    "STONE_TO_MUD", "TELE_AWAY", "WOR", "CONFUSE", "PROBE", "FIREBRAND", "STARLIGHT", "MANA_BOLT", "BERSERKER",
};

// Position of a word in a name table (exact, case-sensitive), or -1.
template <int N>
constexpr int name_index(const char *const (&names)[N], std::string_view word) {
    // The first match wins if a word is listed twice.
    for (int i = 0; i < N; ++i) {
        if (word == names[i]) return i;
    }
    return -1;
}

void flag_word_unknown();  // not constexpr: a misspelt word in a constant fails to compile

// The bit a flag word stands for, so that flag constants are spelled from the tables:
// constexpr uint32_t RF1_UNIQUE = flag_bit(rf1_names, "UNIQUE");
constexpr uint32_t flag_bit(flag_names &names, std::string_view word) {
    int i = name_index(names, word);
    // In a call at run time an unknown word quietly gives 0, a mask that no flag matches.
    if (i < 0) {
        flag_word_unknown();
        return 0;
    }
    // The 1 is unsigned so that bit 31 can be reached without touching a sign bit.
    return uint32_t{1} << i;
}

// G-line colours: one letter, or a whole name compared without regard to case; -1 for anything else.
int colour_letter_to_attr(char letter);
// The result is the position in the colour list, so violet in any case gives 10.
int colour_name_to_attr(const char *name);
