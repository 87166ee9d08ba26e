// The option table: every option with its index, name, description, default and page.
#include "ui/options.h"

#include "foundation/strings.h"
#include "player/player.h"

int find_option(const char *name) {
    for (int i = 0; i < OPTION_MAX; ++i) {
        if (option_info[i].name && text_equal(option_info[i].name, name)) return i;
    }
    return -1;
}

void options_set_defaults() {
    for (int i = 0; i < OPTION_MAX; ++i) op_ptr->opt[i] = option_info[i].norm;
}

void options_copy_birth_to_adult() {
    for (int i = 0; i < OPTION_GROUP_SIZE; ++i) {
        op_ptr->opt[OPTION_ADULT_START + i] = op_ptr->opt[OPTION_BIRTH_START + i];
        op_ptr->opt[OPTION_SCORE_START + i] = op_ptr->opt[OPTION_CHEAT_START + i];
    }
}

void options_mark_cheats() {
    for (int i = 0; i < OPTION_GROUP_SIZE; ++i) {
        if (op_ptr->opt[OPTION_CHEAT_START + i]) op_ptr->opt[OPTION_SCORE_START + i] = true;
    }
}
