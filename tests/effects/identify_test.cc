// Identification and curses: what becomes known, which curses lift and what feeling stays, forgetting,
// and the chosen object told back by value while the pack waits to be sorted.
#include "effects/identify.h"

#include <gtest/gtest.h>

#include "effects/area_fixture.h"
#include "object/item_select.h"
#include "object/object_flags.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "term/message.h"

namespace {

// Slots of ego_table that SetUp fills with one grade of curse each; cursed() points an object at
// one of them through name2.
constexpr int LIGHT_CURSE_EGO = 10, HEAVY_CURSE_EGO = 11, PERMA_CURSE_EGO = 12;

// The fixture prepares three ego entries and two builders, one for unidentified objects and one
// for cursed ones. The tests place these with wear, run a spell and compare slots, messages and
// the item_outcome.
struct identify_test : area_test {
    void SetUp() override {
        area_test::SetUp();
        // The grades are nested: a heavier curse also carries the flags of the lighter ones. Code
        // that lifts curses must therefore look for the heavy and permanent flags, since the light
        // one is present on all three.
        ego_table[LIGHT_CURSE_EGO].flags3 = TR3_LIGHT_CURSE;
        ego_table[HEAVY_CURSE_EGO].flags3 = TR3_LIGHT_CURSE | TR3_HEAVY_CURSE;
        ego_table[PERMA_CURSE_EGO].flags3 = TR3_LIGHT_CURSE | TR3_HEAVY_CURSE | TR3_PERMA_CURSE;
    }
    static object_type unknown(int tval) {
        object_type o = item(tval);
        // item() hands out an object that is already known, so its ident bits are wiped to make it
        // worth identifying.
        o.ident = 0;
        return o;
    }
    static object_type cursed(int tval, int ego) {
        object_type o = item(tval);
        o.name2 = static_cast<uint8_t>(ego);
        o.ident |= IDENT_CURSED;
        return o;
    }
};

TEST_F(identify_test, identify_pack_makes_every_carried_and_worn_object_known) {
    // The potion's kind is made unfamiliar as well, so the awareness check below depends on the
    // spell teaching the kind and not only marking the object.
    kind_table[kind_of(TV_POTION)].aware = false;
    wear(0, unknown(TV_POTION));
    // Slots 1 to 6 stay empty, so a loop that stopped at the first gap would miss this object.
    wear(7, unknown(TV_FOOD));
    wear(SLOT_WEAPON, unknown(TV_SWORD));
    wear(SLOT_FEET, unknown(TV_BOOTS));
    identify_pack();
    for (int slot : {0, 7, SLOT_WEAPON, SLOT_FEET}) {
        EXPECT_TRUE(pack_items[slot].ident & IDENT_KNOWN) << slot;
        EXPECT_TRUE(object_aware_p(&pack_items[slot])) << slot;
    }
    EXPECT_TRUE(player.update & PU_BONUS);
    EXPECT_EQ(player.notice & (PN_COMBINE | PN_REORDER), PN_COMBINE | PN_REORDER);
}

TEST_F(identify_test, a_lifted_curse_leaves_uncursed_unless_a_store_discount_was_there) {
    struct row {
        int discount_before, discount_after;
    };
    // The discount field serves both as a store's price cut and as a feeling about the object.
    // Feelings such as INSCRIP_TERRIBLE give way to INSCRIP_UNCURSED, but a real discount of 30
    // must survive.
    for (row r : {row{0, INSCRIP_UNCURSED}, row{INSCRIP_CURSED, INSCRIP_UNCURSED}, row{INSCRIP_TERRIBLE, INSCRIP_UNCURSED},
                  row{30, 30}}) {
        object_type o = cursed(TV_SWORD, LIGHT_CURSE_EGO);
        o.discount = static_cast<uint8_t>(r.discount_before);
        lift_curse(&o);
        EXPECT_EQ(o.discount, r.discount_after) << r.discount_before;
        EXPECT_FALSE(o.ident & IDENT_CURSED);
        EXPECT_TRUE(o.ident & IDENT_SENSE);
    }
}

TEST_F(identify_test, remove_curse_lifts_light_curses_and_remove_all_curse_heavy_ones_but_never_permanent) {
    struct row {
        int (*remove)();
        int count;
        bool light, heavy, perma;  // still cursed afterwards
    };
    for (row r : {row{remove_curse, 1, false, true, true}, row{remove_all_curse, 2, false, false, true}}) {
        // The pack is emptied between rows, because the first pass leaves some curses lifted and
        // others standing.
        for (object_type &o : pack_items) o = object_type{};
        wear(SLOT_WEAPON, cursed(TV_SWORD, LIGHT_CURSE_EGO));
        wear(SLOT_BODY, cursed(TV_SOFT_ARMOR, HEAVY_CURSE_EGO));
        wear(SLOT_HEAD, cursed(TV_HELM, PERMA_CURSE_EGO));
        wear(SLOT_FEET, item(TV_BOOTS));
        wear(3, cursed(TV_SWORD, LIGHT_CURSE_EGO));  // carried, not worn: untouched
        player.update = player.window = 0;
        // The result counts the curses lifted: the light one alone for remove_curse, the light and
        // the heavy one for remove_all_curse. The cursed sword in the pack adds nothing to either
        // count.
        EXPECT_EQ(r.remove(), r.count);
        EXPECT_EQ(cursed_p(&pack_items[SLOT_WEAPON]), r.light);
        EXPECT_EQ(cursed_p(&pack_items[SLOT_BODY]), r.heavy);
        EXPECT_EQ(cursed_p(&pack_items[SLOT_HEAD]), r.perma);
        EXPECT_TRUE(cursed_p(&pack_items[3]));
        // The boots were never cursed, so they must not be marked as uncursed.
        EXPECT_EQ(pack_items[SLOT_FEET].discount, 0);
        EXPECT_TRUE(player.update & PU_BONUS);
        EXPECT_TRUE(player.window & PW_EQUIP);
    }
    // Neither function speaks for itself; this covers both rows, since nothing drained the
    // messages in between.
    EXPECT_EQ(said_since(), "");
}

TEST_F(identify_test, lose_all_info_forgets_all_but_full_knowledge_and_the_map) {
    object_type felt = item(TV_SWORD);
    felt.ident = IDENT_KNOWN | IDENT_SENSE;
    // This feeling must be wiped, whereas the 25 on the boots, kept in the same field, is a price
    // and must stay.
    felt.discount = INSCRIP_GOOD;
    object_type bought = item(TV_BOOTS);
    bought.discount = 25;
    object_type empty = item(TV_WAND);
    empty.ident = IDENT_KNOWN | IDENT_EMPTY;
    object_type studied = item(TV_RING);
    // IDENT_MENTAL shields the whole object: its other ident bits and its feeling are all expected
    // back unchanged.
    studied.ident = IDENT_KNOWN | IDENT_MENTAL | IDENT_SENSE;
    studied.discount = INSCRIP_SPECIAL;
    wear(SLOT_WEAPON, felt);
    wear(SLOT_FEET, bought);
    wear(2, empty);
    wear(SLOT_LEFT_RING, studied);
    // One remembered grid stands in for the map, which has to be forgotten along with the objects.
    grid_flags[10][10] |= GRID_MEMO;
    EXPECT_TRUE(lose_all_info());
    EXPECT_EQ(pack_items[SLOT_WEAPON].ident, 0);
    EXPECT_EQ(pack_items[SLOT_WEAPON].discount, 0);
    EXPECT_EQ(pack_items[SLOT_FEET].ident, 0);
    EXPECT_EQ(pack_items[SLOT_FEET].discount, 25);
    EXPECT_EQ(pack_items[2].ident, 0);
    EXPECT_EQ(pack_items[SLOT_LEFT_RING].ident, studied.ident);
    EXPECT_EQ(pack_items[SLOT_LEFT_RING].discount, INSCRIP_SPECIAL);
    EXPECT_FALSE(grid_flags[10][10] & GRID_MEMO);
    EXPECT_TRUE(player.notice & PN_REORDER);
}

TEST_F(identify_test, ident_spell_names_the_object_by_where_it_lies) {
    object_type artifact = unknown(TV_LITE);
    artifact.name1 = 1;
    object_type ego = unknown(TV_SWORD);
    ego.name2 = EGO_SLAY_EVIL;
    object_type bad = unknown(TV_RING);
    bad.pval = -2;
    struct row {
        const char *where;
        int slot;  // -1: the floor
        object_type o;
        // The slash turns the prompt from the pack to the equipment, the letter picks a slot
        // there, and the minus sign picks the floor.
        const char *keys;
        int sound;
    };
    for (const row &r : {row{"pack", 0, unknown(TV_FOOD), "a", MSG_GENERIC},
                         row{"equipment", SLOT_WEAPON, ego, "/a", MSG_IDENT_EGO},
                         row{"light", SLOT_LIGHT, artifact, "/f", MSG_IDENT_ART},
                         row{"ring", SLOT_LEFT_RING, bad, "/c", MSG_IDENT_BAD},
                         row{"floor", -1, unknown(TV_POTION), "-", MSG_GENERIC}}) {
        SCOPED_TRACE(r.where);
        for (object_type &o : pack_items) o = object_type{};
        player.inven_cnt = player.equip_cnt = 0;
        // One number names an object wherever it lies: slots are zero or more, and a floor object
        // is the negated index that drop returns. item_object accepts both forms.
        int item_index = r.slot;
        if (r.slot >= 0)
            wear(r.slot, r.o);
        else
            item_index = -drop(player.py, player.px, r.o);
        // The decoy goes to slot 1 when the object under test holds slot 0, so that it does not
        // overwrite it.
        wear(r.slot == 0 ? 1 : 0, item(TV_FLASK));  // known: not offered
        keys(r.keys);
        item_outcome out;
        EXPECT_TRUE(ident_spell(&out));
        const object_type *o = item_object(item_index);
        EXPECT_TRUE(o->ident & IDENT_KNOWN);
        EXPECT_TRUE(out.chosen && out.changed);
        EXPECT_EQ(out.item, item_index);
        EXPECT_EQ(out.object.ident, o->ident);
        char name[160];
        // The name is built after the spell has run, because the message is expected to show the
        // object as it is now known.
        object_desc(name, sizeof(name), o, true, 3);
        std::string expected;
        if (r.slot >= SLOT_WEAPON)
            expected = std::string(describe_use(r.slot)) + ": " + name + "(" + index_to_label(r.slot) + ")。";
        else if (r.slot >= 0)
            expected = std::string("ザック中: ") + name + "(" + index_to_label(r.slot) + ")。";
        else
            expected = std::string("床上: ") + name + "。";
        EXPECT_EQ(last_message(), expected);
        // The sound depends on what was revealed: the artifact, the ego and the ring with its
        // negative pval each have their own, and plain objects use the generic one.
        EXPECT_EQ(message_kind(0), r.sound);
        said_since();
        if (r.slot < 0) delete_object(player.py, player.px);
    }
}

TEST_F(identify_test, nothing_to_identify_or_a_left_prompt_changes_nothing) {
    wear(0, item(TV_FOOD));
    item_outcome out;
    // No key is queued: with nothing unidentified, the spell reports that and returns before any
    // prompt.
    EXPECT_FALSE(ident_spell(&out));
    EXPECT_FALSE(out.chosen);
    EXPECT_EQ(said_since(), "鑑定できるアイテムがない。");
    wear(1, unknown(TV_SWORD));
    keys("\033");
    EXPECT_FALSE(ident_spell(&out));
    EXPECT_FALSE(out.chosen);
    EXPECT_FALSE(pack_items[1].ident & IDENT_KNOWN);
    // Full identification still offers objects that are merely known, so both need IDENT_MENTAL
    // before the list is empty.
    pack_items[1].ident = IDENT_KNOWN | IDENT_MENTAL;
    pack_items[0].ident = IDENT_KNOWN | IDENT_MENTAL;
    EXPECT_FALSE(identify_fully(&out));
    EXPECT_EQ(said_since(), "鑑定すべきアイテムがない。");
}

TEST_F(identify_test, identify_fully_learns_everything_and_shows_the_information_screen) {
    wear(0, item(TV_SWORD));  // known, but not fully
    // The letter picks the sword and the space dismisses the information screen.
    keys("a ");
    item_outcome out;
    EXPECT_TRUE(identify_fully(&out));
    EXPECT_TRUE(pack_items[0].ident & IDENT_MENTAL);
    EXPECT_TRUE(out.object.ident & IDENT_MENTAL);
    EXPECT_EQ(last_message().find("ザック中: "), 0u);
    EXPECT_TRUE(recording_keys.empty());  // the screen waited for its key
}

TEST_F(identify_test, the_outcome_finds_the_object_after_the_pack_is_combined) {
    wear(0, item(TV_SWORD));
    wear(1, unknown(TV_SWORD));  // the same dagger, not yet known: it stacks once identified
    keys("b");
    item_outcome out;
    EXPECT_TRUE(ident_spell(&out));
    // The slot is valid only until the pack is sorted, which is why the outcome also carries a
    // copy of the object.
    EXPECT_EQ(out.item, 1);
    EXPECT_EQ(pack_items[1].number, 1);  // nothing moved while the spell ran
    EXPECT_TRUE(player.notice & PN_COMBINE);
    // The spell only requests the combining through player.notice; the stacking happens here,
    // moving the second sword into slot 0 and emptying slot 1.
    notice_stuff();
    EXPECT_EQ(pack_items[1].k_idx, 0);
    EXPECT_EQ(pack_items[0].number, 2);
    // Slot 1 is empty by now, so out.item no longer leads anywhere; the copy still matches the
    // stack that absorbed the object.
    EXPECT_TRUE(object_similar(&pack_items[0], &out.object));
}

}  // namespace
