// The game turn: energy, world processing and the player's turn.
#include "engine/game_turn.h"

#include <cassert>

#include "data/game_state.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "dungeon/disturb.h"
#include "dungeon/light.h"
#include "dungeon/map_display.h"
#include "effects/teleport.h"
#include "engine/dispatch.h"
#include "engine/move_commands.h"
#include "foundation/jp_text.h"
#include "foundation/random.h"
#include "foundation/text_store.h"
#include "monster/monster.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "monster/turn.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "object/pseudo_id.h"
#include "object/store.h"
#include "player/energy.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/request_command.h"
#include "player/timed.h"
#include "player/windows.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"


namespace {

// Recovery from poison, stun and cuts by constitution index.
constexpr uint8_t tab_con_recovery[38] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                          2, 3, 3, 3, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8, 8, 8, 9, 9, 9};

// Index into player.stat_ind; count_down_timed turns the value found there into a row of
// tab_con_recovery.
constexpr int A_CON = 4;

#ifndef NDEBUG
// Counts the used slots the slow way, to check the running total mon_cnt. Slot 0 is skipped, and
// the function exists only where the asserts in list_upkeep are compiled in.
int live_monster_count() {
    int n = 0;
    for (int i = 1; i < mon_max; ++i) n += mon_list[i].r_idx != 0;
    return n;
}

int live_object_count() {
    int n = 0;
    for (int i = 1; i < o_max; ++i) n += o_list[i].k_idx != 0;
    return n;
}
#endif

// Keeps room in the level's lists: compacts when nearly full, closes up gaps when sparse.
void list_upkeep() {
    assert(mon_cnt == live_monster_count());
    int monsters = mon_cnt;
    // Acts before the list is full: with a limit of 1024, compaction starts at 993 monsters, since
    // 993 + 32 exceeds it.
    if (monsters + 32 > limits->max_monsters) compact_monsters(64);
    // mon_max also spans emptied slots, so this test measures the gaps: 100 monsters spread over
    // 140 slots are closed up, over 130 they are left. The count is the one taken before any
    // compaction above.
    if (monsters + 32 < mon_max) compact_monsters(0);
    assert(o_cnt == live_object_count());
    int objects = o_cnt;
    if (objects + 32 > limits->max_objects) compact_objects(64);
    if (objects + 32 < o_max) compact_objects(0);
}

// Brings the screen up to date after each phase of the game turn.
void after_phase() {
    notice_stuff();
    handle_stuff();
    // The cursor is placed after the redraw, so that it ends on the player whatever was drawn
    // before.
    move_cursor_to_grid(player.py, player.px);
    if (op_ptr->opt[OPT_fresh_after]) Term_refresh();
}

// After an action: shimmering monsters are redrawn, no monster is held back from casting any longer,
// and detected monsters stay marked only while this turn's detection shows them.
void repair_monster_flags() {
    if (shimmer_pending && !op_ptr->opt[OPT_avoid_other]) {
        // The request is cleared first and raised again only if a shimmering monster turns up, so
        // the scan stops once none is left. While OPT_avoid_other is on, the request simply stays
        // pending.
        shimmer_pending = false;
        for (int i = 1; i < mon_max; ++i) {
            const monster_type &m = mon_list[i];
            if (!m.r_idx || !(mr_info[m.r_idx].flags1 & RF1_ATTR_MULTI)) continue;
            shimmer_pending = true;
            redraw_grid(m.fy, m.fx);
        }
    }
    if (repair_nice_pending) {
        repair_nice_pending = false;
        for (int i = 1; i < mon_max; ++i) mon_list[i].mflag &= static_cast<uint8_t>(~MFLAG_NICE);
    }
    if (repair_mark_pending) {
        repair_mark_pending = false;
        for (int i = 1; i < mon_max; ++i) {
            monster_type &m = mon_list[i];
            if (!m.r_idx || !(m.mflag & MFLAG_MARK)) continue;
            // MFLAG_SHOW is wiped in take_player_turn after this function has run. A freshly
            // detected monster therefore keeps its mark through this action and loses it after the
            // next one, unless it is detected again.
            if (m.mflag & MFLAG_SHOW) {
                repair_mark_pending = true;
            } else {
                // The mark must go before update_mon runs, so that visibility is judged without
                // it.
                m.mflag &= static_cast<uint8_t>(~MFLAG_MARK);
                update_mon(i, false);
            }
        }
    }
}

