// Reading the player's command: keys into a command with its count, quantities, the repeat of the last
// command, and keys into directions.
#include "player/request_command.h"

#include <cstdint>
#include <cstdlib>

#include "foundation/format.h"
#include "foundation/strings.h"
#include "object/item_select.h"
#include "player/player.h"
#include "term/game_hooks.h"
#include "term/inkey.h"
#include "term/macro.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"

// Turns keys into a command in the player record. request_command loops over pending commands,
// typed keys, counts and keymap actions until one command character remains, and leaves it in
// command_cmd with its count in command_arg. The command then spends that count itself, for
// instance through ask_quantity, which sets it back to 0. repeat_prepare opens the record that
// ask_quantity adds its answers to, so it has to run before the command asks for anything.
static void show_count(int count) { prt(format_shared("回数: %d", count), 0, 0); }

// Reads a count after "0"; returns the key that ended it, or 0 when the command was abandoned.
static char read_count() {
    // Not 0 only when an earlier count was read in the same request; that first count then wins
    // over the new one.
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
            // From 1000 on, one more digit gives 9999 instead of a fifth digit: 999 then 5 makes
            // 9995, 1000 then 5 makes 9999. The count thus fits command_arg.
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
    // No digits, or all of them rubbed out, means 99.
    if (count == 0) count = 99;
    if (remembered != 0) count = remembered;
    player.command_arg = static_cast<int16_t>(count);
    // Space and Return only end the number, so the command is asked for separately; any other key
    // is itself the command.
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
        if (player.command_new) {
            message_flush();
            cmd = static_cast<char>(player.command_new);
            player.command_new = 0;
        } else {
            message_mark_read();
            waiting_for_command = true;
            cmd = inkey();
            // The menu opens only when the key has no keymap action, so a player's own mapping of
            // Return or X comes first.
            if (op_ptr->opt[OPT_use_command_menu] && !shopping && (cmd == '\r' || cmd == 'X') &&
                !keymap_action(keyset, static_cast<unsigned char>(cmd))) {
                cmd = game_hooks.command_menu_choose();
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
            // An empty but non-null keymap_next makes the lookup below leave the character as it
            // is.
            if (!keymap_next) keymap_next = "";
        }
        if (cmd == '^') {
            if (ask_key("CTRL: ", &cmd)) cmd = KTRL(cmd);
        }
        const char *action = keymap_action(keyset, static_cast<unsigned char>(cmd));
        // An action replaces the key and the loop reads again. While keymap_next is set nothing is
        // translated, so an action that contains its own key does not expand without end.
        if (action && !keymap_next) {
            copy_bounded(keymap_buffer, action, sizeof(keymap_buffer));
            keymap_next = keymap_buffer;
            continue;
        }
        if (cmd) break;
    }

    player.command_cmd = static_cast<unsigned char>(cmd);
    if (op_ptr->opt[OPT_always_repeat] && player.command_arg <= 0 && find_char_dbcs("TBDoc+", cmd) && cmd)
        player.command_arg = 99;
    if (shopping) {
        if (cmd == 'm' || cmd == 'p') player.command_cmd = 'g';
        if (cmd == 's') player.command_cmd = 'd';
    }

    // The equipment check takes a key, not a command: the lowest key whose action is exactly this
    // one character, or the command itself when no key has such an action.
    char pressed = static_cast<char>(player.command_cmd);
    for (int k = 0; k < 256; ++k) {
        const char *act = keymap_action(keyset, static_cast<unsigned char>(k));
        if (act && act[0] == static_cast<char>(player.command_cmd) && act[1] == '\0') {
            pressed = static_cast<char>(k);
            break;
        }
    }
    // A refused command becomes Return, which repeat_prepare does not record.
    if (!equipment_allows_command(pressed)) player.command_cmd = '\n';
    prt("", 0, 0);
}

int key_to_direction(char key) {
    int d = 0;
    if (key >= '0' && key <= '9') {
        d = key - '0';
    } else if (const char *act = keymap_action(keymap_current_set(), static_cast<unsigned char>(key))) {
        // The last digit in the action counts, so an action ";4" gives 4.
        for (const char *s = act; *s; ++s)
            if (*s >= '0' && *s <= '9') d = *s - '0';
    }
    return d == 5 ? 0 : d;
}

int ask_quantity(const char *prompt, int maximum) {
    int amount = 1;
    if (player.command_arg) {
        amount = player.command_arg;
        player.command_arg = 0;
    } else if (maximum != 1 && op_ptr->opt[OPT_allow_quantity]) {
        // A replayed command takes its recorded quantity here without a prompt.
        int32_t replayed;
        if (repeat_next(&replayed)) {
            amount = replayed;
        } else {
            char standard[80];
            if (!prompt) {
                format_into(standard, sizeof(standard), "いくつですか (0-%d): ", maximum);
                prompt = standard;
            }
            char answer[80];
            format_into(answer, sizeof(answer), "%d", amount);
            if (!ask_string(prompt, answer, 7)) return 0;
            amount = static_cast<int>(std::strtol(answer, nullptr, 10));
            unsigned char first = static_cast<unsigned char>(answer[0]);
            // A leading letter means the maximum; other text that is no number reads as 0.
            if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) amount = maximum;
        }
    }
    if (amount > maximum) amount = maximum;
    if (amount < 0) amount = 0;
    if (amount) repeat_add(amount);
    return amount;
}

void repeat_prepare() {
    int16_t cmd = player.command_cmd;
    if (cmd == ESCAPE || cmd == ' ' || cmd == '\n' || cmd == '\r') return;
    if (cmd == KTRL('V')) {
        repeat_position = 0;
        int32_t recorded;
        // With nothing recorded the command stays Ctrl-V.
        if (repeat_next(&recorded)) player.command_cmd = static_cast<int16_t>(recorded);
        return;
    }
    repeat_count = 0;
    repeat_position = 0;
    repeat_add(cmd);
}

void command_not_ready() {
    msg_print("そのコマンドはまだ使えない。");
    player.energy_use = 0;
}
