// What scripts see of the game: records by reference, arrays from 1 to their current bounds, typed
// fields, constants that stay put, and the game's functions with their texts.
#include "script/script_fixture.h"

#include <string>

#include "data/records.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "player/player.h"
#include "term/message.h"
#include "term/requests.h"
#include "term/term.h"

namespace {

// Runs short script texts against the game's data and compares what they read, write or raise with
// the C++ side. Before each test the fixture points o_list at records of its own with a bound of
// 3, then starts a state without an init script; afterwards it restores both globals before the
// base class tears down. A test that needs other tables swaps the global pointers in the same way
// and puts them back itself. In the checks, run gives an error's text, or an empty string on
// success, while number and text evaluate an expression.
struct interface_test : script_test {
    // There are more records than the bound of 3 admits. Script index 4 is therefore refused
    // because of the bound, although a record exists in that place.
    object_type objects[5]{};
    // The member initialisers run when the fixture is constructed, before SetUp replaces the
    // globals, so they hold the real list and bound.
    object_type *saved_list = o_list;
    int16_t saved_max = o_max;

    void SetUp() override {
        script_test::SetUp();
        o_list = objects;
        o_max = 3;
        objects[2].tval = TV_SWORD;
        start_with(nullptr);
    }
    void TearDown() override {
        o_list = saved_list;
        o_max = saved_max;
        script_test::TearDown();
    }
    // Cuts an error down to its message, as more text may follow after a line break. Without a
    // break, find returns npos and substr keeps the whole text.
    std::string first_line(const std::string &error) { return error.substr(0, error.find('\n')); }
};

TEST_F(interface_test, ArraysRunFromOneToTheirCurrentBound) {
    EXPECT_EQ(number("o_list[3].tval"), TV_SWORD);  // script index 3 is record 2
    EXPECT_EQ(number("o_list[1].k_idx"), 0);        // record 0, which the game never fills
    // The script reads o_max as the game's current value, 3, so this asks for index 4, the first
    // one past the end.
    EXPECT_EQ(first_line(run("x = o_list[o_max + 1]")), "array indexing out of range.");
    EXPECT_EQ(first_line(run("x = o_list[0]")), "array indexing out of range.");
    EXPECT_EQ(first_line(run("x = o_list['one']")), "invalid type in array indexing.");
    ASSERT_EQ(run("o_list[2].pval = 7"), "");
    EXPECT_EQ(objects[1].pval, 7);  // a reference to the game's own record
    ASSERT_EQ(run("o_list[1] = o_list[3]"), "");
    EXPECT_EQ(objects[0].tval, TV_SWORD);  // assigning a record copies it whole
}

TEST_F(interface_test, InfoArraysRunToTheirRecordCounts) {
    // All other counts stay 0. That makes a_info empty, and even its first index is out of range.
    info_limits counts{};
    counts.max_kinds = 2;
    object_kind kinds[2]{};
    kinds[1].tval = TV_POTION;
    // The real tables are put back at the end of the test. The checks in between are EXPECT and
    // not ASSERT, because a failing ASSERT would leave the function early and keep the globals
    // pointing at dead locals.
    info_limits *saved_limits = limits;
    object_kind *saved_kinds = k_info;
    limits = &counts;
    k_info = kinds;
    EXPECT_EQ(number("k_info[2].tval"), TV_POTION);
    EXPECT_EQ(first_line(run("x = k_info[3]")), "array indexing out of range.");
    EXPECT_EQ(first_line(run("x = a_info[1]")), "array indexing out of range.");  // no artifacts
    // Joins four type names into one text: the plain variables and the array element are numbers,
    // the player record is userdata.
    EXPECT_EQ(text("type(mon_max) .. type(o_cnt) .. type(player) .. type(ddd[8])"), "numbernumberuserdatanumber");
    limits = saved_limits;
    k_info = saved_kinds;
}

TEST_F(interface_test, FieldsTakeNumbersOnly) {
    player.lev = 12;
    // The refused assignment must also leave the old value, so lev is read back as 12 before the
    // valid one makes it 13.
    EXPECT_EQ(first_line(run("player.lev = 'twelve'")), "invalid type in variable assignment.");
    EXPECT_EQ(player.lev, 12);
    ASSERT_EQ(run("player.lev = player.lev + 1"), "");
    EXPECT_EQ(player.lev, 13);
    player.lev = 0;
    // Takes the getter of tval out of the record's metatable and calls it with a self of its own
    // choosing, which plain field access would not do. Neither nil nor a record of another type
    // may be read as an object.
    EXPECT_EQ(first_line(run("x = getmetatable(o_list[1])['.get'].tval(nil)")),
              "invalid 'self' in accessing variable 'tval'");
    EXPECT_EQ(first_line(run("x = getmetatable(o_list[1])['.get'].tval(player)")),
              "invalid 'self' in accessing variable 'tval'");  // a record of another type
    // Wrong arguments to functions are refused too: a number where an object belongs, and a text
    // where a count belongs. The error names the function that was called.
    EXPECT_EQ(first_line(run("x = object_desc(3, true, 0)")), "error in function 'object_desc'.");
    EXPECT_EQ(first_line(run("set_blind('long')")), "error in function 'set_blind'.");
}

TEST_F(interface_test, ConstantsCannotBeOverwritten) {
    EXPECT_EQ(number("TV_SWORD"), TV_SWORD);
    // The assignment has to raise an error and also leave the value unchanged, hence the second
    // reading after it.
    EXPECT_NE(run("TV_SWORD = 1"), "");
    EXPECT_EQ(number("TV_SWORD"), TV_SWORD);
    // Samples from several families of constants, compared with written-out numbers and not with
    // the C++ names. A changed value that scripts may rely on therefore shows up here, even if the
    // game's code still agrees with itself.
    const struct {
        const char *name;
        double value;
    } families[] = {
        {"RBM_HIT", 1},         {"RBM_XXX5", 24},         {"ART_MIN_NORMAL", 16},  {"CHEST_SUMMON", 32},
        {"INSCRIP_NULL", 100},  {"MAX_INSCRIP", 11},      {"ACT_ILLUMINATION", 0}, {"ACT_MAX", 50},
        {"A_CHR", 5},           {"A_MAX", 6},             {"PY_FOOD_MAX", 15000},
        {"CF_ZERO_FAIL", 16},   {"CF_PSEUDO_ID_IMPROV", 256}, {"TERM_L_UMBER", 15}, {"MSG_MAX", 150},
        {"PW_SCRIPT_VARS", 4096}, {"PW_SCRIPT_SOURCE", 8192}, {"RF1_UNIQUE", 1},     {"TR1_STR", 1},
        {"GF_XXX8", 59},
    };
    for (const auto &f : families) EXPECT_EQ(number(f.name), f.value) << f.name;
}

TEST_F(interface_test, GoldChangedByAScriptShowsAfterARedraw) {
    player.au = 500;
    ASSERT_EQ(run("player.au = player.au + 10"), "");
    EXPECT_EQ(player.au, 510);
    // The test raises the redraw request itself, so that redraw_stuff, called from the script, has
    // the gold to draw.
    player.redraw |= PR_GOLD;
    ASSERT_EQ(run("redraw_stuff()"), "");
    bool shown = false;
    // Looks through all 24 rows, so the test does not depend on where the gold is displayed.
    for (int row = 0; row < 24; ++row) shown |= screen.row(row).find("510") != std::string::npos;
    EXPECT_TRUE(shown);
    player.au = 0;
}

TEST_F(interface_test, JapaneseTextsReachTheMessageLineByteForByte) {
    start_on_fixture();
    // The variable comes from the fixture's script, so the text passes from a script file through
    // Lua into the message log, and its bytes must arrive unchanged.
    ASSERT_EQ(run("msg_print(shown)"), "");
    EXPECT_STREQ(message_text(0), "能力、表示、ソード");
}

TEST_F(interface_test, EveryModuleExportsItsFunctions) {
    // identify_random_gen writes to a stream of the game's own, which scripts have no way to name.
    const struct {
        const char *module;
        // Names are separated by blanks, and the last one needs a blank after it as well: the loop
        // below cuts at blanks and would skip a name without one. A piece continued on the next
        // line needs its closing blank too, or two names would run together.
        const char *names;
    } modules[] = {
        {"monsters",
         "make_attack_normal make_attack_spell process_monsters roff_top screen_roff display_roff "
         "delete_monster_idx delete_monster compact_monsters wipe_mon_list mon_pop get_mon_num_prep "
         "get_mon_num lore_do_probe lore_treasure update_mon update_monsters monster_carry monster_swap "
         "player_place monster_place place_monster_aux place_monster alloc_monster summon_specific "
         "multiply_monster message_pain update_smart_learn monster_death mon_take_hit monster_desc "},
        {"objects",
         "flavor_init reset_visuals index_to_label label_to_inven label_to_equip wield_slot mention_use "
         "describe_use item_tester_okay scan_floor display_inven display_equip show_inven show_equip "
         "toggle_inven_equip get_item excise_object_idx delete_object_idx delete_object compact_objects "
         "wipe_o_list o_pop get_obj_num_prep get_obj_num object_known object_aware object_tried "
         "is_blessed object_value object_similar object_absorb lookup_kind object_wipe object_copy "
         "object_prep apply_magic make_object make_gold floor_carry drop_near acquirement place_object "
         "place_gold pick_trap place_trap place_secret_door place_closed_door place_random_door "
         "inven_item_charges inven_item_describe inven_item_increase inven_item_optimize "
         "floor_item_charges floor_item_describe floor_item_increase floor_item_optimize inven_carry_okay "
         "inven_carry inven_takeoff inven_drop combine_pack reorder_pack object_aware_p object_tried_p "
         "object_known_p object_attr object_char artifact_p ego_item_p broken_p cursed_p object_info_out "
         "object_info_screen "},
        {"player",
         "set_blind set_confused set_poisoned set_afraid set_paralyzed set_image set_fast set_slow "
         "set_shield set_blessed set_hero set_shero set_protevil set_invuln set_tim_invis set_tim_infra "
         "set_oppose_acid set_oppose_elec set_oppose_fire set_oppose_cold set_oppose_pois set_stun "
         "set_cut set_food check_experience gain_exp lose_exp hp_player do_dec_stat do_res_stat "
         "do_inc_stat take_hit inc_stat dec_stat res_stat restore_level "},
        {"random numbers",
         "rand_int randint rand_die rand_range rand_spread damroll maxroll Rand_state_init Rand_div "
         "Rand_normal Rand_simple "},
        {"user interface",
         "notice_stuff update_stuff redraw_stuff window_stuff handle_stuff inkey bell sound msg_print "
         "message message_flush screen_save screen_load c_put_str put_str c_prt prt clear_from pause_line "
         "request_command get_aim_dir text_out Term_clear flush flush_fail "},
        {"spells",
         "poly_r_idx teleport_away teleport_player teleport_player_to teleport_player_level take_hit "
         "acid_dam elec_dam fire_dam cold_dam apply_disenchant project warding_glyph identify_pack "
         "remove_curse remove_all_curse self_knowledge lose_all_info set_recall detect_traps detect_doors "
         "detect_stairs detect_treasure detect_objects_gold detect_objects_normal detect_objects_magic "
         "detect_monsters_normal detect_monsters_invis detect_monsters_evil detect_all stair_creation "
         "enchant enchant_spell ident_spell identify_fully recharge speed_monsters slow_monsters "
         "sleep_monsters banish_evil turn_undead dispel_undead dispel_evil dispel_monsters "
         "aggravate_monsters banishment mass_banishment probing destroy_area earthquake lite_room "
         "unlite_room lite_area unlite_area fire_ball fire_swarm fire_bolt fire_beam fire_bolt_or_beam "
         "project_los lite_line strong_lite_line drain_life wall_to_mud destroy_door disarm_trap "
         "heal_monster speed_monster slow_monster sleep_monster confuse_monster poly_monster "
         "clone_monster fear_monster teleport_monster door_creation trap_creation destroy_doors_touch "
         "sleep_monsters_touch curse_armor curse_weapon brand_object brand_weapon brand_ammo brand_bolts "
         "ring_of_power map_area wiz_lite wiz_dark "},
        {"miscellaneous", "script_do_file build_script_path object_desc bNot iMod bAnd bOr bXor lshift rshift arshift "},
    };
    for (const auto &m : modules) {
        std::string names = m.names;
        // Here end is the next blank and at the start of the current name. For "rand_int randint "
        // the first blank is at 8, so the second name starts at 9 and ends before the blank at 16.
        // The loop stops when find meets no further blank.
        for (size_t at = 0, end; (end = names.find(' ', at)) != std::string::npos; at = end + 1) {
            std::string name = names.substr(at, end - at);
            // In Lua, type of an undefined global is "nil" and not an error, so the loop goes on
            // after a miss and reports each absent name with its module.
            EXPECT_EQ(text(("type(" + name + ")").c_str()), "function") << m.module << ": " << name;
        }
    }
    // This one is a variable and not a function, so it is checked apart from the lists.
    EXPECT_EQ(text("type(Rand_quick)"), "boolean");
}

}  // namespace