// Runs at the end of a completed game turn, so what is gained here is spent in the next one.
void gain_energy() {
    player.energy = static_cast<int16_t>(player.energy + energy_for_speed(player.pspeed));
    for (int i = mon_max - 1; i >= 1; --i) {
        monster_type &m = mon_list[i];
        if (!m.r_idx) continue;
        // The sum is made in an int and capped because the field holds only 8 bits: 250 + 10 would
        // otherwise wrap round to 4 and cost the monster its turn.
        int energy = m.energy + energy_for_speed(m.mspeed);
        m.energy = static_cast<uint8_t>(energy > 255 ? 255 : energy);
    }
}

// Day and night in the town, restocking in the dungeon.
void town_and_stores() {
    // Stores change only while the player is in the dungeon, at every 10000th game turn; in the
    // town this branch is passed over and only day and night are handled.
    if (player.depth) {
        if (game_turn % 10000 != 0) return;
        if (op_ptr->opt[OPT_cheat_xtra]) msg_print("店を更新しています...");
        for (int n = 0; n < STORE_COUNT; ++n) {
            if (n != STORE_HOME) store_restock(n);
        }
        // One restocking in 25 also gives a store a new owner. The draw is repeated until it
        // misses the home, which is left out here as it is in the restocking.
        if (rand_int(25) == 0) {
            int n;
            do {
                n = rand_int(STORE_COUNT);
            } while (n == STORE_HOME);
            if (op_ptr->opt[OPT_cheat_xtra]) msg_print("店主をシャッフルしています...");
            store_new_owner(n);
        }
        if (op_ptr->opt[OPT_cheat_xtra]) msg_print("終了。");
    } else if (game_turn % 50000 == 0) {
        // Dawn and dusk alternate every 50000 game turns: 100000 and 200000 are dawn, 50000 and
        // 150000 are dusk.
        bool dawn = game_turn % 100000 == 0;
        msg_print(dawn ? "夜が明けた。" : "日が沈んだ。");
        light_town(dawn);
    }
}

void digest_and_starve() {
    // An overfed player loses 100 food at every world tick, whatever the speed or digestion; below
    // that limit food falls only at every 100th game turn.
    if (player.food >= PY_FOOD_MAX) {
        set_food(player.food - 100);
    } else if (game_turn % 100 == 0) {
        // Faster players burn more food. If the speed gives 10 energy, the cost is 20, or 50 with
        // regeneration, or 40 with slow digestion as well. The floor of 1 keeps food falling even
        // when the sum drops to zero or less.
        int d = 2 * energy_for_speed(player.pspeed);
        if (player.regenerate) d += 30;
        if (player.slow_digest) d -= 10;
        if (d < 1) d = 1;
        set_food(player.food - d);
    }
    // Damage grows with hunger: 35 below the limit costs 3 hit points. The division rounds down,
    // so the first nine points below cost 0.
    if (player.food < PY_FOOD_STARVE) take_hit((PY_FOOD_STARVE - player.food) / 10, "空腹");
}

