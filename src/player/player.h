// The character: the player record and the request words.
#pragma once

#include <cstdint>

#include "term/requests.h"

constexpr int PY_MAX_LEVEL = 50;
constexpr int STAT_COUNT = 6;
constexpr uint8_t PY_SPELL_LEARNED = 1, PY_SPELL_WORKED = 2, PY_SPELL_FORGOTTEN = 4;

struct player_type {
    // Position and identity.
    int16_t py, px;
    uint8_t psex, prace, pclass;
    uint8_t hitdie;
    uint8_t expfact;
    int16_t age, ht, wt;
    int16_t sc;
    int32_t au;

    // Depth and experience.
    int16_t max_depth, depth;
    int16_t max_lev, lev;
    int32_t max_exp, exp;
    uint16_t exp_frac;

    // Hit points and mana.
    int16_t mhp, chp;
    uint16_t chp_frac;
    int16_t msp, csp;
    uint16_t csp_frac;

    int16_t stat_max[STAT_COUNT], stat_cur[STAT_COUNT];

    // Timed effects: turns left, 0 when off.
    int16_t fast, slow, blind, paralyzed, confused, afraid, image, poisoned, cut, stun;
    int16_t protevil, invuln, hero, shero, shield, blessed, tim_invis, tim_infra;
    int16_t oppose_acid, oppose_elec, oppose_fire, oppose_cold, oppose_pois;
    int16_t word_recall;

    int16_t energy;
    int16_t food;
    uint8_t confusing;
    uint8_t searching;

    uint8_t spell_flags[64];
    uint8_t spell_order[64];

    int16_t player_hp[PY_MAX_LEVEL];

    char died_from[80];
    char history_text[250];

    uint16_t total_winner, panic_save, noscore;
    bool is_dead, wizard, playing, leaving, create_up_stair, create_down_stair;

    int32_t total_weight;
    int16_t inven_cnt, equip_cnt;

    int16_t target_set, target_who, target_row, target_col;
    int16_t health_who, monster_race_idx, object_kind_idx;

    int16_t energy_use, resting, running, run_cur_dir, run_old_dir;
    bool run_unused, run_open_area, run_break_right, run_break_left;
    int16_t command_cmd, command_arg, command_rep, command_dir, command_see, command_wrk, command_new;
    int16_t new_spells;

    bool cumber_armor, cumber_glove, heavy_wield, heavy_shoot, icky_wield;
    int16_t cur_lite;

    uint32_t notice, update, redraw, window;

    int16_t stat_use[STAT_COUNT], stat_top[STAT_COUNT], stat_add[STAT_COUNT], stat_ind[STAT_COUNT];

    bool immune_acid, immune_elec, immune_fire, immune_cold;
    bool resist_acid, resist_elec, resist_fire, resist_cold, resist_pois, resist_fear, resist_lite, resist_dark;
    bool resist_blind, resist_confu, resist_sound, resist_shard, resist_nexus, resist_nethr, resist_chaos,
        resist_disen;
    bool sustain_str, sustain_int, sustain_wis, sustain_dex, sustain_con, sustain_chr;
    bool slow_digest, ffall, lite, regenerate, telepathy, see_inv, free_act, hold_life, impact, aggravate,
        teleport, exp_drain, bless_blade;

    int16_t dis_to_h, dis_to_d, dis_to_a, dis_ac;
    int16_t to_h, to_d, to_a, ac;
    int16_t see_infra;
    int16_t skill_dis, skill_dev, skill_sav, skill_stl, skill_srh, skill_fos, skill_thn, skill_thb, skill_tht,
        skill_dig;
    int32_t noise;
    int16_t num_blow, num_fire;
    int16_t ammo_mult, ammo_tval;
    int16_t pspeed;
};

extern player_type player;

struct player_race;
struct player_class;
struct player_magic;
// The player's race, class and the class's spell table; zeroed records until a character exists.
extern player_race *rp_ptr;
extern player_class *cp_ptr;
extern player_magic *mp_ptr;

// Set only while the requests of a newly reached maximum level are served: gains are then announced.
extern bool gaining_level;

// Combines and reorders the pack when asked to; the game turn calls it before each command.
void notice_stuff();
// Derived values first; the view, flow, monsters and panel only on a live level with no overlay.
void update_stuff();
// The side panel, status line and map on the main terminal, only on a live level with no overlay.
void redraw_stuff();
// Each sub-window that shows a requested content is drawn and refreshed.
void window_stuff();
// Performs the pending updates, redraws and window updates, in that order.
void handle_stuff();
