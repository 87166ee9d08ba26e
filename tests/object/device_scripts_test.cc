// The magic devices and the activations with the game's own scripts behind them, on a lit room of the
// real content with a monster in line with the character: every staff, wand and rod used once through
// its command, every power of the artifacts and of the kinds that activate set off once, the recharge
// and charge refusals, the skill roll, and the short activation texts of the information screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "data/names.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "dungeon/cave.h"
#include "dungeon/view.h"
#include "foundation/dirs.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "object/create_fixture.h"
#include "object/item_select.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "object/pack.h"
#include "object/use_commands.h"
#include "player/player.h"
#include "script/script.h"
#include "term/message.h"
#include "term/recording_frontend.h"

namespace {

constexpr int ROOM_TOP = 3, ROOM_BOTTOM = 19, ROOM_LEFT = 3, ROOM_RIGHT = 60;
constexpr int HOME_Y = 11, HOME_X = 20;

struct device_scripts_test : create_test {
    int target = 0;  // the monster east of the character
    player_class skilled{};  // the first class with a device skill that works nearly every time

    void SetUp() override {
        create_test::SetUp();
        std::memset(pack_items, 0, sizeof(pack_items));
        rp_ptr = &pr_info[0];
        skilled = pc_info[0];
        skilled.c_dev = 20000;
        cp_ptr = &skilled;
        at_depth(20, 99);
        init_view_table();
        fresh_room();
        std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_RUN_LIB "/script/jp");
        script_init();
        message_state_reset();
    }
    void TearDown() override {
        script_free();
        std::memset(pack_items, 0, sizeof(pack_items));
        recording_keys.clear();
        message_state_reset();
        create_test::TearDown();
    }

