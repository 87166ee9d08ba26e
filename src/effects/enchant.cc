// Working on carried objects: enchanting, branding, cursing and recharging.
#include "effects/enchant.h"

#include <iterator>

#include "data/records.h"
#include "effects/identify.h"
#include "foundation/random.h"
#include "object/item_select.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "object/object_name.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"

namespace {

// By the current bonus 0-15; steps from +15 on always fail.
constexpr int16_t enchant_resistance[] = {0, 10, 50, 100, 200, 300, 400, 500, 700, 950, 990, 992, 995, 997, 999, 1000};
// The length matters: enchant_failure uses the bonus as the index and treats whatever lies past
// the end as certain failure.
static_assert(std::size(enchant_resistance) == 16);

}  // namespace

// A negative bonus never fails, so a damaged object is easily brought back up to 0.
int enchant_failure(int bonus) {
    if (bonus < 0) return 0;
    if (bonus >= static_cast<int>(std::size(enchant_resistance))) return 1000;
    return enchant_resistance[bonus];
}

bool enchant(object_type *o, int n, int bits) {
    bool artifact = artifact_p(o);
    uint32_t f1, f2, f3;
    object_flags_all(o, &f1, &f2, &f3);
    // Larger stacks are harder to enchant. A step goes ahead with 100 chances in prob: one sword
    // gives 100 and takes every step, five give 500 and take one in five, and 40 arrows give 4000
    // / 20 = 200 and take half.
    int prob = o->number * 100;
    if (tval_is_ammo(o->tval)) prob /= 20;  // a stack of ammunition takes the steps as a few items would

    struct field {
        int bit;
        int16_t object_type::*value;
    };
    static constexpr field fields[] = {
        {ENCHANT_HIT, &object_type::to_h}, {ENCHANT_DAM, &object_type::to_d}, {ENCHANT_ARMOUR, &object_type::to_a}};

    bool raised = false;
    for (int i = 0; i < n; ++i) {
        if (prob > 100 && rand_int(prob) >= 100) continue;
        // Each selected bonus rolls for itself within the step, so one step may raise several of
        // them or none.
        for (const field &f : fields) {
            if (!(bits & f.bit)) continue;
            int16_t &value = o->*f.value;
            // The roll runs from 1 to 1000, so a resistance of 0 never stops the step and 1000
            // always does; at a bonus of 9, the rolls 1 to 950 fail. The value is read afresh each
            // time, so every point gained makes the next harder.
            if (enchant_failure(value) >= 1 + rand_int(1000)) continue;
            if (artifact && rand_int(100) >= 50) continue;
            ++value;
            raised = true;
            // The value is already raised here, so a step from -1 to 0 is enough for the one in
            // four chance. Permanent curses are excluded, and cursed_p is asked again each time,
            // so a lifted curse is not lifted twice.
            if (cursed_p(o) && !(f3 & TR3_PERMA_CURSE) && value >= 0 && rand_int(100) < 25) {
                msg_print("かけられていた呪いが打ち破られた！");
                lift_curse(o);
            }
        }
    }
    if (raised) request_object_updates();
    return raised;
}

namespace {

constexpr int ANYWHERE = USE_EQUIP | USE_INVEN | USE_FLOOR;

// Relies on the numeric order of the TV_ codes: whatever lies between TV_SHOT and TV_SWORD counts
// as ammunition or a weapon.
bool weapon_or_ammo(const object_type *o) { return o->tval >= TV_SHOT && o->tval <= TV_SWORD; }
bool weapon_ammo_or_armour(const object_type *o) { return weapon_or_ammo(o) || tval_is_armour(o->tval); }

void enchant_failed() {
    flush_fail();
    msg_print("強化に失敗した。");
}

}  // namespace

bool enchant_spell(int num_hit, int num_dam, int num_ac, item_outcome *out) {
    int item;
    if (!choose_object(out, &item, num_ac ? weapon_ammo_or_armour : weapon_or_ammo, 0, "どのアイテムを強化しますか? ",
                       "強化できるアイテムがない。", ANYWHERE))
        return false;
    object_type *o = item_object(item);
    char name[160];
    object_desc(name, sizeof(name), o, false, 0);
    msg_print_fmt("%sが明るく輝いた！", name);
    // Three calls, since each bonus has its own number of steps. Each call runs whatever the
    // others returned, and failure is reported only when none of them raised anything.
    bool raised = enchant(o, num_hit, ENCHANT_HIT);
    if (enchant(o, num_dam, ENCHANT_DAM)) raised = true;
    if (enchant(o, num_ac, ENCHANT_ARMOUR)) raised = true;
    if (!raised) enchant_failed();
    tell_outcome(out, item, raised);
    return true;
}

namespace {

// The word for the aura of the ego's brand.
const char *brand_word(int ego) {
    switch (ego) {
    case EGO_BRAND_FIRE: case EGO_FLAME: return "炎の";
    case EGO_BRAND_COLD: case EGO_FROST: return "冷気の";
    case EGO_BRAND_POIS: case EGO_AMMO_VENOM: return "病んだ";
    default: return "魔法の";
    }
}

}  // namespace

