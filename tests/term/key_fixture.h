// A main terminal with no front end for the key reader and message tests: keys are typed
// into its queue, pauses are counted, and running out of keys answers Escape.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "foundation/dirs.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/macro.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"
#include "term/term.h"

struct key_terminal {
    static inline int delay_ms = 0;
    static inline int starved = 0;  // waits for a key with none left
    static inline int noises = 0;
    static inline std::string top_row_when_starved;
    static inline char starved_key = ESCAPE;  // what an empty queue answers
    static inline std::string later;           // keys typed one by one once the queue is empty
    static inline std::vector<std::string> top_rows_at_waits;  // the top row whenever a key was waited for
    term t{};
    bool saved_opt[256];
    char saved_dir_pref[DIR_PATH_MAX], saved_dir_user[DIR_PATH_MAX];
    uint32_t saved_window_flag[8];

    static int on_action(int code, int value) {
        if (code == TERM_ACT_DELAY) delay_ms += value;
        if (code == TERM_ACT_NOISE) ++noises;
        if (code == TERM_ACT_EVENT && value == 1 && current_term->key_head == current_term->key_tail) {
            top_rows_at_waits.push_back(wanted_row(0));
            if (!later.empty()) {
                Term_key_add(static_cast<unsigned char>(later[0]));
                later.erase(0, 1);
                return 0;
            }
            ++starved;
            top_row_when_starved = wanted_row(0);
            Term_key_add(starved_key);
        }
        return 0;
    }

    explicit key_terminal(int width = 80, int height = 24) {
        term_open(&t, width, height, 1024);
        t.on_action = on_action;
        term_list[0] = &t;
        Term_make_current(&t);
        Term_clear();
        starved_key = ESCAPE;
        later.clear();
        top_rows_at_waits.clear();
        delay_ms = starved = noises = 0;
        top_row_when_starved.clear();
        macros_clear();
        keymaps_clear();
        triggers_clear();
        message_state_reset();
        inkey_reset();
        repeat_count = repeat_position = 0;
        screen_save_depth = 0;
        std::memcpy(saved_opt, op_ptr->opt, sizeof(saved_opt));
        std::memcpy(saved_dir_pref, dir_pref, sizeof(saved_dir_pref));
        std::memcpy(saved_dir_user, dir_user, sizeof(saved_dir_user));
        std::memcpy(saved_window_flag, op_ptr->window_flag, sizeof(saved_window_flag));
        std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
        std::memset(op_ptr->window_flag, 0, sizeof(op_ptr->window_flag));
        player.command_cmd = player.command_arg = player.command_new = player.command_dir = 0;
    }

    // Leaves nothing behind for tests that run after in the same process.
    ~key_terminal() {
        message_state_reset();
        inkey_reset();
        macros_clear();
        keymaps_clear();
        triggers_clear();
        screen_save_depth = 0;
        screen_overlay_depth = 0;
        game_generated = false;
        std::memcpy(dir_pref, saved_dir_pref, sizeof(saved_dir_pref));
        std::memcpy(dir_user, saved_dir_user, sizeof(saved_dir_user));
        std::memcpy(op_ptr->opt, saved_opt, sizeof(saved_opt));
        std::memcpy(op_ptr->window_flag, saved_window_flag, sizeof(saved_window_flag));
        term_list[0] = nullptr;
        current_term = nullptr;
        term_close(&t);
    }

    void type(const std::string &keys) {
        for (char c : keys) Term_key_add(static_cast<unsigned char>(c));
    }

    // Reads keys with inkey until the queue has run dry.
    std::string read_all() {
        std::string out;
        int before = starved;
        while (t.key_head != t.key_tail || (keymap_next && *keymap_next)) {
            char c = inkey();
            if (starved != before) break;
            if (c) out += c;
        }
        return out;
    }

    std::string row(int y) { return wanted_row(y); }

    // The row's characters as the game wants them shown, trailing blanks removed.
    static std::string wanted_row(int y) {
        std::string out;
        for (int x = 0; x < current_term->width; ++x) {
            uint8_t a;
            char c;
            Term_read_cell(x, y, &a, &c);
            out += c ? c : ' ';
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
};
