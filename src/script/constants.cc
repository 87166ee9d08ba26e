// The constant families scripts read. The families that the code keeps as enums and constants rather
// than as lists are named here once each; every value is the code's own constant.
#include "script/constants.h"

#include <cstdio>
#include <cstring>

#include "data/names.h"
#include "data/records.h"
#include "monster/monster.h"
#include "monster/place.h"
#include "object/chest_traps.h"
#include "object/object.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/sex.h"
#include "player/timed.h"
#include "term/term.h"

namespace {

// The # operator takes the name as it is spelled, even if the constant is itself a macro, so the
// script name cannot drift from the code's. The comma is part of the macro, which lets entries
// stand side by side in the table.
#define NAMED(name) {#name, static_cast<double>(name)},
constexpr script_constant table[] = {
    // monster learning
    NAMED(SM_OPP_ACID) NAMED(SM_OPP_ELEC) NAMED(SM_OPP_FIRE) NAMED(SM_OPP_COLD) NAMED(SM_OPP_POIS)
    NAMED(SM_IMM_XXX5) NAMED(SM_IMM_XXX6) NAMED(SM_IMM_FREE) NAMED(SM_IMM_MANA) NAMED(SM_IMM_ACID)
    NAMED(SM_IMM_ELEC) NAMED(SM_IMM_FIRE) NAMED(SM_IMM_COLD) NAMED(SM_RES_ACID) NAMED(SM_RES_ELEC)
    NAMED(SM_RES_FIRE) NAMED(SM_RES_COLD) NAMED(SM_RES_POIS) NAMED(SM_RES_FEAR) NAMED(SM_RES_LITE)
    NAMED(SM_RES_DARK) NAMED(SM_RES_BLIND) NAMED(SM_RES_CONFU) NAMED(SM_RES_SOUND) NAMED(SM_RES_SHARD)
    NAMED(SM_RES_NEXUS) NAMED(SM_RES_NETHR) NAMED(SM_RES_CHAOS) NAMED(SM_RES_DISEN)
    // monster marks
    NAMED(MFLAG_VIEW) NAMED(MFLAG_NICE) NAMED(MFLAG_SHOW) NAMED(MFLAG_MARK)
    // chest traps
    NAMED(CHEST_LOSE_STR) NAMED(CHEST_LOSE_CON) NAMED(CHEST_POISON) NAMED(CHEST_PARALYZE) NAMED(CHEST_EXPLODE)
    NAMED(CHEST_SUMMON)
    // what is known of an object
    NAMED(IDENT_SENSE) NAMED(IDENT_EMPTY) NAMED(IDENT_KNOWN) NAMED(IDENT_STORE) NAMED(IDENT_MENTAL)
    NAMED(IDENT_CURSED) NAMED(IDENT_BROKEN)
    // feelings
    NAMED(INSCRIP_NULL) NAMED(INSCRIP_TERRIBLE) NAMED(INSCRIP_WORTHLESS) NAMED(INSCRIP_CURSED)
    NAMED(INSCRIP_BROKEN) NAMED(INSCRIP_AVERAGE) NAMED(INSCRIP_GOOD) NAMED(INSCRIP_EXCELLENT)
    NAMED(INSCRIP_SPECIAL) NAMED(INSCRIP_UNCURSED) NAMED(INSCRIP_INDESTRUCTIBLE)
    // extra powers
    NAMED(OBJECT_XTRA_TYPE_SUSTAIN) NAMED(OBJECT_XTRA_TYPE_RESIST) NAMED(OBJECT_XTRA_TYPE_POWER)
    // stats
    NAMED(A_STR) NAMED(A_INT) NAMED(A_WIS) NAMED(A_DEX) NAMED(A_CON) NAMED(A_CHR) NAMED(A_MAX)
    // sexes
    NAMED(SEX_FEMALE) NAMED(SEX_MALE)
    // player limits
    NAMED(PY_MAX_SPELLS) NAMED(PY_MAX_EXP) NAMED(PY_MAX_LEVEL) NAMED(PY_SPELL_LEARNED) NAMED(PY_SPELL_WORKED)
    NAMED(PY_SPELL_FORGOTTEN) NAMED(PY_FOOD_LIMIT) NAMED(PY_FOOD_MAX) NAMED(PY_FOOD_FULL) NAMED(PY_FOOD_ALERT)
    NAMED(PY_FOOD_WEAK) NAMED(PY_FOOD_FAINT) NAMED(PY_FOOD_STARVE)
    // colours
    NAMED(TERM_DARK) NAMED(TERM_WHITE) NAMED(TERM_SLATE) NAMED(TERM_ORANGE) NAMED(TERM_RED) NAMED(TERM_GREEN)
    NAMED(TERM_BLUE) NAMED(TERM_UMBER) NAMED(TERM_L_DARK) NAMED(TERM_L_WHITE) NAMED(TERM_VIOLET)
    NAMED(TERM_YELLOW) NAMED(TERM_L_RED) NAMED(TERM_L_GREEN) NAMED(TERM_L_BLUE) NAMED(TERM_L_UMBER)
    // summoned kinds
    NAMED(SUMMON_ANIMAL) NAMED(SUMMON_SPIDER) NAMED(SUMMON_HOUND) NAMED(SUMMON_HYDRA) NAMED(SUMMON_ANGEL)
    NAMED(SUMMON_DEMON) NAMED(SUMMON_UNDEAD) NAMED(SUMMON_DRAGON) NAMED(SUMMON_HI_DEMON) NAMED(SUMMON_HI_UNDEAD)
    NAMED(SUMMON_HI_DRAGON) NAMED(SUMMON_WRAITH) NAMED(SUMMON_UNIQUE) NAMED(SUMMON_KIN)
    {"MAX_INSCRIP", INSCRIP_INDESTRUCTIBLE - INSCRIP_NULL + 1},
};
#undef NAMED

}  // namespace

