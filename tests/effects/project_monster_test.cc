// Monsters under a projection: each element's damage against resistances and immunities, what the lore
// learns, the stuns, confusion, fear, sleep, teleports and polymorphs, and who may kill whom.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/cave.h"
#include "effects/effects_fixture.h"
#include "effects/project.h"
#include "effects/project_effects.h"
#include "monster/lore.h"
#include "monster/race_flags.h"
#include "term/message.h"

namespace {

constexpr int Y = 20, X = 40;
// Far more hit points than any single projection here takes away, so a monster survives its row
// and the loss can be read from hp.
constexpr int HP = 20000;

// One race is reused by all tests: monster() rewrites its flags and level, then places a new
// specimen at Y, X. m() and lore() look up through m_idx and r_idx on every call, so they show the
// state after the latest projection.
struct project_monster_test : effects_test {
    // Zero means that the race has not been added yet.
    int r_idx = 0;
    int m_idx = 0;

    // A fresh monster of the test race, given these flags and level, with nothing known of it yet.
    void monster(uint32_t f1, uint32_t f3, uint32_t f4, int level = 1, int hp = HP) {
        for (int i = 1; i < mon_max; ++i) {
            // Free slots have r_idx 0, which would match a race not yet created; the second
            // condition keeps them from being treated as its monsters.
            if (mon_list[i].r_idx != r_idx || !r_idx) continue;
            // The grid is found through the monster's own position, because a teleport may have
            // taken it away from Y, X. The loop also sweeps up clones.
            grid_monster[mon_list[i].fy][mon_list[i].fx] = 0;
            mon_list[i] = monster_type{};
        }
        if (!r_idx) r_idx = add_race("試験獣", 'Z', 1);
        monster_race &race = mr_info[r_idx];
        race.flags1 = f1, race.flags3 = f3, race.flags4 = f4;
        race.level = static_cast<uint8_t>(level);
        race.d_char = 'Z';
        // The old specimens were erased by hand and not through the usual deletion, so the race's
        // count has to be reset by hand too.
        race.cur_num = 0;
        // Lore is blank for every specimen, which lets the tests compare the learned flags
        // exactly.
        lore_list[r_idx] = monster_lore{};
        m_idx = monster_at(Y, X, r_idx, hp);
        message_state_reset();
    }
    const monster_type &m() const { return mon_list[m_idx]; }
    const monster_lore &lore() const { return lore_list[r_idx]; }
};

TEST_F(project_monster_test, each_element_against_the_races_defences) {
    struct row {
        int typ;
        uint32_t f1, f3, f4;
        // The ranges come from random divisors. The bounds 22 and 38 are 3 * 90 divided by 12 and
        // by 7, rounded down; 15 and 25 are 2 * 90 divided by the same. Fixed results are 90
        // doubled, halved or divided by nine.
        int lo, hi;        // hit points lost to 90 points at the centre
        const char *note;  // part of what is said, "" for nothing particular
        // The flags the lore must hold afterwards, and no others. Resistance that follows from a
        // breath teaches nothing, so learned4 is 0 in every row.
        uint32_t learned3, learned4;
    } rows[] = {
        {GF_ARROW, 0, 0, 0, 90, 90, "", 0, 0},
        {GF_MANA, 0, RF3_IM_FIRE, 0, 90, 90, "", 0, 0},
        {GF_HOLY_ORB, 0, 0, 0, 90, 90, "", 0, 0},
        {GF_HOLY_ORB, 0, RF3_EVIL, 0, 180, 180, "試験獣はひどい痛手を受けた。", RF3_EVIL, 0},
        {GF_LITE_WEAK, 0, 0, 0, 0, 0, "", 0, 0},
        {GF_LITE_WEAK, 0, RF3_HURT_LITE, 0, 90, 90, "試験獣は光に身をすくめた！", RF3_HURT_LITE, 0},
        {GF_LITE, 0, RF3_HURT_LITE, 0, 180, 180, "試験獣は光に身をすくめた！", RF3_HURT_LITE, 0},
        {GF_LITE, 0, RF3_HURT_LITE, RF4_BR_LITE, 15, 25, "しかし試験獣には耐性がある。", 0, 0},
        {GF_DARK, 0, 0, RF4_BR_DARK, 15, 25, "しかし試験獣には耐性がある。", 0, 0},
        {GF_WATER, 0, RF3_IM_WATER, 0, 0, 0, "しかし試験獣は免疫を持っている。", RF3_IM_WATER, 0},
        {GF_PLASMA, 0, RF3_RES_PLAS, 0, 22, 38, "しかし試験獣には耐性がある。", RF3_RES_PLAS, 0},
        {GF_ICE, 0, RF3_IM_COLD, 0, 10, 10, "試験獣はもうろうとした。", RF3_IM_COLD, 0},
        {GF_INERTIA, 0, 0, RF4_BR_INER, 22, 38, "しかし試験獣には耐性がある。", 0, 0},
        {GF_FORCE, 0, 0, RF4_BR_WALL, 22, 38, "しかし試験獣には耐性がある。", 0, 0},
        {GF_TIME, 0, 0, RF4_BR_TIME, 22, 38, "しかし試験獣には耐性がある。", 0, 0},
        {GF_ACID, 0, RF3_IM_ACID, 0, 10, 10, "しかし試験獣にはかなり耐性がある！", RF3_IM_ACID, 0},
        {GF_ELEC, 0, RF3_IM_ELEC, 0, 10, 10, "にはかなり耐性がある！", RF3_IM_ELEC, 0},
        {GF_FIRE, 0, RF3_IM_FIRE, 0, 10, 10, "にはかなり耐性がある！", RF3_IM_FIRE, 0},
        {GF_FIRE, 0, RF3_IM_COLD, 0, 90, 90, "", 0, 0},
        {GF_COLD, 0, RF3_IM_COLD, 0, 10, 10, "にはかなり耐性がある！", RF3_IM_COLD, 0},
        {GF_POIS, 0, RF3_IM_POIS, 0, 10, 10, "にはかなり耐性がある！", RF3_IM_POIS, 0},
        {GF_CONFUSION, 0, 0, 0, 90, 90, "試験獣は混乱したようだ。", 0, 0},
        {GF_CONFUSION, 0, 0, RF4_BR_CONF, 15, 25, "しかし試験獣には耐性がある。", 0, 0},
        {GF_CONFUSION, 0, RF3_NO_CONF, 0, 45, 45, "試験獣はいくらか耐性を示した。", 0, 0},
        {GF_SOUND, 0, 0, 0, 90, 90, "試験獣はもうろうとした。", 0, 0},
        {GF_SOUND, 0, 0, RF4_BR_SOUN, 15, 25, "しかし試験獣には耐性がある。", 0, 0},
        {GF_SHARD, 0, 0, RF4_BR_SHAR, 22, 38, "には耐性がある。", 0, 0},
        {GF_NEXUS, 0, RF3_RES_NEXUS, 0, 22, 38, "には耐性がある。", RF3_RES_NEXUS, 0},
        {GF_NETHER, 0, RF3_UNDEAD | RF3_EVIL, 0, 0, 0, "しかし試験獣は免疫を持っている。", RF3_UNDEAD, 0},
        {GF_NETHER, 0, RF3_EVIL, RF4_BR_NETH, 22, 38, "には耐性がある。", 0, 0},
        {GF_NETHER, 0, RF3_EVIL, 0, 45, 45, "試験獣はいくらか耐性を示した。", RF3_EVIL, 0},
        {GF_CHAOS, 0, 0, RF4_BR_CHAO, 22, 38, "しかし試験獣には耐性がある。", 0, 0},
        {GF_DISENCHANT, 0, RF3_RES_DISE, 0, 22, 38, "には耐性がある。", RF3_RES_DISE, 0},
        {GF_KILL_WALL, 0, 0, 0, 0, 0, "", 0, 0},
        {GF_KILL_WALL, 0, RF3_HURT_ROCK, 0, 90, 90, "試験獣の皮膚がただれた！", RF3_HURT_ROCK, 0},
        {GF_DISP_EVIL, 0, RF3_EVIL, 0, 90, 90, "試験獣は身震いした。", RF3_EVIL, 0},
        {GF_DISP_ALL, 0, 0, 0, 90, 90, "試験獣は身震いした。", 0, 0},
        {GF_OLD_DRAIN, 0, 0, 0, 90, 90, "", 0, 0},
        {GF_OLD_DRAIN, 0, RF3_UNDEAD | RF3_EVIL, 0, 0, 0, "しかし試験獣には効果がなかった！", RF3_UNDEAD, 0},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << "element " << r.typ << ", flags " << r.f3 << "/" << r.f4);
        monster(r.f1, r.f3, r.f4);
        project_monster_effect(-1, 0, Y, X, 90, r.typ);
        int lost = HP - m().hp;
        EXPECT_GE(lost, r.lo);
        EXPECT_LE(lost, r.hi);
        // An empty note is found in any text, so for those rows the damage and the lore are the
        // real checks.
        EXPECT_NE(said().find(r.note), std::string::npos) << said();
        // Equality matters here: an undead and evil monster immune to nether reveals that it is
        // undead, but not that it is evil.
        EXPECT_EQ(lore().flags3, r.learned3);
        EXPECT_EQ(lore().flags4, r.learned4);
    }
}

