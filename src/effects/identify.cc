// Identification and curses: learning what carried objects are, lifting curses, and forgetting it all.
#include "effects/identify.h"

#include "dungeon/light.h"
#include "object/item_select.h"
#include "object/object_flags.h"
#include "object/object_info.h"
#include "object/object_name.h"
#include "foundation/format.h"
#include "object/pack.h"
#include "player/player.h"
#include "term/message.h"
#include "term/message_types.h"

// pack_items holds the worn slots after the carried ones, so one loop covers both.
void identify_pack() {
    for (object_type &o : pack_items) {
        if (!o.k_idx) continue;
        object_aware(&o);
        object_known(&o);
    }
    request_object_updates();
}

void lift_curse(object_type *o) {
    o->ident &= static_cast<uint8_t>(~IDENT_CURSED);
    // The discount field serves two purposes: below INSCRIP_NULL it is a store's discount, from
    // there up a feeling. A feeling is cleared and then replaced by the uncursed mark, while a 25
    // percent discount stays and no mark is set.
    if (o->discount >= INSCRIP_NULL) o->discount = 0;
    if (o->discount == 0) o->discount = INSCRIP_UNCURSED;
    o->ident |= IDENT_SENSE;
}

static int uncurse_equipment(bool heavy_too) {
    int count = 0;
    // Starts at the weapon slot, so cursed objects merely carried in the pack are left alone.
    for (int slot = SLOT_WEAPON; slot < PACK_SLOTS; ++slot) {
        object_type &o = pack_items[slot];
        if (!o.k_idx || !cursed_p(&o)) continue;
        uint32_t f1, f2, f3;
        object_flags_all(&o, &f1, &f2, &f3);
        if ((f3 & TR3_HEAVY_CURSE) && !heavy_too) continue;
        // Tested apart from the heavy flag, so a permanent curse stays even when heavy_too is set.
        if (f3 & TR3_PERMA_CURSE) continue;
        lift_curse(&o);
        player.update |= PU_BONUS;
        player.window |= PW_EQUIP;
        ++count;
    }
    return count;
}

int remove_curse() { return uncurse_equipment(false); }
int remove_all_curse() { return uncurse_equipment(true); }

bool lose_all_info() {
    for (object_type &o : pack_items) {
        // Fully identified objects keep everything; IDENT_MENTAL guards them against forgetting.
        if (!o.k_idx || (o.ident & IDENT_MENTAL)) continue;
        // A value above 99 cannot be a percentage, so it is a feeling and goes; a real discount is
        // kept.
        if (o.discount > 99) o.discount = 0;
        o.ident &= static_cast<uint8_t>(~(IDENT_SENSE | IDENT_EMPTY | IDENT_KNOWN));
    }
    request_object_updates();
    wiz_dark();
    return true;
}

namespace {

bool not_known(const object_type *o) { return !object_known_p(o); }
// Looser than not_known: an object that is known but not yet fully identified is still offered.
bool not_fully_known(const object_type *o) { return !(o->ident & IDENT_MENTAL); }

constexpr int ANYWHERE = USE_EQUIP | USE_INVEN | USE_FLOOR;

// Names what was learned and where it lies, with the sound of a cursed, artifact or ego find.
void announce_identified(int item) {
    const object_type *o = item_object(item);
    char name[160];
    object_desc(name, sizeof(name), o, true, 3);
    // The first match wins: a negative pval gives the bad sound even for an artifact, and an
    // artifact comes before an ego item. -1 stands for no special sound and leads to the plain
    // message below.
    int sound = o->pval < 0 ? MSG_IDENT_BAD : artifact_p(o) ? MSG_IDENT_ART : ego_item_p(o) ? MSG_IDENT_EGO : -1;
    char text[256];
    // The number tells the place: from SLOT_WEAPON up it is worn, from 0 up in the pack, and below
    // 0 on the floor.
    if (item >= SLOT_WEAPON)
        format_into(text, sizeof(text), "%^s: %s(%c)。", describe_use(item), name, index_to_label(item));
    else if (item >= 0)
        format_into(text, sizeof(text), "ザック中: %s(%c)。", name, index_to_label(item));
    else
        format_into(text, sizeof(text), "床上: %s。", name);
    if (sound >= 0)
        message(sound, 0, text);
    else
        msg_print(text);
}

}  // namespace

bool ident_spell(item_outcome *out) {
    int item;
    if (!choose_object(out, &item, not_known, 0, "どのアイテムを鑑定しますか? ", "鑑定できるアイテムがない。", ANYWHERE))
        return false;
    object_type *o = item_object(item);
    object_aware(o);
    object_known(o);
    request_object_updates();
    // Announced after the object became known, so that the name shows what was learned.
    announce_identified(item);
    tell_outcome(out, item, true);
    return true;
}

bool identify_fully(item_outcome *out) {
    int item;
    if (!choose_object(out, &item, not_fully_known, 0, "完全に*鑑定*したいアイテム?", "鑑定すべきアイテムがない。",
                       ANYWHERE))
        return false;
    object_type *o = item_object(item);
    object_aware(o);
    object_known(o);
    // This mark takes the object out of not_fully_known's choices, and both lose_all_info and
    // recharge respect it.
    o->ident |= IDENT_MENTAL;
    request_object_updates();
    handle_stuff();  // the pack stays in order: combining and sorting wait for the game turn
    announce_identified(item);
    object_info_screen(o);
    tell_outcome(out, item, true);
    return true;
}
