// The repeat buffer: the command and the answers it was given, for repeating it with Ctrl-V.
#pragma once

#include <cstdint>

constexpr int REPEAT_MAX = 20;

extern int32_t repeat_keys[REPEAT_MAX];
extern int16_t repeat_count;
extern int16_t repeat_position;

void repeat_add(int32_t value);
bool repeat_next(int32_t *value);
void repeat_discard_rest();