    // The lit room with something for every device to show: the character at home, an evil target
    // four grids east with a trap before it and a closed door and a pillar behind it, an invisible
    // monster, stairs, gold and an object on the floor; the character of the highest level with a
    // device skill that works nearly every time, wounded, poisoned, cut and frightened, with a stat
    // and some experience drained and a cursed ring on a finger.
    void fresh_room() {
        wipe_mon_list();
        wipe_o_list();
        wipe_grid_arrays();
        for (int y = 0; y < DUNGEON_ROWS; ++y) {
            for (int x = 0; x < DUNGEON_COLS; ++x) {
                bool inside = y >= ROOM_TOP && y <= ROOM_BOTTOM && x >= ROOM_LEFT && x <= ROOM_RIGHT;
                set_terrain(y, x, inside ? TERRAIN_FLOOR : TERRAIN_GRANITE);
                if (inside) grid_flags[y][x] |= GRID_ROOM | GRID_GLOW;
            }
        }
        int16_t food = player.food ? player.food : 5000;
        player = player_type{};
        player.lev = player.max_lev = PY_MAX_LEVEL;
        player.exp = player.max_exp = 5000000;
        player.mhp = player.chp = 3000;
        player.hitdie = 100;
        for (int16_t &hp : player.player_hp) hp = static_cast<int16_t>(100 * (&hp - player.player_hp + 1));
        player.skill_dev = 20000;
        player.depth = player.max_depth = 20;
        player.food = food;
        for (int s = 0; s < A_MAX; ++s) player.stat_cur[s] = player.stat_max[s] = 18;
        player.chp = 1000;
        player.poisoned = player.cut = player.afraid = 10;
        player.stat_cur[A_STR] = 12;
        player.exp = player.max_exp - 1000;
        player_place(HOME_Y, HOME_X);
        term_list[0]->map_row_offset = term_list[0]->map_col_offset = 0;  // the detections' area
        set_terrain(HOME_Y, HOME_X + 2, TERRAIN_TRAP_FIRST);
        set_terrain(HOME_Y, HOME_X + 6, TERRAIN_CLOSED_DOOR);
        set_terrain(HOME_Y, HOME_X + 8, TERRAIN_GRANITE);
        set_terrain(ROOM_TOP, ROOM_LEFT, TERRAIN_DOWN_STAIR);
        set_terrain(ROOM_TOP, ROOM_LEFT + 1, TERRAIN_MAGMA_HIDDEN_TREASURE);
        // Gold and a dagger in a pocket behind the south wall, out of sight.
        set_terrain(ROOM_BOTTOM + 2, ROOM_LEFT, TERRAIN_FLOOR);
        set_terrain(ROOM_BOTTOM + 2, ROOM_LEFT + 1, TERRAIN_FLOOR);
        object_type gold{}, dagger{};
        object_prep(&gold, lookup_kind(TV_GOLD, 1));
        gold.pval = 100;
        floor_carry(ROOM_BOTTOM + 2, ROOM_LEFT, &gold);
        object_prep(&dagger, lookup_kind(TV_SWORD, SV_DAGGER));
        floor_carry(ROOM_BOTTOM + 2, ROOM_LEFT + 1, &dagger);
        object_type &ring = pack_items[SLOT_LEFT_RING];
        object_prep(&ring, lookup_kind(TV_RING, SV_RING_PROTECTION));
        object_known(&ring);
        ring.ident |= IDENT_CURSED;
        level_exists = true;
        game_generated = true;  // messages are logged
        target = sturdy_monster(HOME_Y, HOME_X + 4, RF2_INVISIBLE, RF3_EVIL);
        sturdy_monster(ROOM_BOTTOM, ROOM_RIGHT, 0, 0, RF2_INVISIBLE);
        compute_view();
        update_monsters(true);
    }
    // A monster that can take a fireball and stays where it is put: the first race past the
    // shallowest that is not unique, does not breed and can be put to sleep, confused and frightened,
    // without the flags refused and with those wanted.
    static int sturdy_monster(int y, int x, uint32_t refused2, uint32_t wanted3, uint32_t wanted2 = 0) {
        for (int r = 1; r < limits->max_monster_races; ++r) {
            const monster_race &race = mr_info[r];
            if (!race.name || race.level < 5 || (race.flags1 & (RF1_UNIQUE | RF1_NEVER_MOVE)) ||
                (race.flags3 & (RF3_NO_SLEEP | RF3_NO_CONF | RF3_NO_FEAR)) ||
                (race.flags2 & (RF2_MULTIPLY | refused2)) || (race.flags3 & wanted3) != wanted3 ||
                (race.flags2 & wanted2) != wanted2)
                continue;
            if (!place_monster_aux(y, x, r, false, false)) continue;
            int m = grid_monster[y][x];
            mon_list[m].hp = mon_list[m].maxhp = 30000;
            return m;
        }
        ADD_FAILURE() << "no race for the target";
        return 0;
    }
    // A known object of the kind in the first pack slot.
    static object_type &carry(int tval, int sval) {
        object_type &o = pack_items[0];
        object_prep(&o, lookup_kind(tval, sval));
        object_known(&o);
        if (o.tval == TV_STAFF || o.tval == TV_WAND) o.pval = 5;
        player.inven_cnt = 1;
        return o;
    }
    // The object worn in the slot its kind is worn in; its slot.
    static int wear(int k_idx, int artifact = 0) {
        object_type o{};
        object_prep(&o, k_idx);
        o.name1 = static_cast<uint8_t>(artifact);
        object_known(&o);
        int slot = wield_slot(&o);
        pack_items[slot] = o;
        player.equip_cnt = 1;
        return slot;
    }
    static std::string said() {
        std::string out;
        for (int age = messages_count() - 1; age >= 0; --age) {
            if (!out.empty()) out += " / ";
            out += message_text(age);
        }
        return out;
    }
    // An unknown wand in the pack for the powers that identify or recharge something, and bolts
    // for the one that brands them.
    static void stock_pack(int first) {
        object_type &wand = pack_items[first];
        object_prep(&wand, lookup_kind(TV_WAND, SV_WAND_MAGIC_MISSILE));
        wand.pval = 2;
        k_info[wand.k_idx].aware = false;
        object_type &bolts = pack_items[first + 1];
        object_prep(&bolts, lookup_kind(TV_BOLT, SV_BOLT_IRON));
        bolts.number = 10;
        object_known(&bolts);
        player.inven_cnt = static_cast<int16_t>(first + 2);
    }
    // The pack slot holding the kind, or -1.
    static int slot_of(int k_idx) {
        for (int i = 0; i < SLOT_OVERFLOW; ++i)
            if (pack_items[i].k_idx == k_idx) return i;
        return -1;
    }
    // The keys a device needs: the item, then what its prompt asks for: the pack slot of the thing
    // to identify, recharge or brand, else the direction of the target, and for the prompt of a
    // monster symbol one that no monster here has.
    static void keys(char item, const char *then = "6z") { recording_keys = std::string(1, item) + then; }
};

