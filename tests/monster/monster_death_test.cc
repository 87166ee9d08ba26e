// Dying monsters: their hoard, their race's treasure by flag, coin monsters' metals, and the quest
// monster's chosen drop, staircase and the winner state. Real object content, races made here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/cave.h"
#include "dungeon/quest.h"
#include "dungeon/sight.h"
#include "foundation/random.h"
#include "monster/damage.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/race_flags.h"
#include "object/create_fixture.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "player/player.h"
#include "term/message.h"
#include "term/message_types.h"

namespace {

// Kills monsters of made-up races in a small room and checks what each death leaves behind:
// objects on the floor, messages, lore, quest levels, stairs. The fixture points the global race,
// name and limit tables at its own arrays, then puts the old ones back. A test adds a race, lets
// place() wipe the objects and stand one monster in slot 1, calls monster_death or mon_take_hit,
// then reads the floor through floor_objects() or the log through messages_since(). Since place()
// wipes the object list, each death must be checked before the next monster is placed.
constexpr int ROOM_Y = 20, ROOM_X = 40;  // the room's centre, where the monster dies

struct monster_death_test : create_test {
    static constexpr int RACES = 8;
    monster_race race_table[RACES]{};
    char name_heap[512] = {};
    // Names start at offset 1 and races at index 1, because r_idx 0 marks a free monster slot.
    int name_end = 1;
    int race_count = 1;
    info_limits own_limits{};
    info_limits *saved_limits = nullptr;
    monster_race *saved_races = nullptr;
    char *saved_names = nullptr;
    bool saved_generated = false;

    void SetUp() override {
        create_test::SetUp();
        saved_limits = limits;
        // The limits are copied after the base set-up, so just the race count differs from what
        // the objects rely on.
        own_limits = *limits;
        own_limits.max_monster_races = RACES;
        limits = &own_limits;
        saved_races = mr_info;
        saved_names = mr_name;
        mr_info = race_table;
        mr_name = name_heap;
        saved_generated = game_generated;
        game_generated = true;
        message_state_reset();
        // With all quest levels at 0, a test's own entries are the only quests open, and this
        // decides whether a quest kill makes a winner.
        for (quest_entry &q : quest_list) q.level = 0;
        // Solid granite everywhere, then an 11 by 11 floor room: rows 15 to 25, columns 35 to 45.
        // Drops and stairs therefore have a known area to land in.
        for (int y = 0; y < DUNGEON_ROWS; ++y)
            for (int x = 0; x < DUNGEON_COLS; ++x) set_terrain(y, x, TERRAIN_GRANITE);
        for (int y = ROOM_Y - 5; y <= ROOM_Y + 5; ++y)
            for (int x = ROOM_X - 5; x <= ROOM_X + 5; ++x) set_terrain(y, x, TERRAIN_FLOOR);
        // The player waits on a lone floor grid far from the room, so that neither drops nor
        // stairs have to work around them. In grid_monster, -1 stands for the player.
        set_terrain(2, 2, TERRAIN_FLOOR);
        player.py = player.px = 2;
        grid_monster[2][2] = -1;
        player.depth = 10;
        player.lev = 20;
        at_depth(10, 4242);
    }
    void TearDown() override {
        // The globals point into this fixture's arrays, which die with it, so they must be put
        // back before the next test runs.
        game_generated = saved_generated;
        mr_info = saved_races;
        mr_name = saved_names;
        limits = saved_limits;
        for (quest_entry &q : quest_list) q.level = 0;
        message_mark_read();
        create_test::TearDown();
    }