// Gives the rate for regenerate_hp and regenerate_mana, falling with hunger from 197 through 98
// and 33 to 0. It can also make the player faint, so it must be called just once per world tick.
int regeneration_rate() {
    int rate = PY_REGEN_NORMAL;
    if (player.food < PY_FOOD_WEAK) {
        rate = player.food >= PY_FOOD_FAINT ? PY_REGEN_WEAK : player.food >= PY_FOOD_STARVE ? PY_REGEN_FAINT : 0;
        // A player already paralysed cannot faint again, so fits do not add up. A fit sets the
        // counter to between 1 and 5.
        if (player.food < PY_FOOD_FAINT && !player.paralyzed && rand_int(100) < 10) {
            msg_print("あまりにも空腹で気絶してしまった。");
            disturb_player(true);
            set_paralyzed(player.paralyzed + 1 + rand_int(5));
        }
    }
    // The two doublings stack: 197 becomes 788 for a regenerating player who rests. A starving
    // player's 0 stays 0.
    if (player.regenerate) rate *= 2;
    if (player.searching || player.resting) rate *= 2;
    return rate;
}

// Lowers each running effect by one world tick. Every change goes through the effect's own setter
// instead of writing the counter, and the table pairs the two, so a new plain countdown needs only
// a new row.
void count_down_timed() {
    struct countdown {
        int16_t player_type::*counter;
        bool (*set)(int);
    };
    static const countdown order[] = {
        {&player_type::image, set_image},           {&player_type::blind, set_blind},
        {&player_type::tim_invis, set_tim_invis},   {&player_type::tim_infra, set_tim_infra},
        {&player_type::paralyzed, set_paralyzed},   {&player_type::confused, set_confused},
        {&player_type::afraid, set_afraid},         {&player_type::fast, set_fast},
        {&player_type::slow, set_slow},             {&player_type::protevil, set_protevil},
        {&player_type::invuln, set_invuln},         {&player_type::hero, set_hero},
        {&player_type::shero, set_shero},           {&player_type::blessed, set_blessed},
        {&player_type::shield, set_shield},         {&player_type::oppose_acid, set_oppose_acid},
        {&player_type::oppose_elec, set_oppose_elec}, {&player_type::oppose_fire, set_oppose_fire},
        {&player_type::oppose_cold, set_oppose_cold}, {&player_type::oppose_pois, set_oppose_pois},
    };
    for (const countdown &c : order) {
        if (player.*c.counter) c.set(player.*c.counter - 1);
    }
    int ind = player.stat_ind[A_CON];
    // The index is clamped to the 38 entries of the table, and the added 1 lets even the lowest
    // constitution recover. Index 20 reads 3, so poison, stun and cuts drop by 4; a counter of 1
    // then passes -3 to its setter.
    int adjust = tab_con_recovery[ind < 0 ? 0 : ind > 37 ? 37 : ind] + 1;
    if (player.poisoned) set_poisoned(player.poisoned - adjust);
    if (player.stun) set_stun(player.stun - adjust);
    // A cut above 1000 does not close by itself; the setter gets the same value back.
    if (player.cut) set_cut(player.cut > 1000 ? player.cut : player.cut - adjust);
}

// The light source burns its fuel; artifacts shine for ever.
void burn_light() {
    object_type &o = pack_items[SLOT_LIGHT];
    // Here pval is the fuel left. Lights with a name1 and lights already at 0 are passed over.
    if (o.k_idx && k_info[o.k_idx].tval == TV_LITE && !o.name1 && o.pval > 0) {
        o.pval--;
        // The equipment window is refreshed at every hundredth step, and at each step once fewer
        // than 100 remain, rather than at every tick.
        if (o.pval < 100 || o.pval % 100 == 0) player.window |= PW_EQUIP;
        if (player.blind) {
            // A blind player's light keeps its last step of fuel, so it goes out, with its
            // message, only after sight has returned.
            if (o.pval == 0) o.pval = 1;
        } else if (o.pval == 0) {
            disturb_player(false);
            msg_print("明かりが消えてしまった！");
        } else if (o.pval < 100 && o.pval % 10 == 0) {
            if (op_ptr->opt[OPT_disturb_minor]) disturb_player(false);
            msg_print("明かりが微かになってきている。");
        }
    }
    player.update |= PU_TORCH;
}