TEST_F(device_scripts_test, every_staff_wand_and_rod_works_once_and_learns_what_it_shows) {
    const int families[] = {TV_STAFF, TV_WAND, TV_ROD};
    int kinds = 0;
    std::string unlearned;  // the kinds whose use showed nothing here
    for (int tval : families) {
        for (int k = 1; k < limits->max_kinds; ++k) {
            if (k_info[k].tval != tval || !k_info[k].name) continue;
            ++kinds;
            SCOPED_TRACE(std::string("kind ") + std::to_string(k) + " sval " + std::to_string(k_info[k].sval));
            std::memset(pack_items, 0, sizeof(pack_items));
            fresh_room();
            object_type &o = carry(tval, k_info[k].sval);
            k_info[k].aware = false;
            int charges = o.pval;
            stock_pack(1);
            message_state_reset();
            bool identifies = (tval == TV_STAFF && k_info[k].sval == SV_STAFF_IDENTIFY) ||
                              (tval == TV_ROD && k_info[k].sval == SV_ROD_IDENTIFY);
            keys('a', !identifies ? "6z" : tval == TV_ROD ? "6b" : "b");  // an unknown rod is aimed
            if (tval == TV_STAFF) do_cmd_use_staff();
            if (tval == TV_WAND) do_cmd_aim_wand();
            if (tval == TV_ROD) do_cmd_zap_rod();
            EXPECT_FALSE(said().empty());
            EXPECT_EQ(player.energy_use, 100) << said();
            int slot = slot_of(k);
            ASSERT_GE(slot, 0) << said();
            const object_type &after = pack_items[slot];
            if (tval == TV_ROD)
                EXPECT_EQ(after.timeout, k_info[k].pval) << said();
            else
                EXPECT_EQ(after.pval, charges - 1) << said();
            EXPECT_TRUE(k_info[k].tried);
            if (!k_info[k].aware && !(tval == TV_WAND && k_info[k].sval == SV_WAND_WHIMSY)) unlearned += " " + std::to_string(tval) + ":" + std::to_string(k_info[k].sval);
        }
    }
    EXPECT_EQ(kinds, 30 + 29 + 26);
    EXPECT_EQ(unlearned, "");
}

// The ACT_ numbers the artifacts of the content use, and the kinds that activate by themselves.
TEST_F(device_scripts_test, every_power_of_an_artifact_or_kind_sets_off_and_starts_recharging) {
    struct case_t {
        int k_idx, artifact;
    };
    std::vector<case_t> cases;
    for (int a = 1; a < limits->max_artifacts; ++a) {
        const artifact_type &art = a_info[a];
        if (!art.name || !(art.flags3 & TR3_ACTIVATE)) continue;
        cases.push_back({lookup_kind(art.tval, art.sval), a});
    }
    for (int k = 1; k < limits->max_kinds; ++k)
        if (k_info[k].name && (k_info[k].flags3 & TR3_ACTIVATE)) cases.push_back({k, 0});
    ASSERT_GT(cases.size(), 15u);
    for (const case_t &c : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(c.k_idx) + " artifact " + std::to_string(c.artifact));
        std::memset(pack_items, 0, sizeof(pack_items));
        fresh_room();
        int slot = wear(c.k_idx, c.artifact);
        stock_pack(0);
        message_state_reset();
        int act = c.artifact ? a_info[c.artifact].activation : -1;
        bool picks_wand = act == name_index(activation_names, "IDENTIFY") ||
                          act == name_index(activation_names, "RECHARGE1");
        bool picks_bolts = act == name_index(activation_names, "FIREBRAND");
        keys(index_to_label(slot), picks_wand ? "a" : picks_bolts ? "b" : "6z");
        do_cmd_activate();
        EXPECT_EQ(player.energy_use, 100);
        EXPECT_FALSE(said().empty());
        const object_type &after = pack_items[slot];
        int time = c.artifact ? a_info[c.artifact].time : 0;
        EXPECT_GE(after.timeout, time) << said();
        EXPECT_GT(after.timeout, 0) << said();
        // The information screen's text of the power, whole: the hook's answer is cut at 79 bytes.
        const char *text = describe_item_activation(&after);
        ASSERT_NE(text, nullptr);
        EXPECT_LT(std::strlen(text), 79u) << text;
    }
}

}  // namespace

