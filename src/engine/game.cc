// The outer game loop: loading or creating a character, level after level, and the ways out.
#include "engine/game.h"

#include "data/script_hooks.h"
#include "dungeon/cave.h"
#include "dungeon/appearance.h"
#include "dungeon/disturb.h"
#include "dungeon/generate.h"
#include "dungeon/map_display.h"
#include "dungeon/panel.h"
#include "dungeon/quest.h"
#include "dungeon/view.h"
#include "engine/birth.h"
#include "engine/dispatch.h"
#include "engine/game_turn.h"
#include "engine/savefile.h"
#include "foundation/clock.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/jp_text.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "foundation/text_store.h"
#include "monster/monster_list.h"
#include "object/autopick.h"
#include "object/flavor.h"
#include "object/object.h"
#include "object/object_list.h"
#include "object/random_artifacts.h"
#include "object/store.h"
#include "player/names.h"
#include "player/player.h"
#include "player/windows.h"
#include "script/script.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/command_menu.h"
#include "ui/death.h"
#include "ui/message_log.h"
#include "ui/pref_visuals.h"
#include "ui/prefs.h"
#include "ui/scores.h"

// Runs a game from start to finish. begin_game loads a character or creates one, run_game then
// alternates between playing a level and making the next, and finish_game handles the score and
// the screens after death. The loop is steered by three flags in player: leaving ends a level,
// playing says that the session goes on, and is_dead decides how it ends. Commands such as saving
// and retiring only set these flags, and the loop acts on them once the level has returned.
bool game_loaded;
bool game_in_progress;
bool engine_ready;
bool arg_force_original, arg_force_roguelike;
// A negative value means that no seed was given, so 0 is a usable seed. The 64-bit type holds
// every 32-bit seed besides -1.
int64_t forced_seed = -1;

// Clears what belongs to one character so that a new one can begin in the same process. Sex, race
// and class are carried over the wipe. Since the three seeds become 0 here, draw_character_seeds
// must run afterwards.
void game_state_reset() {
    uint8_t psex = player.psex, prace = player.prace, pclass = player.pclass;
    player = player_type{};
    player.psex = psex;
    player.prace = prace;
    player.pclass = pclass;
    gaining_level = false;
    for (object_type &o : pack_items) o = object_type{};
    text_store_free();
    for (quest_entry &q : quest_list) q = quest_entry{};
    for (store_record &st : store_list) {
        // The stock array stays allocated and is cleared over its whole capacity, not just the
        // part in use; a store without an array is skipped.
        for (int i = 0; st.stock && i < st.stock_capacity; ++i) st.stock[i] = object_type{};
        st.stock_count = st.owner_index = 0;
    }
    current_store = current_owner = page_top = 0;
    game_turn = last_level_turn = 0;
    flavour_seed = town_seed = artifact_seed = 0;
    monster_alloc_level = object_alloc_level = 0;
    for (char *title : scroll_titles) title[0] = '\0';
    for (char *title : scroll_titles_kana) title[0] = '\0';
    for (int16_t &stat : birth_stat_use) stat = 0;
    previous_roll = previous_roll_type{};
    clear_pickup_rules();
    game_loaded = game_generated = false;
    refresh_hold_depth = 0;
    shimmer_pending = repair_nice_pending = repair_mark_pending = clear_show_pending = false;
    recall_window_forget();
    random_artifacts_forget();
}

// Switches the generator from its start-up mode to play, seeded from the clock or from
// the command line, unless a loaded save file has already restored its state.
static void seed_game_random() {
    if (!Rand_quick) return;
    uint32_t seed = forced_seed >= 0 ? static_cast<uint32_t>(forced_seed) : static_cast<uint32_t>(clock_now());
    Rand_start_normal(seed);
}

// Each seed lies between 0 and 0x0FFFFFFF. The generator must already be seeded, so that a forced
// seed leads to the same three values every time.
static void draw_character_seeds() {
    flavour_seed = static_cast<uint32_t>(rand_int(0x10000000));
    town_seed = static_cast<uint32_t>(rand_int(0x10000000));
    artifact_seed = static_cast<uint32_t>(rand_int(0x10000000));
}

