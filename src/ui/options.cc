// The option table: finding an option by name, the defaults, and the rules between the option groups.
#include "ui/options.h"

#include <iterator>
#include <string_view>

#include "foundation/strings.h"
#include "ui/option_table.h"

namespace {

// Every option index the game reads, by the name it has in the table.
struct named_index {
    int index;
    std::string_view name;
};
// Used only by the compile-time check below. A new option needs a line here as well as its row in
// the table, and a new birth or cheat option needs a second line for its adult or score copy.
constexpr named_index option_names[] = {
    {OPT_rogue_like_commands, "rogue_like_commands"},
    {OPT_quick_messages, "quick_messages"},
    {OPT_floor_query_flag, "floor_query_flag"},
    {OPT_carry_query_flag, "carry_query_flag"},
    {OPT_use_old_target, "use_old_target"},
    {OPT_always_pickup, "always_pickup"},
    {OPT_always_repeat, "always_repeat"},
    {OPT_depth_in_feet, "depth_in_feet"},
    {OPT_stack_force_notes, "stack_force_notes"},
    {OPT_stack_force_costs, "stack_force_costs"},
    {OPT_show_labels, "show_labels"},
    {OPT_show_weights, "show_weights"},
    {OPT_show_choices, "show_choices"},
    {OPT_show_details, "show_details"},
    {OPT_ring_bell, "ring_bell"},
    {OPT_show_flavors, "show_flavors"},
    {OPT_run_ignore_stairs, "run_ignore_stairs"},
    {OPT_run_ignore_doors, "run_ignore_doors"},
    {OPT_run_cut_corners, "run_cut_corners"},
    {OPT_run_use_corners, "run_use_corners"},
    {OPT_disturb_move, "disturb_move"},
    {OPT_disturb_near, "disturb_near"},
    {OPT_disturb_panel, "disturb_panel"},
    {OPT_disturb_state, "disturb_state"},
    {OPT_disturb_minor, "disturb_minor"},
    {OPT_verify_destroy, "verify_destroy"},
    {OPT_verify_special, "verify_special"},
    {OPT_allow_quantity, "allow_quantity"},
    {OPT_auto_scum, "auto_scum"},
    {OPT_expand_look, "expand_look"},
    {OPT_expand_list, "expand_list"},
    {OPT_view_perma_grids, "view_perma_grids"},
    {OPT_view_torch_grids, "view_torch_grids"},
    {OPT_dungeon_align, "dungeon_align"},
    {OPT_dungeon_stair, "dungeon_stair"},
    {OPT_flow_by_sound, "flow_by_sound"},
    {OPT_flow_by_smell, "flow_by_smell"},
    {OPT_smart_learn, "smart_learn"},
    {OPT_smart_cheat, "smart_cheat"},
    {OPT_view_reduce_lite, "view_reduce_lite"},
    {OPT_hidden_player, "hidden_player"},
    {OPT_avoid_abort, "avoid_abort"},
    {OPT_avoid_other, "avoid_other"},
    {OPT_flush_failure, "flush_failure"},
    {OPT_flush_disturb, "flush_disturb"},
    {OPT_fresh_before, "fresh_before"},
    {OPT_fresh_after, "fresh_after"},
    {OPT_compress_savefile, "compress_savefile"},
    {OPT_hilite_player, "hilite_player"},
    {OPT_view_yellow_lite, "view_yellow_lite"},
    {OPT_view_bright_lite, "view_bright_lite"},
    {OPT_view_granite_lite, "view_granite_lite"},
    {OPT_view_special_lite, "view_special_lite"},
    {OPT_easy_open, "easy_open"},
    {OPT_easy_alter, "easy_alter"},
    {OPT_easy_floor, "easy_floor"},
    {OPT_show_piles, "show_piles"},
    {OPT_center_player, "center_player"},
    {OPT_run_avoid_center, "run_avoid_center"},
    {OPT_auto_more, "auto_more"},
    {OPT_smart_monsters, "smart_monsters"},
    {OPT_smart_packs, "smart_packs"},
    {OPT_use_command_menu, "use_command_menu"},
    {OPT_old_way_of_qel, "old_way_of_qel"},
    {OPT_english_others, "english_others"},
    {OPT_powerup_home, "powerup_home"},
    {OPT_english_monster, "english_monster"},
    {OPT_english_object, "english_object"},
    {OPT_always_show_list, "always_show_list"},
    {OPT_birth_point_based, "birth_point_based"},
    {OPT_birth_auto_roller, "birth_auto_roller"},
    {OPT_birth_maximize, "birth_maximize"},
    {OPT_birth_preserve, "birth_preserve"},
    {OPT_birth_ironman, "birth_ironman"},
    {OPT_birth_no_stores, "birth_no_stores"},
    {OPT_birth_no_artifacts, "birth_no_artifacts"},
    {OPT_birth_rand_artifacts, "birth_rand_artifacts"},
    {OPT_birth_no_stacking, "birth_no_stacking"},
    {OPT_cheat_peek, "cheat_peek"},
    {OPT_cheat_hear, "cheat_hear"},
    {OPT_cheat_room, "cheat_room"},
    {OPT_cheat_xtra, "cheat_xtra"},
    {OPT_cheat_know, "cheat_know"},
    {OPT_cheat_live, "cheat_live"},
    {OPT_adult_point_based, "adult_point_based"},
    {OPT_adult_auto_roller, "adult_auto_roller"},
    {OPT_adult_maximize, "adult_maximize"},
    {OPT_adult_preserve, "adult_preserve"},
    {OPT_adult_ironman, "adult_ironman"},
    {OPT_adult_no_stores, "adult_no_stores"},
    {OPT_adult_no_artifacts, "adult_no_artifacts"},
    {OPT_adult_rand_artifacts, "adult_rand_artifacts"},
    {OPT_adult_no_stacking, "adult_no_stacking"},
    {OPT_score_peek, "score_peek"},
    {OPT_score_hear, "score_hear"},
    {OPT_score_room, "score_room"},
    {OPT_score_xtra, "score_xtra"},
    {OPT_score_know, "score_know"},
    {OPT_score_live, "score_live"},
};

// The name the table gives an index, from the listed rows and their built copies; empty for none.
constexpr std::string_view name_in_table(int index) {
    // Counts the copied rows passed so far, which is the position in copies: for adult_ironman the
    // loop arrives at birth_ironman with k at 4, and copies[4] holds the name.
    size_t k = 0;
    for (const option_rows::row &r : option_rows::rows) {
        if (r.index == index) return r.name;
        if (!option_rows::is_copied(r)) continue;
        // Must be tested before k moves on, since copies[k] belongs to the current row.
        if (r.index + OPTION_COPY_OFFSET == index) return option_rows::copies[k].name;
        ++k;
    }
    return {};
}

// Each index names its option, and every option of the table has its index here.
constexpr bool names_match_table() {
    // Equal counts complete the proof: if each entry has a different index and a correct name, and
    // there are as many entries as named options, none can be missing.
    if (std::size(option_names) != std::size(option_rows::rows) + option_rows::copies.size()) return false;
    bool seen[OPTION_MAX] = {};
    for (const named_index &n : option_names) {
        // The range test comes first because the index is then used on seen. A repeated index
        // fails here, as it would hide a missing option behind a matching count.
        if (n.index < 0 || n.index >= OPTION_MAX || seen[n.index]) return false;
        // An empty result means the index lies in a gap of the table.
        if (name_in_table(n.index).empty() || name_in_table(n.index) != n.name) return false;
        seen[n.index] = true;
    }
    return true;
}
static_assert(names_match_table(), "an OPT_ index does not name its option in the table");

}  // namespace

