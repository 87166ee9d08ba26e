// The player's settings: the 256 option switches and the index of each named one, the sub-windows'
// flags, the warning and delay settings, and the character's names. This is what the game reads;
// the option table with names, descriptions, defaults and pages is ui/options.h.
#pragma once

#include <cstdint>

// Numbers the option switches and lays out the record that holds them. An option is read as
// op_ptr->opt[OPT_...], so an option_id value is itself an array index and has to stay below
// OPTION_MAX. The upper half of the range is cut into four blocks, for birth, cheat, adult and
// score options; the numbers below 128 hold the rest.
constexpr int OPTION_MAX = 256;
constexpr int OPTION_BIRTH_START = 128, OPTION_CHEAT_START = 160;
constexpr int OPTION_ADULT_START = 192, OPTION_SCORE_START = 224;
// The distance between two block starts. A block's last slot is its start plus 31: birth ends at
// 159, and 160 already belongs to cheat.
constexpr int OPTION_GROUP_SIZE = 32;
// OPT_birth_maximize is 130, and 130 + 64 = 194 is OPT_adult_maximize. A new birth or cheat option
// needs its twin exactly 64 higher.
constexpr int OPTION_COPY_OFFSET = 64;  // adult above birth, score above cheat

// The fixed index of each named option; ui/options.cc checks every one against the option table.
enum option_id : int {
    // The values are written out, so adding a name in a gap such as 25 to 27 moves no other
    // option.
    OPT_rogue_like_commands = 0,
    OPT_quick_messages = 1,
    OPT_floor_query_flag = 2,
    OPT_carry_query_flag = 3,
    OPT_use_old_target = 4,
    OPT_always_pickup = 5,
    OPT_always_repeat = 6,
    OPT_depth_in_feet = 7,
    OPT_stack_force_notes = 8,
    OPT_stack_force_costs = 9,
    OPT_show_labels = 10,
    OPT_show_weights = 11,
    OPT_show_choices = 12,
    OPT_show_details = 13,
    OPT_ring_bell = 14,
    OPT_show_flavors = 15,
    OPT_run_ignore_stairs = 16,
    OPT_run_ignore_doors = 17,
    OPT_run_cut_corners = 18,
    OPT_run_use_corners = 19,
    OPT_disturb_move = 20,
    OPT_disturb_near = 21,
    OPT_disturb_panel = 22,
    OPT_disturb_state = 23,
    OPT_disturb_minor = 24,
    OPT_verify_destroy = 28,
    OPT_verify_special = 29,
    OPT_allow_quantity = 30,
    OPT_auto_scum = 33,
    OPT_expand_look = 36,
    OPT_expand_list = 37,
    OPT_view_perma_grids = 38,
    OPT_view_torch_grids = 39,
    OPT_dungeon_align = 40,
    OPT_dungeon_stair = 41,
    OPT_flow_by_sound = 42,
    OPT_flow_by_smell = 43,
    OPT_smart_learn = 46,
    OPT_smart_cheat = 47,
    OPT_view_reduce_lite = 48,
    OPT_hidden_player = 49,
    OPT_avoid_abort = 50,
    OPT_avoid_other = 51,
    OPT_flush_failure = 52,
    OPT_flush_disturb = 53,
    OPT_fresh_before = 55,
    OPT_fresh_after = 56,
    OPT_compress_savefile = 58,
    OPT_hilite_player = 59,
    OPT_view_yellow_lite = 60,
    OPT_view_bright_lite = 61,
    OPT_view_granite_lite = 62,
    OPT_view_special_lite = 63,
    OPT_easy_open = 64,
    OPT_easy_alter = 65,
    OPT_easy_floor = 66,
    OPT_show_piles = 67,
    OPT_center_player = 68,
    OPT_run_avoid_center = 69,
    OPT_auto_more = 71,
    OPT_smart_monsters = 72,
    OPT_smart_packs = 73,
    // These seven fill the top of the low range; 127 is the last number before OPTION_BIRTH_START.
    OPT_use_command_menu = 121,
    OPT_old_way_of_qel = 122,
    OPT_english_others = 123,
    OPT_powerup_home = 124,
    OPT_english_monster = 125,
    OPT_english_object = 126,
    OPT_always_show_list = 127,
    OPT_birth_point_based = 128,
    OPT_birth_auto_roller = 129,
    OPT_birth_maximize = 130,
    OPT_birth_preserve = 131,
    OPT_birth_ironman = 132,
    OPT_birth_no_stores = 133,
    OPT_birth_no_artifacts = 134,
    OPT_birth_rand_artifacts = 135,
    OPT_birth_no_stacking = 136,
    OPT_cheat_peek = 160,
    OPT_cheat_hear = 161,
    OPT_cheat_room = 162,
    OPT_cheat_xtra = 163,
    OPT_cheat_know = 164,
    OPT_cheat_live = 165,
    // Same order as the birth options, each 64 higher, from 128 and 192 up to 136 and 200.
    OPT_adult_point_based = 192,
    OPT_adult_auto_roller = 193,
    OPT_adult_maximize = 194,
    OPT_adult_preserve = 195,
    OPT_adult_ironman = 196,
    OPT_adult_no_stores = 197,
    OPT_adult_no_artifacts = 198,
    OPT_adult_rand_artifacts = 199,
    OPT_adult_no_stacking = 200,
    // The cheat options plus 64: 160 becomes 224, and 165 becomes 229.
    OPT_score_peek = 224,
    OPT_score_hear = 225,
    OPT_score_room = 226,
    OPT_score_xtra = 227,
    OPT_score_know = 228,
    OPT_score_live = 229,
};

// The one record behind op_ptr is static, so it starts out all zero: every switch is off and both
// names are empty until something fills them in.
struct player_other {
    char full_name[32];
    char base_name[32];
    // Numbers without a named option have a slot too, so a loop over all 256 stays inside the
    // array.
    bool opt[OPTION_MAX];
    uint32_t window_flag[8];
    uint8_t hitpoint_warn;
    uint8_t delay_factor;
};

extern player_other *op_ptr;
