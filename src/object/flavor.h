// Flavours and looks: which flavour each kind wears this game, the scroll titles, and the colours
// and symbols objects are drawn with.
#pragma once

#include <cstdint>

#include "object/object.h"

constexpr int SCROLL_TITLES = 50;
constexpr int SCROLL_TITLE_SIZE = 48;
constexpr int TITLE_SYLLABLES = 158;

extern char scroll_titles[SCROLL_TITLES][SCROLL_TITLE_SIZE];       // romanised
extern char scroll_titles_kana[SCROLL_TITLES][SCROLL_TITLE_SIZE];  // the same in katakana
extern const char *const title_syllables[TITLE_SYLLABLES];

// Gives the flavoured kinds their flavours and makes the scroll titles, all from flavour_seed;
// kinds without a flavour become aware.
void flavor_init();
uint8_t object_attr(const object_type *o);
char object_char(const object_type *o);
