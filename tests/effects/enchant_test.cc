// Enchanting, branding, cursing and recharging: the failure table, stacks and artifacts, curses broken
// by a step, what each prompt offers, and the charges a device gains or loses.
#include "effects/enchant.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "effects/area_fixture.h"
#include "object/object_flags.h"
#include "object/object_list.h"
#include "term/message.h"

namespace {

// The fixture adds two static helpers to area_test. The tests build objects, script the prompt
// with keys, then read back pack_items, the player's update flags and the messages. Random
// outcomes are counted over many tries, with bounds several standard deviations wide.
struct enchant_test : area_test {
    // How many of the tries raised the bonus by one, each on a fresh copy of the object.
    static int risen(const object_type &start, int tries, int bits = ENCHANT_HIT) {
        // A shared object would climb the failure table as it rose and mix the odds of several
        // bonuses; copying start keeps every try at the same bonus.
        int up = 0;
        for (int i = 0; i < tries; ++i) {
            object_type o = start;
            if (enchant(&o, 1, bits)) ++up;
        }
        return up;
    }
    static object_type sword(int to_h) {
        object_type o = item(TV_SWORD);
        o.to_h = static_cast<int16_t>(to_h);
        return o;
    }
};

TEST_F(enchant_test, the_failure_table_reads_zero_below_and_certain_failure_above) {
    struct row {
        int bonus, failure;
    };
    // Failures are counted in thousandths. The rows probe both ends of the table and beyond: -7
    // must read as 0, and 16 and 40 must read the same as 15, so no bonus indexes outside it.
    for (row r : {row{-7, 0}, row{0, 0}, row{1, 10}, row{8, 700}, row{9, 950}, row{14, 999}, row{15, 1000},
                  row{16, 1000}, row{40, 1000}})
        EXPECT_EQ(enchant_failure(r.bonus), r.failure) << r.bonus;
}

TEST_F(enchant_test, each_step_fails_by_the_table) {
    EXPECT_EQ(risen(sword(-3), 200), 200);
    // A bonus of 9 fails 950 times in 1000, so 20000 tries should give about 1000 rises. The
    // standard deviation is about 31, which leaves the margin of 150 nearly five of them wide.
    EXPECT_NEAR(risen(sword(9), 20000), 1000, 150);  // 50 in 1000
    // About 20 rises are expected here, so 60 is a loose upper bound.
    EXPECT_LT(risen(sword(14), 20000), 60);           // 1 in 1000
    EXPECT_EQ(risen(sword(15), 5000), 0);
    // At -3 the table gives no failure, so whatever fails here comes from the object being an
    // artifact.
    object_type artifact = sword(-3);
    artifact.name1 = 1;
    EXPECT_NEAR(risen(artifact, 4000), 2000, 200);  // half the steps fail, silently
    EXPECT_EQ(said_since(), "");
}

TEST_F(enchant_test, stacks_take_fewer_steps_and_ammunition_counts_as_a_twentieth) {
    object_type arrows = item(TV_ARROW, 5);  // 500 / 20 = 25: every step tries
    // The bonus starts far enough down that all 40 steps stay below zero, where the table does not
    // fail. The result is then exact: -50 + 40 = -10.
    arrows.to_h = -50;
    EXPECT_TRUE(enchant(&arrows, 40, ENCHANT_HIT));
    EXPECT_EQ(arrows.to_h, -10);
    // The stack counts 100 for each piece, and a twentieth of that for ammunition: 40 * 100 / 20 =
    // 200. One step in two tries, so 1000 steps raise the damage by about 500.
    object_type quiver = item(TV_ARROW, 40);  // 200: about half the steps try
    quiver.to_d = -2000;
    enchant(&quiver, 1000, ENCHANT_DAM);
    EXPECT_NEAR(quiver.to_d + 2000, 500, 80);
    // Swords get no such reduction: 3 * 100 = 300, so about 300 of the 900 steps go through.
    // Starting at -2000 keeps table failures out of the count.
    object_type daggers = item(TV_SWORD, 3);  // 300: a third
    daggers.to_h = -2000;
    enchant(&daggers, 900, ENCHANT_HIT);
    EXPECT_NEAR(daggers.to_h + 2000, 300, 60);
}

TEST_F(enchant_test, the_selected_bonuses_rise_together_and_the_result_asks_for_the_usual_updates) {
    object_type o = item(TV_SOFT_ARMOR);
    o.to_h = o.to_d = o.to_a = -5;
    // Cleared first, so that the bits found afterwards can only come from the call under test.
    player.update = player.notice = player.window = 0;
    // Both selected bonuses start below zero on a single object, so the two steps are certain and
    // take each from -5 to -3. The unselected to_h must stay put.
    EXPECT_TRUE(enchant(&o, 2, ENCHANT_DAM | ENCHANT_ARMOUR));
    EXPECT_EQ(o.to_h, -5);
    EXPECT_EQ(o.to_d, -3);
    EXPECT_EQ(o.to_a, -3);
    EXPECT_TRUE(player.update & PU_BONUS);
    EXPECT_EQ(player.notice, PN_COMBINE | PN_REORDER);
    EXPECT_EQ(player.window & (PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1),
              PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1);
    player.update = player.notice = player.window = 0;
    // A bonus of 20 lies past the end of the table, so all three steps fail. A call that raises
    // nothing returns false and must not ask for the pack to be combined or sorted.
    o.to_a = 20;
    EXPECT_FALSE(enchant(&o, 3, ENCHANT_ARMOUR));
    EXPECT_EQ(player.notice, 0u);
}

TEST_F(enchant_test, a_step_to_zero_or_more_breaks_a_curse_a_quarter_of_the_time_but_never_a_permanent_one) {
    constexpr int PERMA = 12;
    // A permanent curse is a property of the ego entry, reached through name2, and not a bit on
    // the object itself.
    ego_table[PERMA].flags3 = TR3_HEAVY_CURSE | TR3_PERMA_CURSE;
    int broken = 0;
    for (int i = 0; i < 2000; ++i) {
        // The step from -1 to 0 is certain, so only the curse roll is random: a quarter of 2000 is
        // 500, with a standard deviation near 19.
        object_type o = sword(-1);
        o.ident |= IDENT_CURSED;
        enchant(&o, 1, ENCHANT_HIT);
        if (!cursed_p(&o)) {
            ++broken;
            EXPECT_EQ(o.discount, INSCRIP_UNCURSED);
        }
        object_type deeper = sword(-3);  // still below zero: never
        deeper.ident |= IDENT_CURSED;
        enchant(&deeper, 1, ENCHANT_HIT);
        EXPECT_TRUE(cursed_p(&deeper));
        // This sword is already above zero, so any step that succeeds would qualify for breaking
        // the curse; only the ego's flag prevents it.
        object_type perma = sword(5);
        perma.name2 = PERMA;
        perma.ident |= IDENT_CURSED;
        enchant(&perma, 1, ENCHANT_HIT);
        EXPECT_TRUE(cursed_p(&perma));
    }
    EXPECT_NEAR(broken, 500, 80);
    // The loop never drains the messages, so the text is searched for among all that was said and
    // not compared whole.
    EXPECT_NE(said().find("かけられていた呪いが打ち破られた！"), std::string::npos);
}

TEST_F(enchant_test, enchant_spell_offers_armour_only_with_armour_tries_and_says_how_it_went) {
    object_type armour = item(TV_SOFT_ARMOR);
    armour.to_a = -5;
    wear(0, armour);
    item_outcome out;
    // The tries are given as to-hit, to-damage and armour. With none for armour, the body armour
    // in the pack does not qualify, and the call ends without reading a key.
    EXPECT_FALSE(enchant_spell(1, 1, 0, &out));
    EXPECT_EQ(said_since(), "強化できるアイテムがない。");
    keys("a");
    EXPECT_TRUE(enchant_spell(0, 0, 2, &out));
    EXPECT_EQ(pack_items[0].to_a, -3);
    EXPECT_EQ(said_since(), name_of(armour) + "が明るく輝いた！");
    EXPECT_TRUE(out.changed);
    EXPECT_EQ(out.object.to_a, -3);

    wear(SLOT_WEAPON, sword(15));
    keys("a");  // the armour does not pass: the list opens on the equipment
    // A to-hit bonus of 15 fails with certainty, which makes this the failing case. The return
    // value says that an object was picked and the spell spent, while out.changed says whether a
    // bonus rose.
    EXPECT_TRUE(enchant_spell(3, 0, 0, &out));  // nothing rose: still true
    EXPECT_EQ(said_since(), name_of(sword(15)) + "が明るく輝いた！ / 強化に失敗した。");
    EXPECT_TRUE(out.chosen);
    EXPECT_FALSE(out.changed);
    EXPECT_EQ(out.item, SLOT_WEAPON);

    keys("\033");
    EXPECT_FALSE(enchant_spell(1, 1, 1, &out));
    // The previous call left chosen set in the same out, so this also checks that the spell clears
    // the outcome before it prompts.
    EXPECT_FALSE(out.chosen);
}

TEST_F(enchant_test, branding_refuses_what_is_special_already_and_else_names_the_aura) {
    object_type art = sword(0);
    art.name1 = 1;
    object_type ego = sword(0);
    ego.name2 = EGO_SLAY_EVIL;
    object_type broken = sword(0);
    broken.ident |= IDENT_BROKEN;
    object_type cursed = sword(0);
    cursed.ident |= IDENT_CURSED;
    // Each object is barred by a different mark: name1, name2, one of two ident bits, or, for the
    // last, being no object at all.
    for (const object_type &refused : {art, ego, broken, cursed, object_type{}}) {
        object_type o = refused;
        EXPECT_FALSE(brand_object(&o, EGO_BRAND_FIRE));
        EXPECT_EQ(o.name2, refused.name2);
        EXPECT_EQ(o.to_h, 0);
        EXPECT_EQ(said_since(), "強化に失敗した。");
    }
    struct row {
        int ego;
        const char *word;
    };
    for (row r : {row{EGO_BRAND_FIRE, "炎の"}, row{EGO_FLAME, "炎の"}, row{EGO_BRAND_COLD, "冷気の"},
                  row{EGO_FROST, "冷気の"}, row{EGO_BRAND_POIS, "病んだ"}, row{EGO_AMMO_VENOM, "病んだ"},
                  row{EGO_SLAY_EVIL, "魔法の"}}) {
        // Starting at -20 makes each step certain for both bonuses, so they rise in lockstep.
        // Ending between -16 and -14 means the brand gave four to six steps.
        object_type o = sword(-20);
        o.to_d = -20;
        EXPECT_TRUE(brand_object(&o, r.ego));
        EXPECT_EQ(o.name2, r.ego);
        EXPECT_EQ(said_since(), name_of(sword(0)) + "が" + r.word + "オーラに包まれた！");
        EXPECT_GE(o.to_h, -16);
        EXPECT_LE(o.to_h, -14);
        EXPECT_EQ(o.to_d, o.to_h);
    }
}

TEST_F(enchant_test, the_brand_spells_choose_their_ego_and_their_objects) {
    int cold = 0, fire = 0;
    for (int i = 0; i < 200; ++i) {
        // The sword is replaced every time because a branded one has name2 set and would be
        // refused on the next pass.
        pack_items[SLOT_WEAPON] = sword(0);
        brand_weapon();
        int e = pack_items[SLOT_WEAPON].name2;
        EXPECT_TRUE(e == EGO_BRAND_COLD || e == EGO_BRAND_FIRE);
        (e == EGO_BRAND_COLD ? cold : fire)++;
    }
    // Cold is expected three times in four, 150 of 200; the rest are fire.
    EXPECT_NEAR(cold, 150, 25);
    pack_items[SLOT_WEAPON] = object_type{};
    said_since();
    brand_weapon();  // nothing wielded
    EXPECT_EQ(said_since(), "強化に失敗した。");

    int flame = 0, frost = 0, venom = 0;
    for (int i = 0; i < 300; ++i) {
        pack_items[0] = item(TV_SHOT, 10);
        keys("a");
        EXPECT_TRUE(brand_ammo());
        int e = pack_items[0].name2;
        flame += e == EGO_FLAME, frost += e == EGO_FROST, venom += e == EGO_AMMO_VENOM;
    }
    EXPECT_EQ(flame + frost + venom, 300);
    // An even split would give each ego about 100 of the 300. The sum checked above shows that no
    // try failed or gave some other ego.
    EXPECT_GT(std::min({flame, frost, venom}), 70);

    pack_items[0] = item(TV_ARROW, 10);
    wear(SLOT_BOW, item(TV_BOW));
    EXPECT_FALSE(brand_bolts());  // only bolts, and not from the equipment
    // Only the last message is compared, because the brandings in the loop above left theirs
    // undrained.
    EXPECT_EQ(last_message(), "強化できるクロスボウの矢がない。");
    pack_items[1] = item(TV_BOLT, 10);
    // The letter follows the pack slot and not the position among the offered objects: the bolts
    // are the only choice, yet they are b because arrows hold slot 0.
    keys("b");
    item_outcome out;
    EXPECT_TRUE(brand_bolts(&out));
    EXPECT_EQ(pack_items[1].name2, EGO_FLAME);
    EXPECT_EQ(pack_items[0].name2, 0);
    EXPECT_TRUE(out.changed);
}

TEST_F(enchant_test, cursing_ruins_the_worn_piece_and_an_artifact_resists_half_the_time) {
    // With nothing worn in the slot there is nothing to curse, and both calls return false.
    EXPECT_FALSE(curse_armor());
    EXPECT_FALSE(curse_weapon());
    struct row {
        bool (*curse)();
        int slot;
        int tval;
        int ego;
        const char *kind;
    };
    for (row r : {row{curse_armor, SLOT_BODY, TV_SOFT_ARMOR, EGO_BLASTED, "防具"},
                  row{curse_weapon, SLOT_WEAPON, TV_SWORD, EGO_SHATTERED, "武器"}}) {
        object_type o = item(r.tval);
        // Bonuses, armour class and dice start above zero, so the checks below prove that the
        // curse overwrites them.
        o.to_h = o.to_d = o.to_a = 7;
        o.ac = 12;
        o.dd = 2, o.ds = 5;
        pack_items[r.slot] = o;
        // The name is taken before the curse changes the object, since the message speaks of the
        // piece as it was.
        std::string name = name_of(o, 3);
        player.update = player.window = 0;
        said_since();
        EXPECT_TRUE(r.curse());
        const object_type &c = pack_items[r.slot];
        EXPECT_EQ(said_since(), "恐怖の暗黒オーラがあなたの" + name + "を包み込んだ！");
        EXPECT_EQ(c.name2, r.ego);
        EXPECT_EQ(c.ac, 0);
        EXPECT_EQ(c.dd + c.ds, 0);
        EXPECT_EQ(c.ident & (IDENT_CURSED | IDENT_BROKEN), IDENT_CURSED | IDENT_BROKEN);
        // Armour gets its penalty in to_a, a weapon in to_h and to_d, each from -10 to -2; the
        // bonuses of the other sort end at zero.
        if (r.slot == SLOT_BODY) {
            EXPECT_TRUE(c.to_a <= -2 && c.to_a >= -10);
            EXPECT_EQ(c.to_h + c.to_d, 0);
        } else {
            EXPECT_TRUE(c.to_h <= -2 && c.to_h >= -10);
            EXPECT_TRUE(c.to_d <= -2 && c.to_d >= -10);
            EXPECT_EQ(c.to_a, 0);
        }
        EXPECT_TRUE(player.update & PU_BONUS && player.update & PU_MANA);

        int resisted = 0;
        for (int i = 0; i < 400; ++i) {
            object_type a = item(r.tval);
            a.name1 = 1;
            pack_items[r.slot] = a;
            std::string art = name_of(a, 3);
            EXPECT_TRUE(r.curse());
            // A curse that takes hold clears name1, so an object that still has it resisted. The
            // call returns true in both cases.
            if (pack_items[r.slot].name1) {
                ++resisted;
                EXPECT_EQ(said_since(), std::string("恐怖の暗黒オーラが") + r.kind + "を包み込もうとしたが、" + art +
                                            "はそれを跳ね返した！");
            } else {
                said_since();
            }
        }
        EXPECT_NEAR(resisted, 200, 40);
    }
}

TEST_F(enchant_test, recharging_adds_charges_by_strength_and_level_or_drains_the_device) {
    // The level enters both the chance of a flash and the number of charges gained, so it is fixed
    // here to make both computable.
    kind_table[kind_of(TV_STAFF)].level = 20;
    int charged = 0;
    for (int i = 0; i < 800; ++i) {
        object_type staff = item(TV_STAFF);
        staff.pval = 2;
        staff.ident = IDENT_KNOWN | IDENT_EMPTY;
        pack_items[0] = staff;
        keys("a");
        item_outcome out;
        EXPECT_TRUE(recharge(60, &out));  // (60 - 20 - 20 + 100) / 15 = 8: seven in eight
        const object_type &o = pack_items[0];
        EXPECT_FALSE(o.ident & IDENT_KNOWN);
        if (out.changed) {
            ++charged;
            EXPECT_GE(o.pval, 5);
            // The division 60 / 22 gives 2, plus 1 is 3, and R(3) is 0 to 2. The gain is therefore
            // 3 to 5, on top of the 2 charges already there.
            EXPECT_LE(o.pval, 7);  // 3 + R(60 / 22 + 1)
            EXPECT_FALSE(o.ident & IDENT_EMPTY);
        } else {
            EXPECT_EQ(o.pval, 0);
            EXPECT_TRUE(o.ident & IDENT_EMPTY);
            EXPECT_EQ(said_since(), "激しい閃光が発生した。");
        }
        EXPECT_EQ(out.object.pval, o.pval);
    }
    // One try in eight drains the staff, so 700 of the 800 should gain charges.
    EXPECT_NEAR(charged, 700, 40);

    object_type wand = item(TV_WAND);
    wand.pval = 10;
    wand.ident = IDENT_KNOWN | IDENT_MENTAL;
    pack_items[0] = wand;
    keys("a");
    EXPECT_TRUE(recharge(10));  // i below 2: always a flash
    EXPECT_EQ(pack_items[0].pval, 0);
    // In the loop above a device with IDENT_KNOWN alone lost that bit; IDENT_MENTAL protects it
    // here, even though the charges are gone.
    EXPECT_TRUE(pack_items[0].ident & IDENT_KNOWN);  // full knowledge stays
    EXPECT_EQ(player.notice & (PN_COMBINE | PN_REORDER), PN_COMBINE | PN_REORDER);

    pack_items[0] = item(TV_ROD);
    said_since();
    EXPECT_FALSE(recharge(100));
    EXPECT_EQ(said_since(), "魔力を充填すべきアイテムがない。");
}

}  // namespace