// Cheating death: the character wakes in the town at full health, marked as a cheater.
static void cheat_death() {
    // Leaves a trace in the character's history: with sc 40 and age 25, the first escape gives sc
    // 0 and age 1, and the next one age 2.
    if (player.sc) player.sc = player.age = 0;
    player.age++;
    player.noscore |= 0x0001;
    msg_print("ウィザードモードに念を送り、死を欺いた。");
    message_flush();
    player.is_dead = false;
    player.chp = player.mhp;
    player.chp_frac = 0;
    player.csp = player.msp;
    player.csp_frac = 0;
    player.blind = player.confused = player.poisoned = player.afraid = 0;
    player.paralyzed = player.image = player.stun = player.cut = 0;
    player.food = 14999;
    // A recall still pending would carry the character off again soon after waking in town, so it
    // is cancelled.
    if (player.word_recall) {
        player.word_recall = 0;
        msg_print("張りつめた大気が流れ去った...");
        message_flush();
    }
    copy_bounded(player.died_from, "死の欺き", sizeof(player.died_from));
    // run_game makes the next level from player.depth, so 0 leads to the town.
    player.depth = 0;
    player.leaving = true;
}

// Loads the user's own pref files and pick-up rules for this character.
static void load_user_prefs() {
    char name[1024];
    // The character's own file is read after the general one, so its settings win where both set
    // the same thing.
    process_pref_file("user.prf");
    format_into(name, sizeof(name), "%s.prf", op_ptr->base_name);
    process_pref_file(name);
    load_command_menu("menu.prf");
    clear_pickup_rules();
    // The rules are looked for in the character's own pref file first; only when that load returns
    // a negative number is the shared file used.
    if (load_pickup_rules(name) < 0) load_pickup_rules("autopick.prf");
}

// The order of the steps matters: the save file is read before the generator is seeded, the seeds
// are drawn before artifacts and flavours are made from them, and the pref files are read before
// the command line has the last word.
void begin_game(bool new_game) {
    // Counts as an overlay until the set-up is done; the matching decrement is near the end.
    // enter_level looks at this depth when it decides whether to hold back map drawing.
    screen_overlay_depth++;

    if (!term_list[0]) quit_program("メイン・ウィンドウが存在しません");
    Term_make_current(term_list[0]);
    if (current_term->height < 24 || current_term->width < 80) quit_program("メイン・ウィンドウが小さすぎます");
    Term_set_cursor_visible(false);

    // Failure here means an unreadable file. A call that succeeds but leaves game_loaded false
    // means that there was no character to load, and a new one is made.
    if (!load_game_file()) quit_program("セーブファイルが壊れています");
    if (!game_loaded) {
        new_game = true;
        level_exists = false;
    }
    // The name must not be empty, since the pref files and the character dump are named after it.
    if (!op_ptr->base_name[0]) copy_bounded(op_ptr->base_name, "PLAYER", sizeof(op_ptr->base_name));

    seed_game_random();

    if (new_game) {
        level_state_reset();
        game_state_reset();
        player.depth = 0;
        draw_character_seeds();
        create_character();
        if (op_ptr->opt[OPT_adult_rand_artifacts]) make_random_artifacts(artifact_seed);
        game_turn = 1;
    }

    make_save_name(savefile_path[0] == '\0');

    prt("お待ち下さい...", 0, 0);
    Term_refresh();
    if (arg_wizard && wizard_mode_confirmed()) {
        player.noscore |= 0x0002;
        player.wizard = true;
    }

    flavor_init();
    reset_visuals();
    op_ptr->window_flag[1] |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
    op_ptr->window_flag[1] |= PW_MESSAGE | PW_MONSTER;
    load_user_prefs();
    // These follow the pref files, which could otherwise overrule the command line. If both flags
    // are set, the roguelike keys win.
    if (arg_force_original) op_ptr->opt[OPT_rogue_like_commands] = false;
    if (arg_force_roguelike) op_ptr->opt[OPT_rogue_like_commands] = true;
    Term_action(TERM_ACT_REACT, 0);

    // A level restored from the save file is kept; a new character, or one saved without a level,
    // gets a fresh one.
    if (!level_exists) generate_level_entry();

    game_generated = true;
    screen_overlay_depth--;
    player.playing = true;
    // A character loaded with negative hit points counts as dead, and run_level then returns
    // before any turn is played.
    if (player.chp < 0) player.is_dead = true;
    // The script hooks run here for new games only; for later levels run_game calls them itself.
    if (new_game) {
        script_start_game();
        script_enter_level();
    }
}