namespace {

TEST_F(device_scripts_test, a_rod_refuses_while_recharging_and_a_stack_works_while_one_rod_is_charged) {
    int k = lookup_kind(TV_ROD, SV_ROD_DETECT_TRAPS);
    int time = k_info[k].pval;
    ASSERT_GT(time, 1);
    struct row {
        int number, timeout;
        bool works;
    };
    const row rows[] = {{1, 0, true}, {1, 1, false}, {2, time, true}, {2, time + 1, false}};
    for (const row &r : rows) {
        SCOPED_TRACE(std::to_string(r.number) + " rods, timeout " + std::to_string(r.timeout));
        fresh_room();
        object_type &o = carry(TV_ROD, SV_ROD_DETECT_TRAPS);
        o.number = static_cast<uint8_t>(r.number);
        o.pval = static_cast<int16_t>(r.number * time);
        o.timeout = static_cast<int16_t>(r.timeout);
        object_aware(&o);
        message_state_reset();
        keys('a', "");
        do_cmd_zap_rod();
        if (r.works) {
            EXPECT_EQ(pack_items[0].timeout, r.timeout + time);
            EXPECT_EQ(player.energy_use, 100);
            EXPECT_NE(said().find("トラップの存在を感じとった"), std::string::npos) << said();
        } else {
            EXPECT_EQ(pack_items[0].timeout, r.timeout);
            EXPECT_EQ(player.energy_use, 0);
            EXPECT_NE(said().find("まだ魔力を蓄えている最中だ"), std::string::npos) << said();
        }
    }
}

TEST_F(device_scripts_test, an_empty_wand_says_so_spends_the_turn_and_shoots_nothing) {
    object_type &o = carry(TV_WAND, SV_WAND_FIRE_BOLT);
    o.pval = 0;
    k_info[o.k_idx].aware = false;
    int hp = mon_list[target].hp;
    keys('a');
    do_cmd_aim_wand();
    EXPECT_EQ(said(), "この魔法棒にはもう魔力が残っていない。");
    EXPECT_EQ(pack_items[0].pval, 0);
    EXPECT_TRUE(pack_items[0].ident & IDENT_EMPTY);
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_FALSE(k_info[o.k_idx].aware);
    EXPECT_EQ(mon_list[target].hp, hp);
}

// The skill roll comes before the charges, so an empty wand tells each roll apart: failing says so,
// passing finds the wand empty.
TEST_F(device_scripts_test, the_skill_roll_fails_a_weak_user_of_a_deep_wand_nearly_always_and_a_skilled_one_seldom) {
    struct row {
        int skill, sval;
        int least, most;  // failures out of 300
    };
    const row rows[] = {
        {20, SV_WAND_DRAKE_BREATH, 280, 299},  // 20 - 50 below 3: a roll of 3 one time in 34
        {40, SV_WAND_FIRE_BOLT, 30, 90},       // 40 - 30 = 10: the draws 0 and 1 fail
        {250, SV_WAND_FIRE_BOLT, 0, 12},       // 220: one in 110
    };
    for (const row &r : rows) {
        SCOPED_TRACE("skill " + std::to_string(r.skill));
        int failures = 0;
        for (int n = 0; n < 300; ++n) {
            carry(TV_WAND, r.sval).pval = 0;
            player.skill_dev = static_cast<int16_t>(r.skill);
            message_state_reset();
            keys('a');
            do_cmd_aim_wand();
            if (said() == "魔法棒をうまく使えなかった。") ++failures;
        }
        EXPECT_GE(failures, r.least);
        EXPECT_LE(failures, r.most);
    }
}

TEST_F(device_scripts_test, the_information_screen_names_the_power_its_strength_and_its_recharge_time) {
    auto artifact_with = [](const char *act, int time, int randtime) {
        int wanted = name_index(activation_names, act);
        for (int a = 1; a < limits->max_artifacts; ++a) {
            const artifact_type &art = a_info[a];
            if (art.name && art.activation == wanted && art.time == time && art.randtime == randtime) return a;
        }
        ADD_FAILURE() << "no artifact with " << act;
        return 0;
    };
    struct row {
        int k_idx, artifact;
        const char *text;
    };
    int fire1 = artifact_with("FIRE1", 8, 8), teleport = artifact_with("TELEPORT", 45, 0);
    const row rows[] = {
        {lookup_kind(a_info[fire1].tval, a_info[fire1].sval), fire1, "火炎のボルト(9d8)、8+d8ターン毎"},
        {lookup_kind(a_info[teleport].tval, a_info[teleport].sval), teleport, "テレポート(100)、45ターン毎"},
        {lookup_kind(TV_DRAG_ARMOR, SV_DRAKE_MAIL_BRINE), 0, "酸のブレス(130)、150+d150ターン毎"},
        {lookup_kind(TV_RING, SV_RING_FLAMES), 0, "火炎の球(80)と耐性(20+d20 ターン)、50+d50ターン毎"},
    };
    for (const row &r : rows) {
        object_type o{};
        object_prep(&o, r.k_idx);
        o.name1 = static_cast<uint8_t>(r.artifact);
        const char *text = describe_item_activation(&o);
        ASSERT_NE(text, nullptr) << r.text;
        EXPECT_STREQ(text, r.text);
    }
    object_type dagger{};
    object_prep(&dagger, lookup_kind(TV_SWORD, SV_DAGGER));
    EXPECT_EQ(describe_item_activation(&dagger), nullptr);
}

}  // namespace
