// The repeat buffer: the command and the answers it was given, for repeating it with Ctrl-V.
#include "term/repeat.h"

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