TEST_F(project_monster_test, elements_meant_for_some_races_pass_the_others_by) {
    for (int typ : {GF_AWAY_UNDEAD, GF_AWAY_EVIL, GF_TURN_UNDEAD, GF_TURN_EVIL, GF_DISP_UNDEAD, GF_DISP_EVIL,
                    GF_DARK_WEAK, GF_KILL_DOOR, GF_MAKE_TRAP, GF_XXX1}) {
        monster(0, 0, 0);
        // Put to sleep so that even a harmless touch would show, as being hit by a projection
        // wakes a monster.
        mon_list[m_idx].csleep = 40;
        // This counts the monsters a projection reached; for an element that passes the race by it
        // must stay at 0.
        proj_monster_count = 0;
        EXPECT_FALSE(project_monster_effect(-1, 0, Y, X, 90, typ)) << typ;
        EXPECT_EQ(m().hp, HP);
        EXPECT_EQ(m().csleep, 40) << typ;  // not even woken
        EXPECT_EQ(proj_monster_count, 0);
    }
    // A ray of light the race does not mind still wakes it, but the player learns nothing.
    monster(0, 0, 0);
    mon_list[m_idx].csleep = 40;
    EXPECT_FALSE(project_monster_effect(-1, 0, Y, X, 90, GF_LITE_WEAK));
    EXPECT_EQ(m().csleep, 0);
    EXPECT_EQ(proj_monster_count, 1);
}

