// Turning keys into a command with its count, and keys into directions.
#include "term/request_command.h"

#include "foundation/format.h"
#include "foundation/strings.h"
#include "object/item_select.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/macro.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "ui/command_menu.h"

// Turns key presses into the player's command fields and into directions. request_command loops
// until it has a final key: "0" reads a count through read_count, "\" takes the next key without
// its keymap action, "^" makes a control key, and a key with an action loads that action into
// keymap_next and starts another round. The repeat count, the store's key translation and the
// equipment check are applied after the loop.
static void show_count(int count) { prt(format_shared("回数: %d", count), 0, 0); }

// Reads a count after "0"; returns the key that ended it, or 0 when the command was abandoned.
static char read_count() {
    int remembered = player.command_arg;
    int count = 0;
    prt("回数: ", 0, 0);
    char key;
    for (;;) {
        key = inkey();
        if (key == 0x7F || key == '\b') {
            count /= 10;
            show_count(count);
        } else if (key >= '0' && key <= '9') {
            // The count cannot pass 9999, which fits the int16_t it ends in: 999 and a 9 give
            // 9999, and a further digit only rings the bell and sets 9999.
            if (count >= 1000) {
                bell("不当な繰り返し回数!");
                count = 9999;
            } else {
                count = count * 10 + (key - '0');
            }
            show_count(count);
        } else {
            break;
        }
    }
    if (count == 0) count = 99;
    // command_arg is cleared when the request starts, so a value here comes from an earlier count
    // in the same request, and that one wins.
    if (remembered != 0) count = remembered;
    player.command_arg = static_cast<int16_t>(count);
    // Space and Return only end the count, so the command is asked for. Another key is the command
    // itself: "012T" gives count 12 and T.
    if (key == ' ' || key == '\n' || key == '\r') {
        if (!ask_key("コマンド: ", &key)) {
            player.command_arg = 0;
            return 0;
        }
    }
    return key;
}

void request_command(bool shopping) {
    int keyset = keymap_current_set();
    player.command_cmd = 0;
    player.command_arg = 0;
    player.command_dir = 0;

    char cmd;
    for (;;) {
        // A command placed in command_new is used before the keyboard, and cleared so that it runs
        // once.
        if (player.command_new) {
            message_flush();
            cmd = static_cast<char>(player.command_new);
            player.command_new = 0;
        } else {
            message_mark_read();
            waiting_for_command = true;
            cmd = inkey();
            if (op_ptr->opt[OPT_use_command_menu] && !shopping && (cmd == '\r' || cmd == 'X') &&
                !keymap_action(keyset, static_cast<unsigned char>(cmd))) {
                cmd = command_menu_choose();
                if (cmd != ESCAPE) keymap_next = "";  // the menu gives command characters, not keys
            }
        }
        prt("", 0, 0);

        if (cmd == '0') {
            cmd = read_count();
            if (!cmd) continue;
        }
        if (cmd == '\\') {
            ask_key("コマンド: ", &cmd);
            // Even an empty keymap_next is non-null, which stops the expansion below. A pending
            // action is left as it is.
            if (!keymap_next) keymap_next = "";
        }
        if (cmd == '^') {
            if (ask_key("CTRL: ", &cmd)) cmd = KTRL(cmd);
        }
        const char *action = keymap_action(keyset, static_cast<unsigned char>(cmd));
        // Expands only when no action is running, so a key inside an action is not expanded in
        // turn.
        if (action && !keymap_next) {
            copy_bounded(keymap_buffer, action, sizeof(keymap_buffer));
            keymap_next = keymap_buffer;
            continue;
        }
        if (cmd) break;
    }

    player.command_cmd = static_cast<unsigned char>(cmd);
    // A count the player typed is kept; the 99 applies only without one.
    if (op_ptr->opt[OPT_always_repeat] && player.command_arg <= 0 && find_char_dbcs("TBDoc+", cmd) && cmd)
        player.command_arg = 99;
    if (shopping) {
        if (cmd == 'm' || cmd == 'p') player.command_cmd = 'g';
        if (cmd == 's') player.command_cmd = 'd';
    }

    // The equipment check takes the key, not the command, so this searches for the first key whose
    // action is exactly this one character. Without such a key the command stands for itself.
    char pressed = static_cast<char>(player.command_cmd);
    for (int k = 0; k < 256; ++k) {
        const char *act = keymap_action(keyset, static_cast<unsigned char>(k));
        if (act && act[0] == static_cast<char>(player.command_cmd) && act[1] == '\0') {
            pressed = static_cast<char>(k);
            break;
        }
    }
    if (!equipment_allows_command(pressed)) player.command_cmd = '\n';
    prt("", 0, 0);
}

int key_to_direction(char key) {
    int d = 0;
    if (key >= '0' && key <= '9') {
        d = key - '0';
    } else if (const char *act = keymap_action(keymap_current_set(), static_cast<unsigned char>(key))) {
        // Runs to the end of the action, so its last digit wins: ";4" gives 4.
        for (const char *s = act; *s; ++s)
            if (*s >= '0' && *s <= '9') d = *s - '0';
    }
    return d == 5 ? 0 : d;
}