void word_of_recall() {
    if (!player.word_recall) return;
    // Nothing happens until the count reaches zero; the journey is made on that tick alone.
    if (--player.word_recall != 0) return;
    disturb_player(false);
    sound(MSG_TPLEVEL);
    if (player.depth) {
        msg_print("上に引っ張りあげられる感じがする！");
        player.depth = 0;
    } else {
        msg_print("下に引きずり降ろされる感じがする！");
        // A character who has never been below the town still goes to level 1.
        player.depth = player.max_depth < 1 ? 1 : player.max_depth;
    }
    player.leaving = true;
}

}  // namespace

void play_ambient_sound() {
    if (player.depth == 0) {
        sound(game_turn % 100000 < 5000 ? MSG_AMBIENT_DAY : MSG_AMBIENT_NITE);
    } else if (player.depth <= 20) {
        sound(MSG_AMBIENT_DNG1);
    } else if (player.depth <= 40) {
        sound(MSG_AMBIENT_DNG2);
    } else if (player.depth <= 60) {
        sound(MSG_AMBIENT_DNG3);
    } else if (player.depth <= 80) {
        sound(MSG_AMBIENT_DNG4);
    } else {
        sound(MSG_AMBIENT_DNG5);
    }
}

// Monsters are called before each player action with the player's energy plus one, and with 100
// when the player can no longer act. Then the world is processed and energy handed out. As soon as
// the player is leaving, the rest is skipped, so an unfinished turn neither gives energy nor
// advances game_turn.
bool process_game_turn() {
    list_upkeep();
    while (player.energy >= 100 && !player.leaving) {
        process_monsters(player.energy + 1);
        // The monsters' actions may have ended the level, and then the player must not act on it.
        if (player.leaving) break;
        take_player_turn();
    }
    after_phase();
    if (player.leaving) return false;
    process_monsters(100);
    after_phase();
    if (player.leaving) return false;
    world_tick();
    after_phase();
    if (player.leaving) return false;
    gain_energy();
    ++game_turn;
    return true;
}

void run_game_turns() {
    while (!player.leaving) {
        if (!process_game_turn()) break;
    }
}

void world_tick() {
    // The world runs at every tenth game turn. The intervals tested below and in the helpers, such
    // as 100 or 10000, are multiples of ten; any other interval would be partly missed.
    if (game_turn % 10 != 0) return;
    if (game_turn % 25000 == 0) play_ambient_sound();
    town_and_stores();
    // One chance in 160 per tick, so a new monster is tried about once in 1600 game turns.
    if (rand_int(160) == 0) alloc_monster(25, false);
    if (game_turn % 100 == 0) regenerate_monsters();

    if (player.poisoned) take_hit(1, "毒");
    if (player.cut) take_hit(player.cut > 200 ? 3 : player.cut > 100 ? 2 : 1, "致命傷");

    digest_and_starve();
    // Read after digestion, so the rate already follows the food level of this tick.
    int rate = regeneration_rate();
    if (player.csp < player.msp) regenerate_mana(rate);
    if (player.chp < player.mhp) {
        bool hurt = player.paralyzed || player.poisoned || player.stun || player.cut;
        // A hurt player gets rate 0, which leaves only the base of 1442/65536 of a hit point:
        // about one point in 46 ticks. Mana is not held back this way.
        regenerate_hp(hurt ? 0 : rate);
    }

    count_down_timed();
    burn_light();

    if (player.exp_drain && rand_int(100) < 10 && player.exp > 0) {
        player.exp--;
        // The maximum falls along with the current value, so the drained point is not left as a
        // difference to be restored.
        player.max_exp--;
        check_experience();
    }

    recharge_items();
    sense_inventory();
    if (player.teleport && rand_int(100) == 0) teleport_player(40);
    word_of_recall();
}