    int add_race(const char *english, char symbol, int level, uint32_t flags1) {
        // A test may set race_count back to 1 to use slot 1 again. The slot isn't cleared: fields
        // not assigned here keep their values from the race before.
        int r = race_count++;
        monster_race &race = race_table[r];
        // Both name fields hold the same offset into name_heap. "Grey sentry" takes bytes 1 to 12
        // with its end mark, so the next name starts at 13. name_end keeps growing when race_count
        // is set back, so all names of one test together must fit the 512 bytes.
        race.name = race.jp_name = static_cast<uint32_t>(name_end);
        std::strcpy(name_heap + name_end, english);
        name_end += static_cast<int>(std::strlen(english)) + 1;
        race.d_char = race.x_char = symbol;
        race.level = static_cast<uint8_t>(level);
        race.flags1 = flags1;
        // A unique may live once, so its death brings max_num to 0; the kill test checks this.
        race.max_num = (flags1 & RF1_UNIQUE) ? 1 : 100;
        race.cur_num = 1;
        return r;
    }
    // A fresh level's lists with one visible monster of the race at the room's centre.
    static int place(int r_idx, int y = ROOM_Y, int x = ROOM_X) {
        // Emptying the object list first means that whatever lies on the floor afterwards came
        // from this death.
        wipe_o_list();
        for (int yy = ROOM_Y - 6; yy <= ROOM_Y + 6; ++yy)
            for (int xx = ROOM_X - 6; xx <= ROOM_X + 6; ++xx) grid_monster[yy][xx] = 0;
        // mon_max is one past the highest slot in use: slot 1 holds the monster and slot 0 stays
        // unused.
        mon_max = 2;
        mon_cnt = 1;
        monster_type &m = mon_list[1];
        // The whole record is reset, so no hoard or fear is left over from the last monster in
        // this slot.
        m = monster_type{};
        m.r_idx = static_cast<int16_t>(r_idx);
        m.fy = static_cast<uint8_t>(y);
        m.fx = static_cast<uint8_t>(x);
        // Seen by default: an unseen kill is reported without the name and teaches less lore.
        // Tests that need an unseen victim clear this after placing.
        m.ml = true;
        m.hp = m.maxhp = 10;
        grid_monster[y][x] = 1;
        return 1;
    }
    static std::vector<const object_type *> floor_objects() {
        std::vector<const object_type *> found;
        for (int i = 1; i < o_max; ++i) {
            const object_type &o = o_list[i];
            // Skips freed slots, objects still in a monster's hoard, and objects whose grid has no
            // pile. The pointers lead into o_list and hold good only until the next place() wipes
            // it.
            if (o.k_idx && !o.held_m_idx && grid_object[o.iy][o.ix]) found.push_back(&o);
        }
        return found;
    }
};

TEST_F(monster_death_test, DropFlagsGiveTheirCountsOfGoldAndItems) {
    struct drop_case {
        uint32_t flags1;
        int least, most;  // objects a single death drops
        bool gold, items;
    };
    // Dice flags add up with the chance flags. In the last case 3d2 gives 3 to 6 and the two
    // chances add up to one each, hence 3 to 8. Without an "only" flag both gold and items must
    // turn up over the run.
    const drop_case cases[] = {
        {0, 0, 0, false, false},
        {RF1_DROP_60, 0, 1, true, true},
        {RF1_DROP_90 | RF1_ONLY_GOLD, 0, 1, true, false},
        {RF1_DROP_1D2 | RF1_ONLY_ITEM, 1, 2, false, true},
        {RF1_DROP_2D2, 2, 4, true, true},
        {RF1_DROP_4D2 | RF1_ONLY_GOLD, 4, 8, true, false},
        {RF1_DROP_60 | RF1_DROP_90 | RF1_DROP_3D2, 3, 8, true, true},
    };
    for (const drop_case &c : cases) {
        SCOPED_TRACE(c.flags1);
        race_count = 1;
        int r = add_race("Grey sentry", 'p', 10, c.flags1);
        int golds = 0, items = 0;
        // Forty deaths make it all but sure that a case allowing both gold and items shows each at
        // least once, even where a death drops one object at most.
        for (int kill = 0; kill < 40; ++kill) {
            monster_death(place(r));
            auto dropped = floor_objects();
            for (const object_type *o : dropped) ++(o->tval == TV_GOLD ? golds : items);
            EXPECT_GE(static_cast<int>(dropped.size()), c.least);
            EXPECT_LE(static_cast<int>(dropped.size()), c.most);
        }
        EXPECT_EQ(golds > 0, c.gold);
        EXPECT_EQ(items > 0, c.items);
        // A death must leave the object level at the player's depth and no metal forced, or the
        // next objects made would still follow this monster.
        EXPECT_EQ(object_alloc_level, player.depth);
        EXPECT_EQ(forced_coin_type, 0);
    }
}

TEST_F(monster_death_test, OnlyGoldWithDropNinetyDropsGoldNineTimesInTen) {
    int r = add_race("Grey sentry", 'p', 10, RF1_ONLY_GOLD | RF1_DROP_90);
    int with_gold = 0;
    for (int kill = 0; kill < 300; ++kill) {
        monster_death(place(r));
        auto dropped = floor_objects();
        for (const object_type *o : dropped) EXPECT_EQ(o->tval, TV_GOLD);
        with_gold += dropped.empty() ? 0 : 1;
    }
    // Nine in ten of 300 is 270, with a standard deviation near 5.2, so these bounds lie almost
    // four deviations away on each side.
    EXPECT_GT(with_gold, 250);
    EXPECT_LT(with_gold, 290);
    // The dead were seen: the lore learnt of their gold.
    EXPECT_GT(lore_list[r].drop_gold, 0);
    EXPECT_EQ(lore_list[r].drop_item, 0);
}

TEST_F(monster_death_test, GoodDropsAreGoodKinds) {
    int r = add_race("Grey sentry", 'p', 30, RF1_ONLY_ITEM | RF1_DROP_4D2 | RF1_DROP_GOOD);
    for (int kill = 0; kill < 10; ++kill) {
        monster_death(place(r));
        for (const object_type *o : floor_objects()) {
            // An artifact passes on its own account, since its base kind need not be a good
            // choice.
            EXPECT_TRUE(artifact_p(o) || kind_is_good_choice(o->k_idx)) << o->tval << "/" << int{o->sval};
            EXPECT_FALSE(cursed_p(o));
        }
    }
}

TEST_F(monster_death_test, CoinMonstersNameTheirMetal) {
    struct coin_case {
        const char *name;
        char symbol;
        int coin_type;
    };
    // A metal counts as a lower-case word inside the name, or capitalised at its start: " copper "
    // in "Creeping copper coins" and "Copper " in "Copper hoard" both give 3. No match gives 0.
    const coin_case cases[] = {
        {"Creeping copper coins", '$', 3},
        {"Creeping silver coins", '$', 6},
        {"Creeping gold coins", '$', 11},
        {"Creeping skysteel coins", '$', 17},
        {"Creeping adamantite coins", '$', 18},
        {"Copper hoard", '$', 3},
        {"Adamantite hoard", '$', 18},
        {"Skysteel and gold hoard", '$', 11},  // the spaced lower-case words are looked for first
        {"Heap of silver", '$', 0},           // the word must be followed by a space
        {"Hoard of stones", '$', 0},
        {"Creeping copper coins", 'p', 0},    // only coin monsters
    };
    for (const coin_case &c : cases) {
        // There are more cases than the table's eight slots, so each one takes slot 1 again.
        race_count = 1;
        EXPECT_EQ(coin_type_of_race(add_race(c.name, c.symbol, 5, 0)), c.coin_type) << c.name;
    }

    race_count = 1;
    // Now through a whole death: 4d2 gives at least four drops, so the list can't be empty, and
    // each pile must be silver, sval 6.
    int r = add_race("Creeping silver coins", '$', 5, RF1_ONLY_GOLD | RF1_DROP_4D2);
    monster_death(place(r));
    auto dropped = floor_objects();
    ASSERT_FALSE(dropped.empty());
    for (const object_type *o : dropped) {
        EXPECT_EQ(o->tval, TV_GOLD);
        EXPECT_EQ(o->sval, 6);
    }
    EXPECT_EQ(forced_coin_type, 0);
}

TEST_F(monster_death_test, CarriedObjectsFallToTheFloor) {
    // No drop flags, so only the carried objects can reach the floor.
    int r = add_race("Grey sentry", 'p', 10, 0);
    int m_idx = place(r);
    object_type o;
    object_prep(&o, lookup_kind(TV_SPIKE, 0));
    o.number = 3;
    ASSERT_NE(monster_carry(m_idx, &o), 0);
    // The same object is prepared anew: monster_carry has put the spikes in the object list, as
    // the count of 3 further down confirms.
    object_prep(&o, lookup_kind(ART_CROWN_TVAL, 1));
    ASSERT_NE(monster_carry(m_idx, &o), 0);

    monster_death(m_idx);
    EXPECT_EQ(mon_list[m_idx].hold_o_idx, 0);
    auto dropped = floor_objects();
    // Spikes and crown are different kinds and can't merge, so two objects must lie there.
    ASSERT_EQ(dropped.size(), 2u);
    int spikes = 0;
    for (const object_type *o2 : dropped) {
        EXPECT_EQ(o2->held_m_idx, 0);
        EXPECT_LE(grid_distance(o2->iy, o2->ix, ROOM_Y, ROOM_X), 2);
        if (o2->tval == TV_SPIKE) spikes += o2->number;
    }
    EXPECT_EQ(spikes, 3);
    EXPECT_EQ(o_cnt, 2);
}

TEST_F(monster_death_test, TheKillMessageSoundAndLoreFitTheVictim) {
    struct kill_case {
        const char *name;
        char symbol;
        uint32_t flags1, flags2, flags3;
        bool visible;
        const char *message;
        int sound;
        int pkills;
    };
    // Undead, demons, stupid monsters and the symbols E, v and g are "destroyed" (倒した), other seen
    // victims "slain" (葬り去った). An unseen one is just "something" (何か), whatever its race.
    const kill_case cases[] = {
        {"灰色の番兵", 'p', 0, 0, 0, true, "灰色の番兵を葬り去った。", MSG_KILL, 1},
        {"灰色の番兵", 'p', 0, 0, 0, false, "何かを殺した。", MSG_KILL, 0},
        {"骨の番兵", 's', 0, 0, RF3_UNDEAD, true, "骨の番兵を倒した。", MSG_KILL, 1},
        {"煤の小鬼", 'u', 0, 0, RF3_DEMON, true, "煤の小鬼を倒した。", MSG_KILL, 1},
        {"泥の塊", 'j', 0, RF2_STUPID, 0, true, "泥の塊を倒した。", MSG_KILL, 1},
        {"風の霊", 'E', 0, 0, 0, true, "風の霊を倒した。", MSG_KILL, 1},
        {"渦", 'v', 0, 0, 0, true, "渦を倒した。", MSG_KILL, 1},
        {"石像", 'g', 0, 0, 0, true, "石像を倒した。", MSG_KILL, 1},
        {"沈鐘の王", 'P', RF1_UNIQUE | RF1_DROP_CHOSEN, 0, 0, true, "沈鐘の王を葬り去った。", MSG_KILL_KING, 1},
        // A unique is counted even unseen.
        {"霧の盗賊", 'p', RF1_UNIQUE, 0, 0, false, "何かを殺した。", MSG_KILL_UNIQUE, 1},
    };
    for (const kill_case &c : cases) {
        SCOPED_TRACE(c.message);
        race_count = 1;
        int r = add_race(c.name, c.symbol, 5, c.flags1);
        // Set on each pass, for add_race takes only flags1 and slot 1 still holds the flags of the
        // case before.
        race_table[r].flags2 = c.flags2;
        race_table[r].flags3 = c.flags3;
        // Slot 1's lore would otherwise carry the kills of earlier cases into this count.
        lore_list[r] = monster_lore{};
        int m = place(r);
        mon_list[m].ml = c.visible;
        bool fear = true;
        int before = messages_count();
        // 11 damage against 10 hit points leaves -1, a kill. The fear flag goes in true and must
        // come back false, since the dead don't flee.
        EXPECT_TRUE(mon_take_hit(m, 11, &fear, ""));
        EXPECT_FALSE(fear);
        // Age 0 is the newest message, so the first of the new ones has the highest age: with two
        // new messages it is 1. With none it would be -1, which the assertion stops.
        int age = messages_count() - before - 1;  // the first message of the kill
        ASSERT_GE(age, 0);
        EXPECT_EQ(std::string(message_text(age)), c.message);
        EXPECT_EQ(message_kind(age), c.sound);
        EXPECT_EQ(lore_list[r].pkills, c.pkills);
        EXPECT_EQ(lore_list[r].tkills, c.pkills);
        // A dead unique may not come back, so its limit falls to 0; other races keep theirs.
        EXPECT_EQ(race_table[r].max_num, (c.flags1 & RF1_UNIQUE) ? 0 : 100);
        EXPECT_EQ(grid_monster[ROOM_Y][ROOM_X], 0);
        EXPECT_EQ(mon_list[m].r_idx, 0);
    }
}

TEST_F(monster_death_test, ABadlyHurtMonsterPanicsSixTimesInTen) {
    int r = add_race("灰色の番兵", 'p', 5, 0);
    int panics = 0;
    for (int trial = 0; trial < 400; ++trial) {
        int m = place(r);
        mon_list[m].maxhp = 100;
        mon_list[m].hp = 6;  // 5 % left after the blow
        bool fear = false;
        EXPECT_FALSE(mon_take_hit(m, 1, &fear, ""));
        // The flag given back and the monster's own fear counter must agree.
        EXPECT_EQ(fear, mon_list[m].monfear > 0);
        if (fear) {
            ++panics;
            EXPECT_GE(mon_list[m].monfear, 31);  // (11 - 5) * 5 + 1d10
            EXPECT_LE(mon_list[m].monfear, 40);
        }
    }
    // A roll of 5 to 10 is six in ten, so about 240 of 400, and the bounds lie some four standard
    // deviations off.
    EXPECT_GT(panics, 200);  // 1d10 of at least 5
    EXPECT_LT(panics, 280);

    // Fear wears off by the blows that land: a blow of at least the fear left ends it.
    int m = place(r);
    // At full health the blow leaves 99 of 100, far too much for a new fright to hide the end of
    // the old one.
    mon_list[m].maxhp = mon_list[m].hp = 100;
    mon_list[m].monfear = 1;
    bool fear = true;
    EXPECT_FALSE(mon_take_hit(m, 1, &fear, ""));
    EXPECT_FALSE(fear);
    EXPECT_EQ(mon_list[m].monfear, 0);
}

std::vector<std::string> messages_since(int before) {
    std::vector<std::string> texts;
    // Counts down from the oldest new message to age 0, so the texts come out in the order they
    // were given.
    for (int age = messages_count() - before - 1; age >= 0; --age) texts.emplace_back(message_text(age));
    return texts;
}

TEST_F(monster_death_test, LastQuestMonsterLeavesItsArtifactsStairsAndAWinner) {
    int r = add_race("Drowned bell-king", 'P', 99, RF1_UNIQUE | RF1_QUESTOR | RF1_DROP_CHOSEN);
    // The quest is closed by the race's level, 99, and not by the player's depth, which is 10
    // here. It is the only open quest, so its end wins the game.
    quest_list[0].level = 99;
    int before = messages_count();
    monster_death(place(r));

    // The artifacts fell first, so the stairs rise on a grid of the room without one.
    int stairs = 0;
    for (int y = ROOM_Y - 5; y <= ROOM_Y + 5; ++y) {
        for (int x = ROOM_X - 5; x <= ROOM_X + 5; ++x) {
            if (grid_terrain[y][x] != TERRAIN_DOWN_STAIR) continue;
            ++stairs;
            EXPECT_EQ(grid_object[y][x], 0);
        }
    }
    EXPECT_EQ(stairs, 1);
    bool maul = false, crown = false;
    for (const object_type *o : floor_objects()) {
        // Identity, tval and sval are checked together, so an artifact laid on the wrong base kind
        // doesn't pass.
        if (o->name1 == ART_MAUL_OF_LIGHTLESS_TIDES && o->tval == TV_HAFTED && o->sval == 50) maul = true;
        if (o->name1 == ART_CROWN_OF_DROWNED_BELLS && o->tval == TV_CROWN && o->sval == 50) crown = true;
    }
    EXPECT_TRUE(maul);
    EXPECT_TRUE(crown);
    EXPECT_EQ(quest_list[0].level, 0);
    EXPECT_TRUE(player.total_winner);
    EXPECT_TRUE(player.redraw & PR_TITLE);
    // New stairs change the terrain, so the view has to be worked out again.
    EXPECT_TRUE(player.update & PU_UPDATE_VIEW);
    const std::vector<std::string> expected = {"魔法の階段が現れた...", "*** おめでとう ***",
                                               "あなたはゲームをコンプリートしました。",
                                               "準備が整ったら引退(自殺コマンド)しても結構です。"};
    // Comparing the whole list also catches extra messages and a wrong order.
    EXPECT_EQ(messages_since(before), expected);
}

TEST_F(monster_death_test, QuestMonsterWithQuestsLeftOnlyOpensTheWayDown) {
    int r = add_race("Drowned herald", 'P', 40, RF1_QUESTOR);
    quest_list[0].level = 40;
    // This second quest stays open, so there must be no winner and no congratulations.
    quest_list[1].level = 60;
    // It dies on a staircase, which may not change: the new stairs go next to it.
    set_terrain(ROOM_Y, ROOM_X, TERRAIN_UP_STAIR);
    int before = messages_count();
    monster_death(place(r));

    EXPECT_EQ(grid_terrain[ROOM_Y][ROOM_X], TERRAIN_UP_STAIR);
    int stairs = 0;
    // Only the eight grids around the old staircase can add to the count, as the centre was just
    // found unchanged.
    for (int y = ROOM_Y - 1; y <= ROOM_Y + 1; ++y)
        for (int x = ROOM_X - 1; x <= ROOM_X + 1; ++x) stairs += grid_terrain[y][x] == TERRAIN_DOWN_STAIR;
    EXPECT_EQ(stairs, 1);
    EXPECT_EQ(quest_list[0].level, 0);
    EXPECT_EQ(quest_list[1].level, 60);
    EXPECT_FALSE(player.total_winner);
    EXPECT_EQ(messages_since(before), std::vector<std::string>{"魔法の階段が現れた..."});
}

TEST_F(monster_death_test, QuestStairsFindAGridBeyondPermanentRockOrNone) {
    int r = add_race("Drowned herald", 'P', 40, RF1_QUESTOR);
    // Walled in by permanent rock eight grids thick: the stairs rise on the nearest grid that may change.
    for (int y = ROOM_Y - 8; y <= ROOM_Y + 8; ++y)
        for (int x = ROOM_X - 8; x <= ROOM_X + 8; ++x) set_terrain(y, x, TERRAIN_PERMANENT);
    // The rock covers rows 12 to 28 and columns 32 to 48, the whole room included, so the nearest
    // grid that may change is granite nine steps away.
    set_terrain(ROOM_Y, ROOM_X, TERRAIN_UP_STAIR);
    quest_list[0].level = 40;
    quest_list[1].level = 60;
    monster_death(place(r));
    int stairs = 0;
    // The whole level is counted, because several grids are equally near and the test doesn't fix
    // which one is taken.
    for (int y = 0; y < DUNGEON_ROWS; ++y)
        for (int x = 0; x < DUNGEON_COLS; ++x) stairs += grid_terrain[y][x] == TERRAIN_DOWN_STAIR;
    EXPECT_EQ(stairs, 1);

    // A level of nothing but permanent rock and the stair it dies on: no stairs, and the death ends.
    for (int y = 0; y < DUNGEON_ROWS; ++y)
        for (int x = 0; x < DUNGEON_COLS; ++x) set_terrain(y, x, TERRAIN_PERMANENT);
    set_terrain(ROOM_Y, ROOM_X, TERRAIN_UP_STAIR);
    // The first death set this level to 0, so the quest must be opened again. Quest 1 is still
    // open, which keeps the winner's messages out of the empty log expected below.
    quest_list[0].level = 40;
    int before = messages_count();
    monster_death(place(r));
    EXPECT_EQ(quest_list[0].level, 0);
    EXPECT_EQ(grid_terrain[ROOM_Y][ROOM_X], TERRAIN_UP_STAIR);
    EXPECT_TRUE(messages_since(before).empty());
}

}  // namespace