bool brand_object(object_type *o, int ego) {
    // The null test must come first, as the others read the object. Refusing ego items keeps the
    // brand from overwriting a name2 already in use.
    if (!o || !o->k_idx || artifact_p(o) || ego_item_p(o) || broken_p(o) || cursed_p(o)) {
        enchant_failed();
        return false;
    }
    char name[160];
    // The name is taken before name2 changes, so the message shows the object as it was.
    object_desc(name, sizeof(name), o, false, 0);
    msg_print_fmt("%sが%sオーラに包まれた！", name, brand_word(ego));
    o->name2 = static_cast<uint8_t>(ego);
    player.notice |= PN_COMBINE | PN_REORDER;
    player.window |= PW_INVEN | PW_EQUIP;
    // Four to six steps, each trying both bonuses. The result is dropped because the brand holds
    // even if no bonus rises.
    enchant(o, 4 + rand_int(3), ENCHANT_HIT | ENCHANT_DAM);
    return true;
}

// Rolls of 25 to 99 give cold, three times in four; the rest give fire.
void brand_weapon() { brand_object(&pack_items[SLOT_WEAPON], rand_int(100) > 24 ? EGO_BRAND_COLD : EGO_BRAND_FIRE); }

namespace {

bool is_ammo(const object_type *o) { return tval_is_ammo(o->tval); }

// Fire has 33 chances in 100 (0 to 32), frost 34 (33 to 66) and venom 33.
int ammo_brand() {
    int r = rand_int(100);
    if (r <= 32) return EGO_FLAME;
    if (r <= 66) return EGO_FROST;
    return EGO_AMMO_VENOM;
}

// True even when brand_object refuses, because an object was chosen; the refusal shows in the
// outcome's changed field.
bool brand_chosen(item_outcome *out, int item, int ego) {
    bool branded = brand_object(item_object(item), ego);
    tell_outcome(out, item, branded);
    return true;
}

}  // namespace

bool brand_ammo(item_outcome *out) {
    int item;
    if (!choose_object(out, &item, is_ammo, 0, "どの矢玉を強化しますか? ", "強化できる矢玉がない。", ANYWHERE)) return false;
    return brand_chosen(out, item, ammo_brand());
}

bool brand_bolts(item_outcome *out) {
    int item;
    // Filters by item type in place of a hook, and leaves worn slots out.
    if (!choose_object(out, &item, nullptr, TV_BOLT, "どのクロスボウの矢を強化しますか? ",
                       "強化できるクロスボウの矢がない。", USE_INVEN | USE_FLOOR))
        return false;
    return brand_chosen(out, item, EGO_FLAME);
}

namespace {

// A negative bonus of 2 to 10, centred on 6.
int16_t ruin() { return static_cast<int16_t>(-(rand_int(5) + rand_int(5) + 2)); }

bool curse_worn(int slot, bool armour) {
    object_type *o = &pack_items[slot];
    if (!o->k_idx) return false;
    char name[160];
    object_desc(name, sizeof(name), o, false, 3);
    // An artifact throws the curse off half the time. The result is still true, since false is
    // kept for an empty slot.
    if (artifact_p(o) && rand_int(100) < 50) {
        msg_print_fmt("%sが%sを包み込もうとしたが、%sはそれを跳ね返した！", "恐怖の暗黒オーラ",
                      armour ? "防具" : "武器", name);
        return true;
    }
    msg_print_fmt("恐怖の暗黒オーラがあなたの%sを包み込んだ！", name);
    // From here the old identity is wiped: an artifact that failed its roll is left as a plain
    // blasted or shattered item, its armour value and dice set to 0.
    o->name1 = 0;
    if (armour) {
        o->name2 = EGO_BLASTED;
        o->to_a = ruin();
        o->to_h = o->to_d = 0;
    } else {
        o->name2 = EGO_SHATTERED;
        o->to_h = ruin();
        o->to_d = ruin();
        o->to_a = 0;
    }
    o->ac = 0;
    o->dd = o->ds = 0;
    o->ident |= IDENT_CURSED | IDENT_BROKEN;
    player.update |= PU_BONUS | PU_MANA;
    player.window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
    return true;
}

}  // namespace

bool curse_armor() { return curse_worn(SLOT_BODY, true); }
bool curse_weapon() { return curse_worn(SLOT_WEAPON, false); }

namespace {

bool is_device(const object_type *o) { return o->tval == TV_STAFF || o->tval == TV_WAND; }

}  // namespace

bool recharge(int strength, item_outcome *out) {
    int item;
    if (!choose_object(out, &item, is_device, 0, "どのアイテムに魔力を充填しますか? ", "魔力を充填すべきアイテムがない。",
                       USE_INVEN | USE_FLOOR))
        return false;
    object_type *o = item_object(item);
    int lev = k_info[o->k_idx].level;
    // Higher levels and charges already held make failure likelier. Strength 60 on a level 20 wand
    // with 3 charges gives (60 - 20 - 30 + 100) / 15 = 7, a failure one time in seven.
    int i = (strength - lev - 10 * o->pval + 100) / 15;
    // At 1 or below the attempt fails outright, and the test also keeps rand_int from being given
    // zero or less.
    bool charged = i > 1 && rand_int(i) != 0;
    if (charged) {
        // With strength 60 and level 20, t is 60 / 22 = 2, so 3 to 5 charges are added.
        int t = strength / (lev + 2);
        if (t >= 0) o->pval = static_cast<int16_t>(o->pval + 3 + rand_int(t + 1));
        o->ident &= static_cast<uint8_t>(~IDENT_EMPTY);
    } else {
        msg_print("激しい閃光が発生した。");
        o->pval = 0;
        o->ident |= IDENT_EMPTY;
    }
    // The charge count has changed, so the object stops being known unless it was fully
    // identified.
    if (!(o->ident & IDENT_MENTAL)) o->ident &= static_cast<uint8_t>(~IDENT_KNOWN);
    player.notice |= PN_COMBINE | PN_REORDER;
    player.window |= PW_INVEN;
    tell_outcome(out, item, charged);
    return true;
}