void run_game(bool new_game) {
    begin_game(new_game);
    for (;;) {
        play_ambient_sound();
        run_level();
        close_level();

        // Alive and no longer playing means that the player saved and quit. This is tested before
        // the objects and monsters are wiped.
        if (!player.playing && !player.is_dead) break;
        wipe_o_list();
        wipe_mon_list();
        message_flush();

        // Escaping death is offered only while playing is still true. retire_command sets it to
        // false, so a character who retires is not asked.
        if (player.playing && player.is_dead && (player.wizard || op_ptr->opt[OPT_cheat_live])) {
            if (!ask_yes_no("死にますか? ")) cheat_death();
        }
        if (player.is_dead) break;

        script_leave_level();
        generate_level_entry();
        script_enter_level();
    }
    finish_game();
}

// Finishes pending updates while the level still exists, then forgets the target and the tracked
// monster, because run_game wipes the monster list soon after.
void close_level() {
    notice_stuff();
    handle_stuff();
    player.target_set = player.target_who = 0;
    player.health_who = 0;
    clear_view();
}

// A player who came by a staircase arrives on one, where the level allows it.
static void connect_stairs() {
    // A quest level gets no connected staircase down; one leading up is still allowed.
    bool down = player.create_down_stair && !is_quest_level(player.depth);
    bool up = player.create_up_stair;
    // Cleared before the early returns, so that a request that cannot be met does not carry over
    // to a later level.
    player.create_down_stair = player.create_up_stair = false;
    if (!player.depth || !op_ptr->opt[OPT_dungeon_stair] || !(down || up)) return;
    int y = player.py, x = player.px;
    if (!grid_is_changeable(y, x)) return;
    delete_object(y, x);
    // If both directions were requested, the staircase leads down.
    set_terrain(y, x, down ? TERRAIN_DOWN_STAIR : TERRAIN_UP_STAIR);
    grid_flags[y][x] |= GRID_MEMO;
}

// Prepares a generated level for play: resets the leftover command and target, records the deepest
// depth and highest level, places a connecting staircase, and then works out light and view before
// the map is drawn.
void enter_level() {
    current_term->map_row_offset = 66;
    current_term->map_col_offset = 198;

    player.leaving = false;
    player.command_cmd = player.command_new = player.command_rep = 0;
    player.command_arg = player.command_dir = 0;
    player.target_set = player.target_who = 0;
    player.health_who = 0;

    shimmer_pending = repair_nice_pending = repair_mark_pending = clear_show_pending = true;
    disturb_player(true);

    if (player.max_lev < player.lev) player.max_lev = player.lev;
    if (player.max_depth < player.depth) player.max_depth = player.depth;
    connect_stairs();
    panel_recenter_player();
    message_flush();

    // The map is drawn once, after the view: not before it, nor grid by grid while the view is made.
    // Looks drawn at random are still drawn as often as ever, to keep the same random numbers.
    bool map_once = !map_looks_random();
    // Held until the matching decrement below, so that the half-built screen is not shown.
    refresh_hold_depth++;
    Term_clear();
    player.update |= PU_BONUS | PU_HP | PU_MANA | PU_SPELLS | PU_TORCH;
    // Drops a map redraw left over from before, as the handle_stuff below would otherwise draw the
    // map without a view.
    if (map_once) player.redraw &= ~PR_MAP;
    handle_stuff();
    player.update |= PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_DISTANCE | PU_FORGET_FLOW | PU_UPDATE_FLOW;
    player.redraw = PR_ALL;
    player.window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1 | PW_MONSTER | PW_MONLIST | PW_MAP | PW_OVERHEAD;
    // Single grids are held back only if the full redraw will really draw the map. With an overlay
    // open it would not, and the held changes would be lost from the screen.
    grid_redraws_held = map_once && game_generated && !screen_overlay_depth;  // else no map is drawn below
    handle_stuff();
    grid_redraws_held = false;
    refresh_hold_depth--;
    player.update |= PU_BONUS | PU_HP | PU_MANA | PU_SPELLS | PU_TORCH;
    player.notice |= PN_COMBINE | PN_REORDER;
    handle_stuff();
    Term_refresh();
}

void run_level() {
    enter_level();
    // Happens when begin_game found negative hit points; the main loop then deals with the death.
    if (player.is_dead) return;
    if (player.depth) msg_print(level_feeling_text());
    // Set once the level is made, so that monsters and objects appearing during play are matched
    // to its depth.
    monster_alloc_level = object_alloc_level = player.depth;
    run_game_turns();
}

