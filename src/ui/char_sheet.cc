// The character sheet.
#include "ui/char_sheet.h"

#include "data/records.h"
#include "engine/dispatch.h"
#include "foundation/format.h"
#include "player/player.h"
#include "player/sex.h"
#include "player/stats.h"
#include "term/prompt.h"
#include "term/term.h"

// Draws only the names and the stats so far: the rest of the sheet and the flags page come later.
void display_character_sheet(int mode) {
    Term_clear();
    const char *rows[][2] = {
        {"名前", op_ptr->full_name},
        {"性別", sp_ptr->jp_title},
        {"種族", pr_name + pr_info[player.prace].jp_name},
        {"職業", pc_name + pc_info[player.pclass].jp_name},
    };
    for (int i = 0; i < 4; ++i) {
        put_str(rows[i][0], 2 + i, 1);
        c_put_str(TERM_L_BLUE, rows[i][1], 2 + i, 8);
    }
    for (int i = 0; i < A_MAX; ++i) {
        char value[16];
        format_stat(value, sizeof(value), player.stat_max[i]);
        put_str(stat_labels[i], 3 + i, 41);
        c_put_str(TERM_L_GREEN, value, 3 + i, 47);
    }
}

// Not built yet: says so and takes no game time.
void do_cmd_character_sheet() { command_not_ready(); }