// Searches the slots in index order and returns the first match. The built adult and score names
// are in the table too, so they can be found like the listed ones.
int find_option(const char *name) {
    for (int i = 0; i < OPTION_MAX; ++i) {
        // Gaps have a null name and are skipped before the comparison.
        if (option_info[i].name && text_equal(option_info[i].name, name)) return i;
    }
    return -1;
}

// Overwrites the whole option array, gaps included, which get false. Score options also go back to
// off, so marks left by earlier cheating are lost.
void options_set_defaults() {
    for (int i = 0; i < OPTION_MAX; ++i) op_ptr->opt[i] = option_info[i].norm;
}

// Copies values both ways, on and off, over the whole group, including slots without an option. A
// cheat option that is off therefore clears its score option, which is why this belongs to
// character creation; later on, options_mark_cheats is the one that keeps existing marks.
void options_copy_birth_to_adult() {
    for (int i = 0; i < OPTION_GROUP_SIZE; ++i) {
        op_ptr->opt[OPTION_ADULT_START + i] = op_ptr->opt[OPTION_BIRTH_START + i];
        op_ptr->opt[OPTION_SCORE_START + i] = op_ptr->opt[OPTION_CHEAT_START + i];
    }
}

// The index is used as it is, so a caller that got it from find_option must sort out -1 first.
void option_set(int index, bool on) {
    op_ptr->opt[index] = on;
    // Only turning on is passed to the score option. Turning cheat_peek on and off again leaves
    // score_peek on, so the mark stays. Birth options are not passed on to their adult options
    // here.
    if (on && index >= OPTION_CHEAT_START && index < OPTION_CHEAT_START + OPTION_GROUP_SIZE)
        op_ptr->opt[index + OPTION_COPY_OFFSET] = true;
}

// Only ever turns score options on, so it can be called any number of times. It also covers cheat
// options that were put into the array without going through option_set.
void options_mark_cheats() {
    for (int i = 0; i < OPTION_GROUP_SIZE; ++i) {
        if (op_ptr->opt[OPTION_CHEAT_START + i]) op_ptr->opt[OPTION_SCORE_START + i] = true;
    }
}