TEST_F(project_monster_test, a_ball_weakens_with_distance_and_never_hurts_its_caster) {
    monster(0, 0, 0);
    EXPECT_TRUE(project_monster_effect(-1, 2, Y, X, 90, GF_MISSILE));
    // At distance 2 the damage is divided by three, rounding up: 92 / 3 = 30.
    EXPECT_EQ(HP - m().hp, (90 + 2) / 3);
    // The projection now names the monster itself as its source, so the total lost stays at 30.
    EXPECT_FALSE(project_monster_effect(m_idx, 0, Y, X, 90, GF_MISSILE));
    EXPECT_EQ(HP - m().hp, (90 + 2) / 3);
    set_terrain(Y, X, TERRAIN_GRANITE);  // a monster inside rock is out of reach
    EXPECT_FALSE(project_monster_effect(-1, 0, Y, X, 90, GF_MISSILE));
}

TEST_F(project_monster_test, stun_and_confusion_grow_on_what_is_left_up_to_200) {
    monster(0, 0, 0);
    project_monster_effect(-1, 0, Y, X, 10, GF_SOUND);
    int first = m().stunned;
    // The first stun is 10 plus 1 to 15.
    EXPECT_GE(first, 11);
    EXPECT_LE(first, 25);
    message_state_reset();
    project_monster_effect(-1, 0, Y, X, 10, GF_SOUND);
    EXPECT_GT(m().stunned, first);
    // A monster that is already stunned takes only half of a new stun, at most 25 / 2 = 12.
    EXPECT_LE(m().stunned, first + 25 / 2);
    EXPECT_NE(said().find("試験獣はひどくもうろうとした。"), std::string::npos) << said();
    // Even the smallest addition, 11 / 2 = 5, reaches 200 from here, so the cap is met whatever
    // the roll.
    mon_list[m_idx].stunned = 195;
    project_monster_effect(-1, 0, Y, X, 10, GF_SOUND);
    EXPECT_EQ(m().stunned, 200);

    project_monster_effect(-1, 0, Y, X, 10, GF_CONFUSION);
    EXPECT_GE(m().confused, 11);
    message_state_reset();
    project_monster_effect(-1, 0, Y, X, 10, GF_CONFUSION);
    EXPECT_NE(said().find("試験獣はさらに混乱したようだ。"), std::string::npos);

    // Races that breathe sound or force, or resist confusion, are neither stunned nor confused.
    monster(0, 0, RF4_BR_SOUN);
    // Ice normally stuns, as sound does, so it shows that the protection belongs to the race and
    // not to the element.
    project_monster_effect(-1, 0, Y, X, 10, GF_ICE);
    EXPECT_EQ(m().stunned, 0);
    monster(0, RF3_NO_CONF, RF4_BR_CHAO);
    project_monster_effect(-1, 0, Y, X, 10, GF_CHAOS);
    EXPECT_EQ(m().confused, 0);
}