// The death menu: dump, character pages, messages, scores and items, until Escape is confirmed.
static void death_menu() {
    for (;;) {
        prt("['i'情報, 'm'メッセージ, 'f'ファイル, 'v'スコア, 'x' アイテム, or ESC]", 23, 1);
        char key = inkey();
        switch (key) {
        case ESCAPE:
            // Only a confirmed Escape leaves the menu; after a refusal the loop shows the prompt
            // again.
            if (ask_yes_no("終了しますか？ ")) return;
            break;
        case 'f':
        case 'F': {
            char name[80];
            format_into(name, sizeof(name), "%s.txt", op_ptr->base_name);
            // A cancelled prompt, an empty name or one that starts with a space writes nothing.
            if (ask_string("ファイルネーム: ", name, sizeof(name)) && name[0] && name[0] != ' ') {
                screen_save();
                int result = write_character_dump(name);
                screen_load();
                msg_print(result == 0 ? "キャラクタ情報のファイルへの書き出しに成功しました。"
                                      : "キャラクタ情報のファイルへの書き出しに失敗しました！");
                message_flush();
            }
            break;
        }
        case 'i':
        case 'I':
            screen_save();
            show_final_info();
            screen_load();
            break;
        case 'm':
        case 'M':
            screen_save();
            show_message_log();
            screen_load();
            break;
        case 'v':
        case 'V':
            screen_save();
            display_scores_after_death();
            screen_load();
            break;
        case 'x':
        case 'X':
            screen_save();
            Term_clear();
            examine_items_after_death();
            screen_load();
            break;
        default:
            break;
        }
    }
}

static void after_death() {
    if (player.total_winner) show_retirement_screen();
    // The save comes before reveal_belongings, while the menu comes after it, so the item pages
    // and the dump work with identified belongings.
    if (!save_game_file()) {
        msg_print("セーブ失敗！");
        message_flush();
    }
    draw_tombstone();
    reveal_belongings();
    enter_score();
    flush();
    message_flush();
    death_menu();
}

void finish_game() {
    handle_stuff();
    message_flush();
    flush();
    screen_overlay_depth++;

    char path[1024];
    join_path(path, sizeof(path), dir_apex, "scores.raw");
    // Opened before the branch, because entering a score and predicting one both come after it; -1
    // marks it as closed again at the end.
    score_fd = open_file_raw(path, FILE_READ_WRITE);

    if (player.is_dead) {
        after_death();
    } else {  // the quit command has saved the living character
        prt("リターンキーか ESC キーを押して下さい。", 0, 40);
        // Escape skips the predicted ranking; any other key shows it.
        if (inkey() != ESCAPE) predict_score();
    }

    close_file_raw(score_fd);
    score_fd = -1;
    screen_overlay_depth--;
}

// The game is written at rest: repeats, resting and running stop; searching, a mode, stays on.
bool save_game_command() {
    disturb_player(false);
    message_flush();
    handle_stuff();
    prt("ゲームをセーブしています...", 0, 0);
    Term_refresh();
    // died_from doubles as a status line in the save file, so it is changed just for the write and
    // afterwards set to the text for a living character, whether or not the write succeeded.
    copy_bounded(player.died_from, "(セーブ)", sizeof(player.died_from));
    bool saved = save_game_file();
    prt(saved ? "ゲームをセーブしています... 終了" : "ゲームをセーブしています... 失敗！", 0, 0);
    Term_refresh();
    copy_bounded(player.died_from, "(元気に生きている)", sizeof(player.died_from));
    return saved;
}

// A winner confirms once. Anyone else must answer yes and then press '@'; any other key cancels.
void retire_command() {
    flush();
    if (player.total_winner) {
        if (!ask_yes_no("引退しますか? ")) return;
    } else {
        if (!ask_yes_no("本当に自殺するのですか? ")) return;
        prt("自殺の確認のため '@' を押して下さい: ", 0, 0);
        // Drops keys typed ahead, so that the '@' has to be pressed after the prompt appears.
        flush();
        char key = inkey();
        prt("", 0, 0);
        if (key != '@') return;
    }
    // With is_dead true and playing false, run_game goes past the offer to cheat death and on to
    // finish_game, which treats this as a death.
    player.is_dead = true;
    player.playing = false;
    player.leaving = true;
    copy_bounded(player.died_from, "途中終了", sizeof(player.died_from));
}