// The span takes its length from the array, so a new entry needs no count changed. The extern
// declaration in constants.h is what gives this const object external linkage; without it the name
// would be private to this file.
const std::span<const script_constant> script_constants{table};

// Hands each name and value to add in turn, passing context through untouched. The prefixed names
// are built in one local buffer that the next name overwrites, so add must copy a name it wants to
// keep; open_interface does so by making it a Lua table key.
void add_named_families(void (*add)(const char *name, double value, void *context), void *context) {
    char name[64];
    const struct {
        const char *prefix;
        const flag_names &names;
    } flags[] = {{"RF1_", rf1_names}, {"RF2_", rf2_names}, {"RF3_", rf3_names}, {"RF4_", rf4_names},
                 {"RF5_", rf5_names}, {"RF6_", rf6_names}, {"CF_", class_flag_names}};
    for (const auto &f : flags) {
        for (int bit = 0; bit < FLAG_BITS; ++bit) {
            // A skipped entry still uses up its position, so the names after it keep their own
            // bits: the entry at index 3 is 8 whether or not index 2 has a name.
            if (!f.names[bit][0] || std::strncmp(f.names[bit], "XXX", 3) == 0) continue;
            std::snprintf(name, sizeof(name), "%s%s", f.prefix, f.names[bit]);
            // The unsigned shift keeps bit 31 positive, 2147483648. bitlib hands the same bit back
            // as -2147483648, so a script should compare the result of bAnd with 0 rather than
            // with the flag.
            add(name, static_cast<double>(1u << bit), context);
        }
    }
    // For blows the value is the index itself, not a bit. Entry 0 gets no constant, so the first
    // one registered has the value 1.
    for (int i = 1; i < BLOW_METHOD_COUNT; ++i) {
        std::snprintf(name, sizeof(name), "RBM_%s", blow_method_names[i]);
        add(name, i, context);
    }
    for (int i = 1; i < BLOW_EFFECT_COUNT; ++i) {
        std::snprintf(name, sizeof(name), "RBE_%s", blow_effect_names[i]);
        add(name, i, context);
    }
    // Activations count from 0, unlike the blows above, so entry 0 is registered too.
    for (int i = 0; i < ACT_MAX; ++i) {
        std::snprintf(name, sizeof(name), "ACT_%s", activation_names[i]);
        add(name, i, context);
    }
    // The bound has no entry in the name table and is added by hand; it is one more than the last
    // activation's value.
    add("ACT_MAX", ACT_MAX, context);
}
