// A game for the benchmarks: start-up, a new character and levels, as the program itself does them.
#include "support/bench_world.h"

#include <cstdio>
#include <cstdlib>

#include "data/game_state.h"
#include "dungeon/generate.h"
#include "engine/game.h"
#include "foundation/dirs.h"
#include "foundation/report.h"
#include "monster/monster_list.h"
#include "object/object_list.h"
#include "player/player.h"
#include "term/options.h"
#include "term/term.h"

namespace {

term screen;
std::string typed;  // keys the game has still to read
size_t next_key = 0;

int silent_text(int, int, int, uint8_t, const char *) { return 0; }
int silent_wipe(int, int, int) { return 0; }
int silent_picture(int, int, int, const uint8_t *, const char *, const uint8_t *, const char *) { return 0; }

int silent_action(int code, int value) {
    if (code != TERM_ACT_EVENT || !value || current_term->key_head != current_term->key_tail) return 0;
    if (next_key < typed.size()) {
        Term_key_add(static_cast<unsigned char>(typed[next_key++]));
        return 0;
    }
    std::fprintf(stderr, "bench: the game waits for a key that no one types\n");
    std::fflush(nullptr);
    std::_Exit(3);
}

void fail(const char *text) {
    std::fprintf(stderr, "bench: the game stopped: %s\n", text);
    std::fflush(nullptr);
    std::_Exit(3);
}

}  // namespace

void world_type(const std::string &keys) { typed.append(keys); }

void world_start(const std::string &lib) {
    program_name = "bench";
    quit_hook = fail;
    fatal_error_hook = fail;
    forced_seed = 1;
    init_directories(lib.c_str());
    check_directories();
    term_open(&screen, 80, 24, 1024);
    screen.on_text = silent_text;
    screen.on_wipe = silent_wipe;
    screen.on_picture = silent_picture;
    screen.on_action = silent_action;
    screen.blank_attr = TERM_WHITE;
    term_list[0] = &screen;
    Term_make_current(&screen);
    install_game_hooks();
    initialise_game();
    engine_ready = true;
}

void world_new_character() {
    world_type("aaa\rBench\r\r");  // the first sex, race and class, the first roll, a name, and begin
    game_in_progress = true;
    begin_game(true);
    op_ptr->opt[OPT_auto_more] = true;  // messages never wait for a key
}

void world_make_level(int depth) {
    wipe_o_list();
    wipe_mon_list();
    player.depth = static_cast<int16_t>(depth);
    generate_level_entry();
}

void world_enter_level() { enter_level(); }