TEST_F(project_monster_test, charms_take_unless_the_race_is_too_strong_or_immune) {
    struct row {
        int typ;
        uint32_t f1, f3;
        // A charm fails when the level exceeds R(power - 10, at least 1) + 11. Power 10 leaves
        // R(1) = 0, so level 11 is charmed and 12 is not. Power 25 reaches at most 14 + 11 = 25,
        // so level 30 is out of reach.
        int level, power;
        bool takes;
        const char *note;
    } rows[] = {
        {GF_OLD_SLOW, 0, 0, 1, 10, true, "試験獣の動きが遅くなった。"},
        {GF_OLD_SLOW, RF1_UNIQUE, 0, 1, 10, false, "しかし試験獣には効果がなかった！"},
        {GF_OLD_SLOW, 0, 0, 12, 10, false, "しかし試験獣には効果がなかった！"},  // R(1) + 11 < 12
        {GF_OLD_SLOW, 0, 0, 11, 10, true, "の動きが遅くなった。"},
        {GF_OLD_CONF, 0, 0, 1, 10, true, "試験獣は混乱したようだ。"},
        {GF_OLD_CONF, 0, RF3_NO_CONF, 1, 10, false, "には効果がなかった！"},
        {GF_OLD_SLEEP, 0, 0, 1, 10, true, "試験獣は眠り込んでしまった！"},
        {GF_OLD_SLEEP, 0, RF3_NO_SLEEP, 1, 10, false, "には効果がなかった！"},
        {GF_OLD_SLEEP, RF1_UNIQUE, 0, 1, 10, false, "には効果がなかった！"},
        {GF_TURN_ALL, 0, 0, 1, 10, true, "試験獣は恐怖して逃げ出した！"},
        {GF_TURN_ALL, 0, RF3_NO_FEAR, 1, 10, false, "には効果がなかった！"},
        {GF_TURN_ALL, RF1_UNIQUE, 0, 1, 10, false, "には効果がなかった！"},
        {GF_TURN_UNDEAD, RF1_UNIQUE, RF3_UNDEAD, 1, 10, true, "恐怖して逃げ出した！"},  // uniques too
        {GF_TURN_EVIL, 0, RF3_EVIL, 30, 25, false, "には効果がなかった！"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << "element " << r.typ << " level " << r.level);
        monster(r.f1, r.f3, 0, r.level);
        EXPECT_EQ(project_monster_effect(-1, 0, Y, X, r.power, r.typ), r.takes);
        EXPECT_EQ(m().hp, HP);  // charms do no harm
        EXPECT_NE(said().find(r.note), std::string::npos) << said();
        // Each charm leaves its own trace: speed below the normal 110, confusion, a sleep of
        // exactly 500, or fear. Checking all four also shows that a resisted charm had no other
        // effect.
        bool took = m().mspeed < 110 || m().confused || m().csleep == 500 || m().monfear;
        EXPECT_EQ(took, r.takes);
        if (r.f3 & (RF3_NO_CONF | RF3_NO_SLEEP)) { EXPECT_EQ(lore().flags3 & r.f3, r.f3); }
    }
    monster(0, 0, 0);
    project_monster_effect(-1, 0, Y, X, 30, GF_TURN_ALL);
    EXPECT_GE(m().monfear, 3 + 1);
    // The duration is three rolls of 1 to 15 plus one, from 4 to 46; the number of rolls is a
    // tenth of the power.
    EXPECT_LE(m().monfear, 3 * 15 + 1);
}