// Adds a gain counted in 65536ths of a point and carries the remainder in fraction. With maximum
// 200, rate 197 and base 1442 the gain is 40842: the first tick adds no whole point, the second
// reaches 81684, which gives one point and leaves 16148.
static void regenerate(int16_t &current, uint16_t &fraction, int maximum, int rate, int base, uint32_t redraw) {
    int16_t old = current;
    int32_t gain = maximum * rate + base;
    int32_t value = current + (gain >> 16);
    // The sum is capped before it is narrowed to 16 bits, where it would turn negative.
    if (current > 0 && value > 32767) value = 32767;
    uint32_t frac = fraction + (gain & 0xFFFF);
    if (frac >= 0x10000) {
        frac -= 0x10000;
        value++;
    }
    current = static_cast<int16_t>(value);
    fraction = static_cast<uint16_t>(frac);
    if (current >= maximum) {
        current = static_cast<int16_t>(maximum);
        // At the maximum the remainder is dropped, so a later wound starts healing from nothing.
        fraction = 0;
    }
    // Most gains move only the fraction; the display is asked to redraw when a whole point
    // changed.
    if (current != old) {
        player.redraw |= redraw;
        player.window |= PW_PLAYER_0 | PW_PLAYER_1;
    }
}

void regenerate_hp(int rate) {
    regenerate(player.chp, player.chp_frac, player.mhp, rate, PY_REGEN_HPBASE, PR_HP);
}

void regenerate_mana(int rate) {
    regenerate(player.csp, player.csp_frac, player.msp, rate, PY_REGEN_MNBASE, PR_MANA);
}

void regenerate_monsters() {
    for (int i = 1; i < mon_max; ++i) {
        monster_type &m = mon_list[i];
        if (!m.r_idx || m.hp >= m.maxhp) continue;
        // One hundredth of the maximum, rounded down but at least 1: a monster with 250 gains 2,
        // or 4 if it regenerates, and one with 30 still gains 1.
        int gain = m.maxhp / 100;
        if (!gain) gain = 1;
        if (mr_info[m.r_idx].flags2 & RF2_REGENERATE) gain *= 2;
        m.hp = static_cast<int16_t>(m.hp + gain > m.maxhp ? m.maxhp : m.hp + gain);
        if (player.health_who == i) player.redraw |= PR_HEALTH;
    }
}

// Tells of a recharged item only when its inscription asks for it with "!!".
void recharge_notice(const object_type *o) {
    const char *note = text_store_get(o->note);
    if (!note || !find_text(note, "!!")) return;
    char name[120];
    object_desc(name, sizeof(name), o, false, 0);
    msg_print_fmt("%sは再充填された。", name);
}

void recharge_items() {
    bool equipment_changed = false;
    for (int i = SLOT_WEAPON; i < PACK_SLOTS; ++i) {
        object_type &o = pack_items[i];
        if (!o.k_idx || o.timeout <= 0) continue;
        // Equipment has a timeout of its own in each slot and loses one per call, unlike the rods
        // below, where a stack shares one timeout.
        if (--o.timeout == 0) recharge_notice(&o);
        equipment_changed = true;
    }
    if (equipment_changed) player.window |= PW_EQUIP;

    for (int i = 0; i < PACK_SIZE; ++i) {
        object_type &o = pack_items[i];
        if (!o.k_idx || k_info[o.k_idx].tval != TV_ROD || o.timeout <= 0) continue;
        int per_rod = k_info[o.k_idx].pval;
        if (per_rod < 1) per_rod = 1;  // a kind without a recharge time still counts one rod per turn
        // Rounds up to the number of rods still charging; each takes one off the shared timeout.
        // Three rods of 10 with 25 left count as 3 and go to 22, then to 19. That is 2 still
        // charging, so one rod has become ready.
        int charging = (o.timeout + per_rod - 1) / per_rod;
        if (charging > o.number) charging = o.number;
        o.timeout = static_cast<int16_t>(o.timeout > charging ? o.timeout - charging : 0);
        int still = (o.timeout + per_rod - 1) / per_rod;
        if (still < charging) {
            // A rod has become ready, so the stack may now combine with another and its line in
            // the pack is out of date.
            player.notice |= PN_COMBINE;
            player.window |= PW_INVEN;
            if (o.timeout == 0) recharge_notice(&o);
        }
    }

    for (int i = 1; i < o_max; ++i) {
        object_type &o = o_list[i];
        if (!o.k_idx || k_info[o.k_idx].tval != TV_ROD || o.timeout <= 0) continue;
        // On the floor the whole stack counts down, whether or not each rod is still charging, and
        // no notice is given.
        o.timeout = static_cast<int16_t>(o.timeout > o.number ? o.timeout - o.number : 0);
    }
}

