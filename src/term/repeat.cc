// The repeat buffer: the command and the answers it was given, for repeating it with Ctrl-V.
#include "term/repeat.h"

#include "player/player.h"
#include "term/inkey.h"

int32_t repeat_keys[REPEAT_MAX];
int16_t repeat_count;
int16_t repeat_position;

void repeat_add(int32_t value) {
    if (repeat_count >= REPEAT_MAX) return;
    repeat_keys[repeat_count++] = value;
    repeat_position = repeat_count;
}

bool repeat_next(int32_t *value) {
    if (repeat_position >= repeat_count) return false;
    *value = repeat_keys[repeat_position++];
    return true;
}

void repeat_discard_rest() {
    if (repeat_position > 0) --repeat_position;
    repeat_count = repeat_position;
}

void repeat_prepare() {
    int16_t cmd = player.command_cmd;
    if (cmd == ESCAPE || cmd == ' ' || cmd == '\n' || cmd == '\r') return;
    if (cmd == KTRL('V')) {
        repeat_position = 0;
        int32_t recorded;
        if (repeat_next(&recorded)) player.command_cmd = static_cast<int16_t>(recorded);
        return;
    }
    repeat_count = 0;
    repeat_position = 0;
    repeat_add(cmd);
}