TEST_F(project_monster_test, healing_hastening_and_cloning) {
    monster(0, 0, 0);
    mon_list[m_idx].hp = HP - 50;
    mon_list[m_idx].csleep = 30;
    project_monster_effect(-1, 0, Y, X, 20, GF_OLD_HEAL);
    // The heal of 20 covers part of the 50 missing; the next one, of 200, must stop at the
    // maximum.
    EXPECT_EQ(m().hp, HP - 30);
    EXPECT_EQ(m().csleep, 0);
    EXPECT_NE(said().find("試験獣は体力を回復したようだ。"), std::string::npos);
    project_monster_effect(-1, 0, Y, X, 200, GF_OLD_HEAL);
    EXPECT_EQ(m().hp, HP);

    // Each call adds 10, so four of them take the speed from 110 to 150 and the fifth must change
    // nothing.
    for (int i = 0; i < 5; ++i) project_monster_effect(-1, 0, Y, X, 10, GF_OLD_SPEED);
    EXPECT_EQ(m().mspeed, 150);  // no faster than +40
    EXPECT_NE(said().find("試験獣の動きが速くなった。"), std::string::npos);

    mon_list[m_idx].hp = 7;
    mon_list[m_idx].mspeed = 110;
    message_state_reset();
    // Cloning also heals the original fully and speeds it up once, hence the low hp and the reset
    // speed just before.
    project_monster_effect(-1, 0, Y, X, 0, GF_OLD_CLONE);
    EXPECT_EQ(m().hp, HP);
    EXPECT_EQ(m().mspeed, 120);
    EXPECT_EQ(count_on_grid(r_idx), 2);
    EXPECT_NE(said().find("試験獣が殖えた！"), std::string::npos);
}

TEST_F(project_monster_test, teleports_move_the_monster_and_gravity_spares_its_breathers) {
    struct row {
        int typ;
        uint32_t f3, f4;
        bool moves;
    } rows[] = {
        {GF_AWAY_ALL, 0, 0, true},         {GF_AWAY_UNDEAD, RF3_UNDEAD, 0, true},
        {GF_AWAY_EVIL, RF3_EVIL, 0, true}, {GF_GRAVITY, 0, 0, true},
        {GF_GRAVITY, 0, RF4_BR_GRAV, false},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.typ);
        monster(0, r.f3, r.f4);
        // The call returns true even for the monster that gravity cannot move, since it is still
        // affected in other ways.
        EXPECT_TRUE(project_monster_effect(-1, 0, Y, X, 40, r.typ));
        bool moved = m().fy != Y || m().fx != X;
        EXPECT_EQ(moved, r.moves);
        EXPECT_EQ(said().find("試験獣が消え去った！") != std::string::npos, r.moves) << said();
        if (r.moves) { EXPECT_EQ(grid_monster[Y][X], 0); }
        // After a teleport the recorded position must follow the monster to its new grid. Both
        // coordinates are packed into one number for a single comparison.
        if (r.moves) { EXPECT_EQ(proj_monster_y * 256 + proj_monster_x, m().fy * 256 + m().fx); }
    }
}