// Repeats commands until one uses energy or the player leaves the level, so looking something up
// costs no turn. Paralysis, resting, running and repeated commands are served before a new command
// is asked for.
void take_player_turn() {
    script_player_turn();

    if (player.resting < 0) {
        // Negative values come from do_cmd_rest: -1 rests until hit points and mana are full, -2
        // until the listed conditions have passed as well.
        bool full = player.chp == player.mhp && player.csp == player.msp;
        bool clear = !player.blind && !player.confused && !player.poisoned && !player.afraid && !player.stun &&
                     !player.cut && !player.slow && !player.paralyzed && !player.image && !player.word_recall;
        if (full && (player.resting == -1 || clear)) disturb_player(false);
    }

    if (!op_ptr->opt[OPT_avoid_abort] &&
        (player.running || player.command_rep || (player.resting && game_turn % 128 == 0))) {
        char key = 0;
        // The key is taken without waiting, and 0 means there was one. Resting looks only at every
        // 128th game turn, running and repeating at each turn. The flush then drops further keys,
        // so they are not taken as commands.
        if (Term_get_key(&key, false, true) == 0) {
            flush();
            disturb_player(false);
            msg_print("中断しました。");
        }
    }

    do {
        notice_stuff();
        handle_stuff();
        move_cursor_to_grid(player.py, player.px);
        if (op_ptr->opt[OPT_fresh_before]) Term_refresh();

        // The slot beyond the pack is emptied before any command can run, and the notices are
        // served again so that the display shows the result.
        if (pack_items[SLOT_OVERFLOW].k_idx) {
            drop_overflow_item();
            notice_stuff();
            handle_stuff();
        }

        // command_see lasts into the next command only when one is already queued, as the shop
        // entrance does in hold_or_pick_up.
        if (!player.command_new) player.command_see = 0;
        player.energy_use = 0;

        if (player.paralyzed || player.stun >= 100) {
            // A knocked out or paralysed player loses the turn without being asked; the energy
            // must be charged or the loop would never end.
            player.energy_use = 100;
        } else if (player.resting) {
            // Only a counted rest runs down here; the negative kinds go on until the check at the
            // top of the function stops them.
            if (player.resting > 0) {
                player.resting--;
                player.redraw |= PR_STATE;
            }
            player.energy_use = 100;
        } else if (player.running) {
            run_one_step(0);
        } else if (player.command_rep) {
            message_mark_read();
            prt("", 0, 0);  // a shorter message must not show the tail of the last one
            dispatch_command();
            if (player.command_rep > 0) player.command_rep--;  // the command may have ended the repeats itself
            player.redraw |= PR_STATE;
        } else {
            if (recall_window_outdated()) {
                player.window |= PW_MONSTER;
                window_stuff();
            }
            move_cursor_to_grid(player.py, player.px);
            request_command(false);
            dispatch_command();
        }

        if (player.energy_use) {
            player.energy = static_cast<int16_t>(player.energy - player.energy_use);
            // A hallucinating player's map is drawn anew after each action that took time.
            if (player.image) {
                player.redraw |= PR_MAP;
                player.window |= PW_MAP;
            }
            repair_monster_flags();
        }
        // Stands outside the energy test, so even a free command ends the showing, but after
        // repair_monster_flags, which still needs the flag.
        if (clear_show_pending) {
            clear_show_pending = false;
            for (int i = 1; i < mon_max; ++i) mon_list[i].mflag &= static_cast<uint8_t>(~MFLAG_SHOW);
        }
    } while (!player.energy_use && !player.leaving);
}
