// The smaller spells: the glyph and new stairs on the player's grid, word of recall, light and dark,
// waking, banishing and probing monsters, the ring of power, and the self-knowledge list.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "dungeon/quest.h"
#include "effects/area_fixture.h"
#include "effects/grid_spells.h"
#include "effects/lighting.h"
#include "effects/mass_monsters.h"
#include "effects/recall.h"
#include "effects/ring_of_power.h"
#include "effects/self_knowledge.h"
#include "foundation/random.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/object_flags.h"
#include "object/object_list.h"
#include "player/bonus.h"
#include "term/message.h"
#include "term/recording_frontend.h"

namespace {

// Casts the spells on the area fixture's level, with the player starting at (30, 30), and checks
// grids, monsters, player fields and messages. said_since() hands over the messages added since it
// was last called, so an exact comparison also proves that nothing more was said in between.
// Questions are answered from a key queue that keys() fills before the cast. The stairs test
// changes quest levels, so the table is saved and restored around each test. The self-knowledge
// tests build on this fixture and swap in a blank race and class as well.
struct utility_test : area_test {
    quest_entry found_quests[QUEST_COUNT]{};
    void SetUp() override {
        area_test::SetUp();
        std::copy(std::begin(quest_list), std::end(quest_list), found_quests);
        panel_at(20, 20);
    }
    void TearDown() override {
        std::copy(std::begin(found_quests), std::end(found_quests), quest_list);
        area_test::TearDown();
    }
};

TEST_F(utility_test, the_glyph_needs_bare_floor) {
    warding_glyph();
    EXPECT_EQ(grid_terrain[30][30], TERRAIN_GLYPH);
    EXPECT_EQ(said_since(), "");
    place_player(30, 31);
    drop(30, 31, item(TV_FOOD));
    warding_glyph();
    place_player(30, 32);
    set_terrain(30, 32, TERRAIN_OPEN_DOOR);
    warding_glyph();
    EXPECT_EQ(grid_terrain[30][31], TERRAIN_FLOOR);
    EXPECT_EQ(grid_terrain[30][32], TERRAIN_OPEN_DOOR);
    // Both refusals give the same message, folded into one line with a count, so this string
    // proves that the item and the open door were each refused.
    EXPECT_EQ(said_since(), "床上のアイテムが呪文を跳ね返した。 <2x>");
}

TEST_F(utility_test, new_stairs_lead_down_from_the_town_and_up_where_the_way_down_ends) {
    struct row {
        int depth;
        bool quest;
        int up, down;  // of 200 tries
    };
    for (row r : {row{0, false, 0, 200}, row{127, false, 200, 0}, row{40, true, 200, 0}, row{5, false, -1, -1}}) {
        SCOPED_TRACE(r.depth);
        player.depth = static_cast<int16_t>(r.depth);
        quest_list[0].level = static_cast<int16_t>(r.quest ? r.depth : 0);
        int up = 0, down = 0;
        for (int i = 0; i < 200; ++i) {
            // The stairs replace the floor and destroy the item lying there, so both have to be
            // put back for every try.
            set_terrain(30, 30, TERRAIN_FLOOR);
            drop(30, 30, item(TV_FOOD));
            stair_creation();
            EXPECT_EQ(grid_object[30][30], 0);
            (grid_terrain[30][30] == TERRAIN_UP_STAIR ? up : down)++;
        }
        if (r.up >= 0) {
            EXPECT_EQ(up, r.up);
            EXPECT_EQ(down, r.down);
        } else {
            // At even odds the count has a standard deviation of about 7 in 200 tries, so a margin
            // of 30 hardly ever fails by chance.
            EXPECT_NEAR(up, 100, 30);
        }
    }
    set_terrain(30, 30, TERRAIN_FLOOR);
    object_type relic = item(TV_LITE);
    relic.name1 = 1;
    drop(30, 30, relic);
    stair_creation();  // an artifact keeps its grid
    EXPECT_EQ(grid_terrain[30][30], TERRAIN_FLOOR);
    EXPECT_NE(grid_object[30][30], 0);
    // One message for the whole test: the 800 stairs made above were silent.
    EXPECT_EQ(said_since(), "床上のアイテムが呪文を跳ね返した。");
}

TEST_F(utility_test, recall_starts_stops_and_may_set_the_return_depth) {
    // A counter already running is cancelled to 0, otherwise one is started; ironman refuses
    // unless total_winner is set. The return depth is asked about when the current depth is
    // smaller than max_depth, except in the town: at 6 of 20, "y" lowers max_depth to 6 and "n"
    // leaves it at 20.
    struct row {
        bool ironman;
        int winner, running, depth, max_depth;
        const char *keys;
        int max_after;
        bool started;
        const char *message;
    };
    for (row r : {row{true, 0, 0, 10, 10, "", 10, false, "何もおきなかった。"},
                  row{true, 1, 0, 10, 10, "", 10, true, "回りの大気が張りつめてきた..."},
                  row{false, 0, 12, 10, 10, "", 10, false, "張りつめた大気が流れ去った..."},
                  row{false, 0, 0, 10, 10, "", 10, true, "回りの大気が張りつめてきた..."},  // nothing asked
                  row{false, 0, 0, 0, 20, "", 20, true, "回りの大気が張りつめてきた..."},   // in the town
                  row{false, 0, 0, 6, 20, "y", 6, true, "回りの大気が張りつめてきた..."},
                  row{false, 0, 0, 6, 20, "n", 20, true, "回りの大気が張りつめてきた..."}}) {
        SCOPED_TRACE(r.message + std::string(" ") + r.keys);
        set_option(OPT_adult_ironman, r.ironman);
        player.total_winner = static_cast<uint16_t>(r.winner);
        player.word_recall = static_cast<int16_t>(r.running);
        player.depth = static_cast<int16_t>(r.depth);
        player.max_depth = static_cast<int16_t>(r.max_depth);
        keys(r.keys);
        set_recall();
        // A "y" or "n" left over would mean that the question was never asked.
        EXPECT_TRUE(recording_keys.empty());
        EXPECT_EQ(player.max_depth, r.max_after);
        EXPECT_EQ(said_since(), r.message);
        if (r.started) {
            EXPECT_GE(player.word_recall, 15);
            EXPECT_LE(player.word_recall, 34);
        } else {
            EXPECT_EQ(player.word_recall, 0);
        }
    }
}

TEST_F(utility_test, light_and_dark_cover_the_room_and_are_told_unless_blind) {
    room(5, 60, 15, 80, false);
    place_player(10, 70);
    EXPECT_TRUE(lite_area(0, 2));
    // The two opposite corners lie well outside the radius of 2 around the player, so the spell
    // has to fill the whole room to reach them.
    EXPECT_TRUE(grid_flags[5][60] & GRID_GLOW);
    EXPECT_TRUE(grid_flags[15][80] & GRID_GLOW);
    EXPECT_NE(said_since().find("白い光が辺りを覆った。"), std::string::npos);
    // Blindness silences the message but changes neither the darkening nor the return value.
    player.blind = 10;
    EXPECT_TRUE(unlite_area(0, 2));
    EXPECT_FALSE(grid_flags[5][60] & GRID_GLOW);
    EXPECT_FALSE(grid_flags[15][80] & GRID_GLOW);
    EXPECT_EQ(said_since().find("暗闇が辺りを覆った。"), std::string::npos);
    player.blind = 0;
}

TEST_F(utility_test, aggravation_wakes_the_near_and_hastes_what_the_player_sees) {
    int r = add_race("洞窟熊", 'q', 5);
    struct row {
        // Distance decides about waking and view about haste, each on its own: the sleeper at 45
        // in view is hasted and sleeps on, while the one at 10 out of view wakes at normal speed.
        int cdis;
        bool sleeping, in_view;
        bool woken, hasted;
        const char *message;
    };
    for (row c : {row{10, true, false, true, false, "何かが突如興奮したような騒々しい音が遠くに聞こえた！"},
                  row{45, true, false, false, false, ""},
                  row{45, true, true, false, true, "付近で何かが突如興奮したような感じを受けた！"},
                  row{5, false, true, false, true, "付近で何かが突如興奮したような感じを受けた！"},
                  row{5, false, false, false, false, ""}}) {
        int m = monster_at(40, 40, r, 10);
        mon_list[m].cdis = static_cast<uint8_t>(c.cdis);
        mon_list[m].csleep = c.sleeping ? 50 : 0;
        if (c.in_view) grid_flags[40][40] |= GRID_VIEW;
        // Asleep and in view, this one would be hasted if the call did not skip the index it is
        // given.
        int spared = monster_at(40, 41, r, 10);  // the caster itself
        mon_list[spared].csleep = 50;
        grid_flags[40][41] |= GRID_VIEW;
        aggravate_monsters(spared);
        EXPECT_EQ(mon_list[m].csleep == 0, !c.sleeping || c.woken);
        EXPECT_EQ(mon_list[m].mspeed, c.hasted ? 120 : 110);
        EXPECT_EQ(mon_list[spared].csleep, 50);
        EXPECT_EQ(mon_list[spared].mspeed, 110);
        EXPECT_EQ(said_since(), c.message);
        grid_flags[40][40] &= ~GRID_VIEW;
        grid_flags[40][41] &= ~GRID_VIEW;
        delete_monster_idx(m);
        delete_monster_idx(spared);
    }
}

TEST_F(utility_test, banishment_removes_a_symbol_but_not_its_uniques_and_costs_hit_points) {
    int bear = add_race("洞窟熊", 'q', 5), king = add_race("熊王", 'q', 30, RF1_UNIQUE), dog = add_race("野犬", 'C', 1);
    // The second bear is 90 columns from the player, which shows that distance does not protect a
    // monster from this spell.
    int b1 = monster_at(25, 25, bear, 10), b2 = monster_at(50, 120, bear, 10);
    int k = monster_at(26, 25, king, 100), d = monster_at(27, 25, dog, 10);
    keys("\033");
    EXPECT_FALSE(banishment());
    EXPECT_EQ(mon_list[b1].r_idx, bear);
    keys("q");
    player.window = 0;
    EXPECT_TRUE(banishment());
    EXPECT_EQ(mon_list[b1].r_idx, 0);
    EXPECT_EQ(mon_list[b2].r_idx, 0);
    EXPECT_EQ(mon_list[k].r_idx, king);
    EXPECT_EQ(mon_list[d].r_idx, dog);
    // Two monsters went, at 1 to 4 hit points each, from a start of 5000.
    EXPECT_GE(5000 - player.chp, 2);
    EXPECT_LE(5000 - player.chp, 8);
    EXPECT_TRUE(player.window & PW_MONLIST);

    // The cost may kill; every monster of the symbol still goes.
    for (int i = 0; i < 5; ++i) monster_at(30, 40 + i, bear, 10);
    // Five bears cost at least 5 hit points together, so a player with 1 is sure to die before the
    // spell is paid for.
    player.chp = 1;
    keys("q");
    EXPECT_TRUE(banishment());
    EXPECT_TRUE(player.is_dead);
    EXPECT_STREQ(player.died_from, "追放の呪文を唱えた疲労");
    EXPECT_EQ(count_on_grid(bear), 0);
}

TEST_F(utility_test, mass_banishment_clears_the_nearby_but_uniques) {
    int bear = add_race("洞窟熊", 'q', 5), king = add_race("熊王", 'q', 30, RF1_UNIQUE);
    EXPECT_FALSE(mass_banishment());
    // These stand 10, 20 and 21 grids from the player: 20 is still within reach and 21 is not.
    int near = monster_at(30, 40, bear, 10), edge = monster_at(30, 50, bear, 10), far = monster_at(30, 51, bear, 10);
    int k = monster_at(30, 35, king, 100);
    for (int m : {near, edge, far, k}) update_mon(m, true);
    player.window = 0;
    EXPECT_TRUE(mass_banishment());
    EXPECT_EQ(mon_list[near].r_idx, 0);
    EXPECT_EQ(mon_list[edge].r_idx, 0);
    EXPECT_EQ(mon_list[far].r_idx, bear);
    EXPECT_EQ(mon_list[k].r_idx, king);
    // Each monster removed costs 1 to 3 here, which makes 2 to 6 for the two.
    EXPECT_GE(5000 - player.chp, 2);
    EXPECT_LE(5000 - player.chp, 6);
    EXPECT_TRUE(player.window & PW_MONLIST);
}

TEST_F(utility_test, probing_tells_the_hit_points_of_every_monster_in_view_and_teaches_its_lore) {
    int bear = add_race("洞窟熊", 'q', 5, 0, RF2_BASH_DOOR, RF3_ANIMAL);
    int dog = add_race("野犬", 'C', 1, 0, 0, RF3_ANIMAL);
    EXPECT_FALSE(probing());
    // A monster is probed when it is visible and also on a grid in view. The second one is placed
    // as not visible, and the third stands on a grid without the view flag, so the bear alone is
    // reported.
    int seen = monster_at(30, 34, bear, 17);
    int hidden = monster_at(30, 36, dog, 5, false);
    int unseen = monster_at(30, 38, dog, 5);
    grid_flags[30][34] |= GRID_VIEW;
    grid_flags[30][36] |= GRID_VIEW;
    (void)hidden, (void)unseen;
    EXPECT_TRUE(probing());
    EXPECT_EQ(said_since(), "調査中... / 洞窟熊は HP が 17 ある。 / これで全部です。");
    EXPECT_EQ(lore_table[bear].flags2, RF2_BASH_DOOR);
    EXPECT_EQ(lore_table[bear].flags3, RF3_ANIMAL);
    EXPECT_EQ(lore_table[dog].flags3, 0u);
    (void)seen;
}

TEST_F(utility_test, the_ring_of_power_drains_the_wearer_or_blasts_the_monsters) {
    int r = add_race("石巨人", 'P', 30);
    bool drained = false, dispelled = false, balled = false, bolted = false;
    // Which effect comes is random, so seeds are tried until all four have been seen, up to 199 at
    // most.
    for (int seed = 1; seed < 200 && !(drained && dispelled && balled && bolted); ++seed) {
        wipe_mon_list();
        int m = monster_at(30, 34, r, 20000);
        grid_flags[30][34] |= GRID_VIEW;
        // A draining seed lowers these, so they are refilled before each try.
        for (int s = 0; s < 6; ++s) player.stat_max[s] = player.stat_cur[s] = 18;
        player.exp = player.max_exp = 1000;
        // Seeding comes after the setup, so random draws made there cannot change the effect that
        // a seed gives.
        Rand_start_normal(static_cast<uint32_t>(seed));
        ring_of_power(6);
        std::string said = said_since();
        int lost = 20000 - mon_list[m].hp;
        if (said.find("あなたは悪しきオーラに包み込まれた。") == 0) {
            drained = true;
            EXPECT_EQ(player.exp, 750);
            EXPECT_EQ(player.max_exp, 750);
            for (int s = 0; s < 6; ++s) EXPECT_LT(player.stat_max[s], 18);
            EXPECT_EQ(lost, 0);
        } else if (said.find("あなたは強力なオーラに包み込まれた。") == 0) {
            dispelled = true;
            EXPECT_GT(lost, 0);
        } else if (lost > 250) {
            // The ball and the bolt are told apart by damage, 300 against 250. A try without
            // damage or a known message ends in the last branch and fails there.
            balled = true;
            EXPECT_EQ(lost, 300);
        } else {
            bolted = true;
            EXPECT_EQ(lost, 250);
        }
    }
    EXPECT_TRUE(drained && dispelled && balled && bolted);
}

// Points the race and class pointers at zeroed records, so that neither adds lines of its own. The
// old pointers have to be put back in TearDown, since the records are members and go away with the
// fixture.
struct self_knowledge_test : utility_test {
    player_race race{};
    player_class cls{};
    player_race *old_race = nullptr;
    player_class *old_class = nullptr;
    void SetUp() override {
        utility_test::SetUp();
        old_race = rp_ptr, old_class = cp_ptr;
        rp_ptr = &race, cp_ptr = &cls;
    }
    void TearDown() override {
        rp_ptr = old_race, cp_ptr = old_class;
        utility_test::TearDown();
    }
    static std::vector<std::string> lines() {
        // self_knowledge_lines() fills the front of the array and returns the count; entries past
        // it hold no value and must not be read.
        const char *l[SELF_KNOWLEDGE_MAX];
        int n = self_knowledge_lines(l);
        return std::vector<std::string>(l, l + n);
    }
};

TEST_F(self_knowledge_test, a_worn_set_gives_exactly_its_lines_in_order) {
    constexpr int HOLY_FIRE = 20, SPRINGY = 21;
    ego_table[HOLY_FIRE].flags1 = TR1_BRAND_FIRE | TR1_SLAY_EVIL;
    ego_table[HOLY_FIRE].flags3 = TR3_BLESSED;
    ego_table[SPRINGY].flags1 = TR1_SPEED;
    ego_table[SPRINGY].flags3 = TR3_FEATHER;
    kind_table[kind_of(TV_SOFT_ARMOR)].flags2 = TR2_RES_FIRE | TR2_RES_POIS;
    kind_table[kind_of(TV_RING)].flags2 = TR2_IM_COLD | TR2_SUST_CON;
    kind_table[kind_of(TV_RING)].flags3 = TR3_SEE_INVIS;
    kind_table[kind_of(TV_AMULET)].flags2 = TR2_RES_BLIND;
    kind_table[kind_of(TV_AMULET)].flags3 = TR3_TELEPATHY;
    object_type sword = item(TV_SWORD);
    sword.name2 = HOLY_FIRE;
    object_type boots = item(TV_BOOTS);
    boots.name2 = SPRINGY;
    boots.pval = 2;
    // The fixture starts the player with telepathy, which would add a line here; the conditions
    // test below expects just that line.
    player.telepathy = false;
    EXPECT_EQ(lines(), std::vector<std::string>{});  // nothing worn, nothing on

    wear(SLOT_WEAPON, sword);
    wear(SLOT_FEET, boots);
    wear(SLOT_BODY, item(TV_SOFT_ARMOR));
    wear(SLOT_LEFT_RING, item(TV_RING));
    wear(SLOT_NECK, item(TV_AMULET));
    // The flags of worn items reach the player's fields through this call, so without it the lines
    // would miss them.
    compute_bonuses();
    std::vector<std::string> expected = {
        "あなたは柔らかに着地する。",
        "あなたはテレパシーを持っている。",
        "あなたは透明なモンスターを見ることができる。",
        "あなたは火への耐性を持っている。",
        "あなたは冷気に対する完全なる免疫を持っている。",
        "あなたは毒への耐性を持っている。",
        "あなたの目は盲目への耐性を持っている。",
        "あなたの耐久力は維持されている。",
        "あなたのスピードは装備によって影響を受けている。",
        "あなたの武器は敵を燃やす。",
        "あなたの武器は邪悪なる存在に対して強い力を発揮する。",
        "あなたの武器は神の祝福を受けている。",
    };
    EXPECT_EQ(lines(), expected);

    // A timed resistance on top doubles the line; without a wielded weapon the weapon lines go, even
    // when a brand comes from elsewhere.
    player.oppose_fire = 10;
    expected[3] = "あなた火への強力な耐性を持っている。";
    // The sword moves to the bow slot, so its brand is still worn while the weapon slot is empty.
    pack_items[SLOT_BOW] = pack_items[SLOT_WEAPON];
    pack_items[SLOT_WEAPON] = object_type{};
    compute_bonuses();
    // The last three of the twelve lines are the weapon's, which leaves nine.
    expected.resize(expected.size() - 3);
    EXPECT_EQ(lines(), expected);
}

TEST_F(self_knowledge_test, conditions_come_first_and_a_long_list_is_shown_a_page_at_a_time) {
    player.blind = player.poisoned = 1;
    player.aggravate = true;
    player.hero = 1;
    player.word_recall = 5;
    player.see_infra = 3;
    std::vector<std::string> l = lines();
    EXPECT_EQ(l, (std::vector<std::string>{"あなたは目が見えない。", "あなたは毒に冒されている。",
                                           "あなたはモンスターを怒らせている。", "あなたはヒーロー気分だ。",
                                           "あなたはすぐに帰還するだろう。", "あなたの瞳は赤外線に敏感である。",
                                           "あなたはテレパシーを持っている。"}));

    // Twenty more fields on top of the seven lines above, enough to need a second page.
    player.confused = player.afraid = player.cut = player.stun = player.image = 1;
    player.resist_fear = player.resist_lite = player.resist_dark = player.resist_confu = true;
    player.resist_sound = player.resist_shard = player.resist_nexus = player.resist_nethr = true;
    player.resist_chaos = player.resist_disen = player.sustain_str = player.sustain_int = true;
    player.immune_acid = player.immune_elec = player.resist_pois = true;
    ASSERT_GT(lines().size(), 20u);
    keys("  ");  // one for "-- 続く --", one to leave
    recording_take();
    self_knowledge();
    EXPECT_TRUE(recording_keys.empty());
    std::string calls;
    for (const std::string &c : recording_take()) calls += c + "\n";
    EXPECT_NE(calls.find("-- 続く --"), std::string::npos);
    EXPECT_NE(calls.find("[何かキーを押すとゲームに戻ります]"), std::string::npos);
}

}  // namespace