TEST_F(project_monster_test, polymorph_makes_a_race_of_about_the_same_level_but_never_a_unique) {
    int rat = add_race("鼠", 'r', 5);
    int dog = add_race("犬", 'C', 6);
    // The lord has the same level as the rat, so only being unique keeps it out of the choice; the
    // level 60 race is excluded by its level.
    int lord = add_race("王", 'p', 5, RF1_UNIQUE);
    add_race("竜", 'd', 60);
    // Run after the races are added, because the choice of a new race draws on the allocation
    // table built here.
    build_alloc();
    player.depth = 5;
    for (int i = 0; i < 30; ++i) {
        int r = poly_r_idx(rat);
        // Getting the rat itself back is allowed: it means that no other race was found.
        EXPECT_TRUE(r == rat || r == dog) << r;
    }
    EXPECT_EQ(poly_r_idx(lord), lord);

    int m = monster_at(Y, X, rat, HP);
    bool changed = false;
    // A try may leave the rat as it is, so several are made. The loop stops at the first change,
    // since a further one could turn the dog back into a rat.
    for (int i = 0; i < 20 && !changed; ++i) {
        message_state_reset();
        project_monster_effect(-1, 0, Y, X, 10, GF_OLD_POLY);
        // The new monster is looked up through the grid, because the old index need not hold it
        // after the change.
        changed = mon_list[grid_monster[Y][X]].r_idx == dog;
    }
    EXPECT_TRUE(changed);
    EXPECT_NE(said().find("鼠が変身した！"), std::string::npos) << said();
    EXPECT_EQ(mon_list[grid_monster[Y][X]].csleep, 0);
    (void)m;

    int king = monster_at(Y, X + 2, lord, HP);
    for (int i = 0; i < 10; ++i) project_monster_effect(-1, 0, Y, X + 2, 10, GF_OLD_POLY);
    EXPECT_EQ(mon_list[king].r_idx, lord);
    // Chaos also polymorphs its victims, so it must respect uniques as well. Ten hits of 10 are
    // far too few to kill this one.
    for (int i = 0; i < 10; ++i) project_monster_effect(-1, 0, Y, X + 2, 10, GF_CHAOS);
    EXPECT_EQ(mon_list[grid_monster[Y][X + 2]].r_idx, lord);
}

TEST_F(project_monster_test, deaths_by_the_player_and_by_other_monsters) {
    struct row {
        uint32_t f3;
        // The symbol alone can mark a monster as not living, as the v row shows; such monsters are
        // said to be destroyed and not to die.
        char symbol;
        int who;
        bool visible;
        const char *said;
    } rows[] = {
        {0, 'Z', -1, true, "試験獣は死んだ。"},
        {RF3_UNDEAD, 'Z', -1, true, "試験獣が倒された。"},
        {0, 'v', 0, true, "試験獣が倒された。"},
        {0, 'Z', 1, true, "試験獣は死んだ。"},
        {0, 'Z', 1, false, "は死んだ。"},  // told even when unseen, when a monster does the killing
    };
    int caster_race = add_race("術師", 'p', 10);
    int caster = monster_at(Y, X - 5, caster_race, HP);
    // The rows name the caster by the literal index 1, so they would mean nothing if it had landed
    // in another slot.
    ASSERT_EQ(caster, 1);
    for (const row &r : rows) {
        SCOPED_TRACE(r.said);
        // With 20 hit points against 90 damage, every hit kills.
        monster(0, r.f3, 0, 1, 20);
        // Set after monster(), which resets the symbol to Z.
        mr_info[r_idx].d_char = r.symbol;
        mon_list[m_idx].ml = r.visible;
        project_monster_effect(r.who, 0, Y, X, 90, GF_MISSILE);
        EXPECT_EQ(grid_monster[Y][X], 0);
        EXPECT_NE(said().find(r.said), std::string::npos) << said();
    }
    // Only the player's hand kills a unique.
    monster(RF1_UNIQUE, 0, 0, 1, 20);
    project_monster_effect(caster, 0, Y, X, 90, GF_MISSILE);
    EXPECT_EQ(grid_monster[Y][X], m_idx);
    // The excess damage is cut off at 0 hit points, and the unique stays on its grid. The player's
    // blow that follows then finishes it.
    EXPECT_EQ(m().hp, 0);
    project_monster_effect(-1, 0, Y, X, 90, GF_MISSILE);
    EXPECT_EQ(grid_monster[Y][X], 0);
}

}  // namespace
