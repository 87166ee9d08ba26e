// The shared text store: owned texts named by small indexes (object inscriptions).
#pragma once

#include <cstdint>

constexpr int TEXT_STORE_MAX = 512;

uint16_t text_store_add(const char *text);
const char *text_store_get(int index);  // nullptr for index 0 and out-of-range indexes
void text_store_free();
