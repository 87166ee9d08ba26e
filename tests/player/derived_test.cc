// Hit points, mana and the spells that may be learned, forgotten and remembered.
#include <gtest/gtest.h>

#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/bonus.h"
#include "player/player_fixture.h"

namespace {

// Checks the maxima and spell lists worked out from level, stat indices and worn gear: a test
// writes those inputs straight into the player, calls one compute function, and reads back the
// result and the newest messages. The base SetUp zeroes the player, so the caster's values are
// written after it. k_info points at the fixture's own two blank kinds until TearDown puts the old
// table back. Entries of spell_order start at 99, since 0 would name spell 0.
struct derived_test : player_test {
    object_kind kinds[2]{};
    object_kind *old_kinds = k_info;
    void SetUp() override {
        player_test::SetUp();
        k_info = kinds;
        cls.spell_book = TV_MAGIC_BOOK;
        cls.spell_stat = A_INT;
        cls.spell_first = 1;
        cls.spell_weight = 200;
        player.stat_ind[A_INT] = 20;
        std::memset(player.spell_order, 99, sizeof(player.spell_order));
    }
    void TearDown() override {
        k_info = old_kinds;
        player_test::TearDown();
    }
};

}  // namespace

// 275 * 10 / 100 is 27 in whole numbers, so the maximum becomes 77: 17 more than the 60 before,
// and the current 100 is cut down to it.
TEST_F(derived_test, HitPointsFollowConstitutionAndRollsAndAnnounceGains) {
    player.lev = 10;
    player.stat_ind[A_CON] = 20;
    player.player_hp[9] = 50;
    player.mhp = 60;
    player.chp = 100;
    gaining_level = true;
    compute_hitpoints();
    gaining_level = false;
    EXPECT_EQ(player.mhp, 275 * 10 / 100 + 50);
    EXPECT_EQ(player.chp, player.mhp);
    EXPECT_EQ(last_message(), "最大ヒット・ポイントが 17 増加した！");
    player.stat_ind[A_CON] = 0;
    player.player_hp[9] = 0;
    compute_hitpoints();
    EXPECT_EQ(player.mhp, 11);  // never below level + 1
}

TEST_F(derived_test, GlovesAndHeavyArmourCostMana) {
    player.lev = 10;
    compute_mana();
    EXPECT_EQ(player.msp, 200 * 10 / 100 + 1);
    cls.flags = flag_bit(class_flag_names, "CUMBER_GLOVE");
    pack_items[SLOT_HANDS].k_idx = 1;
    pack_items[SLOT_HANDS].weight = 10;
    compute_mana();
    EXPECT_TRUE(player.cumber_glove);
    EXPECT_EQ(player.msp, 3 * 21 / 4);
    EXPECT_EQ(last_message(), "手が覆われて呪文が唱えにくい感じがする。");
    kinds[1].flags1 = TR1_DEX;
    pack_items[SLOT_HANDS].pval = 1;  // dexterity gloves are fine
    pack_items[SLOT_BODY].k_idx = 1;
    pack_items[SLOT_BODY].weight = 290;
    compute_mana();
    EXPECT_FALSE(player.cumber_glove);
    EXPECT_TRUE(player.cumber_armor);
    // Gloves of 10 and armour of 290 exceed the limit of 200 by 100, which costs 10 points, so ten
    // units of weight take one point.
    EXPECT_EQ(player.msp, 21 - 10);  // 300 pounds worn, 200 allowed, a point per pound
    EXPECT_EQ(last_message(), "防具の重さで動きが鈍くなってしまっている。");
    EXPECT_EQ(std::string(message_text(1)), "この手の状態なら、ぐっと呪文が唱えやすい感じだ。");
    cls.spell_book = 0;
    player.msp = 7;
    compute_mana();
    EXPECT_EQ(player.msp, 7);  // not a caster: left alone
}

// Spell 1 needs level 5, so level 4 takes it away and level 5 gives it back, while spell 2, not
// yet learned, keeps one spell open both times.
TEST_F(derived_test, LevelDrainsForgetSpellsAndRegainingRemembersThem) {
    cls.spells.info[0].level = 1;
    cls.spells.info[1].level = 5;
    cls.spells.info[2].level = 3;
    player.spell_flags[0] = player.spell_flags[1] = PY_SPELL_LEARNED;
    player.spell_order[0] = 0;
    // The order of learning decides which spell goes when fewer may be known; spell 1 sits last.
    player.spell_order[1] = 1;
    player.lev = 4;
    compute_spells();
    EXPECT_EQ(player.spell_flags[1], PY_SPELL_FORGOTTEN);
    EXPECT_EQ(std::string(message_text(1)), "の呪文を忘れてしまった。");
    EXPECT_EQ(player.new_spells, 1);  // only the level-3 spell is within reach
    EXPECT_EQ(last_message(), "あと 1 つの呪文を学べる。");
    player.lev = 5;
    compute_spells();
    EXPECT_EQ(player.spell_flags[1], PY_SPELL_LEARNED);
    EXPECT_EQ(last_message(), "の呪文を思い出した。");
    EXPECT_EQ(player.new_spells, 1);

    player.stat_ind[A_INT] = 2;  // (10 * 5 + 50) / 100: one spell left to know
    compute_spells();
    EXPECT_EQ(player.spell_flags[1], PY_SPELL_FORGOTTEN);  // the last learned goes first
    EXPECT_EQ(player.spell_flags[0], PY_SPELL_LEARNED);
    EXPECT_EQ(player.new_spells, 0);
}
