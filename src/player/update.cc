// The request machinery: deferred pack notices, recomputation, main-screen redraws and sub-window contents.
#include <iterator>

#include "data/game_state.h"
#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "dungeon/view.h"
#include "monster/monster.h"
#include "object/pack.h"
#include "player/bonus.h"
#include "player/player.h"
#include "player/sidebar.h"
#include "player/windows.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

// Clears the bit and says whether it was set.
bool take(uint32_t &word, uint32_t bit) {
    if (!(word & bit)) return false;
    // The bit is cleared before the caller does the work, so a request raised again during that
    // work survives for a later test or pass.
    word &= ~bit;
    return true;
}

// False before the game is generated and while any overlay covers the main screen; work that draws
// on the map then stays requested.
bool screen_live() { return game_generated && screen_overlay_depth == 0; }

struct redraw_step {
    uint32_t bit;
    void (*draw)();
};

// The order fields are drawn in; each clears its bit first.
constexpr redraw_step redraw_steps[] = {
    {PR_MAP, redraw_map},          {PR_MISC, draw_misc},         {PR_TITLE, draw_title_field},
    {PR_LEV, draw_level_field},    {PR_EXP, draw_exp_field},     {PR_STATS, draw_stats_field},
    {PR_ARMOR, draw_armour_field}, {PR_HP, draw_hp_fields},      {PR_MANA, draw_mana_fields},
    {PR_GOLD, draw_gold_field},    {PR_EQUIPPY, draw_equippy_field}, {PR_DEPTH, draw_depth_field},
    {PR_OPPOSE_ELEMENTS, draw_oppose_field}, {PR_HEALTH, draw_health_field}, {PR_CUT, draw_cut_field},
    {PR_STUN, draw_stun_field},    {PR_HUNGER, draw_hunger_field}, {PR_BLIND, draw_blind_field},
    {PR_CONFUSED, draw_confused_field}, {PR_AFRAID, draw_afraid_field}, {PR_POISONED, draw_poisoned_field},
    {PR_STATE, draw_state_field},  {PR_SPEED, draw_speed_field}, {PR_STUDY, draw_study_field},
};

// Evaluated at compile time, so the check below costs nothing at run time.
constexpr uint32_t served_redraws() {
    uint32_t bits = 0;
    for (const redraw_step &step : redraw_steps) bits |= step.bit;
    return bits;
}
static_assert(served_redraws() == PR_ALL, "a redraw bit without its step would stay set for ever");

// Fields whose change also requests the PW_PLAYER_2 window in redraw_stuff.
constexpr uint32_t SIDEBAR_BITS = PR_MISC | PR_TITLE | PR_LEV | PR_EXP | PR_STATS | PR_ARMOR | PR_HP | PR_MANA |
                                  PR_GOLD | PR_EQUIPPY | PR_HEALTH | PR_CUT | PR_STUN;
constexpr uint32_t STATUS_BITS = PR_DEPTH | PR_HUNGER | PR_BLIND | PR_CONFUSED | PR_AFRAID | PR_POISONED |
                                 PR_STATE | PR_SPEED | PR_STUDY;

struct window_step {
    uint32_t bit;
    void (*draw)();
};

constexpr window_step window_steps[] = {
    {PW_INVEN, window_inven},       {PW_MONLIST, window_monlist}, {PW_STATUS, window_status},
    {PW_EQUIP, window_equip},       {PW_PLAYER_0, window_player_0}, {PW_PLAYER_1, window_player_1},
    {PW_PLAYER_2, window_player_2}, {PW_MAP, window_map},         {PW_MESSAGE, window_message},
    {PW_OVERHEAD, window_overhead}, {PW_MONSTER, window_monster}, {PW_OBJECT, window_object},
};

constexpr uint32_t served_windows() {
    uint32_t bits = 0;
    for (const window_step &step : window_steps) bits |= step.bit;
    return bits;
}
// Equality works both ways: a window bit without a step, or a step whose bit is outside PW_ALL,
// stops the build.
static_assert(served_windows() == PW_ALL);

// Draws one content in every open window that shows it, then gives the current terminal back.
void draw_in_windows(uint32_t bit, void (*draw)()) {
    term *old = current_term;
    for (int j = 0; j < TERM_COUNT; ++j) {
        // Skips terminals that aren't open and those whose flags don't include this content.
        if (!term_list[j] || !(op_ptr->window_flag[j] & bit)) continue;
        Term_make_current(term_list[j]);
        draw();
        Term_refresh();
    }
    if (old) Term_make_current(old);
}

}  // namespace

void notice_stuff() {
    // Combining is tested first, so a reorder requested while stacks merge would be served in the
    // same call.
    if (take(player.notice, PN_COMBINE)) combine_pack();
    if (take(player.notice, PN_REORDER)) reorder_pack();
}

void update_stuff() {
    // Bonuses come first and spells last, so a later step requested by an earlier one is still
    // served in this pass.
    if (take(player.update, PU_BONUS)) compute_bonuses();
    if (take(player.update, PU_TORCH)) compute_light();
    if (take(player.update, PU_HP)) compute_hitpoints();
    if (take(player.update, PU_MANA)) compute_mana();
    if (take(player.update, PU_SPELLS)) compute_spells();
    // The requests below stay set in player.update and are served once the screen is live again.
    if (!screen_live()) return;
    // The bits are only tested here, not cleared, so update_view_requests still finds them set and
    // can tell which were asked for.
    if (player.update & (PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_FORGET_FLOW | PU_UPDATE_FLOW)) update_view_requests();
    if (take(player.update, PU_DISTANCE)) {
        // The full pass with distances replaces the plain one, so a pending PU_MONSTERS is dropped
        // rather than run twice.
        player.update &= ~PU_MONSTERS;
        update_monsters(true);
    }
    if (take(player.update, PU_MONSTERS)) update_monsters(false);
    if (take(player.update, PU_PANEL)) panel_recenter_player();
}

void redraw_stuff() {
    if (!screen_live()) return;
    // Must run before the loop, which clears the bits tested here.
    if (player.redraw & SIDEBAR_BITS) player.window |= PW_PLAYER_2;
    if (player.redraw & (STATUS_BITS | PR_OPPOSE_ELEMENTS)) player.window |= PW_STATUS;
    for (const redraw_step &step : redraw_steps) {
        if (take(player.redraw, step.bit)) step.draw();
    }
}

void window_stuff() {
    uint32_t shown = 0;
    for (int j = 0; j < TERM_COUNT; ++j) {
        if (term_list[j]) shown |= op_ptr->window_flag[j];
    }
    // Drops requests for content no open terminal shows, so they don't linger; a window opened
    // later needs a fresh request.
    player.window &= shown;
    for (const window_step &step : window_steps) {
        if (take(player.window, step.bit)) draw_in_windows(step.bit, step.draw);
    }
}

// The order lets each stage feed the next. After set_cut changes the level, PU_BONUS is
// recomputed, PR_CUT is drawn and raises PW_PLAYER_2, and the window stage then draws that too.
// Each word is tested only after the previous stage has run.
void handle_stuff() {
    if (player.update) update_stuff();
    if (player.redraw) redraw_stuff();
    if (player.window) window_stuff();
}
