// The two sexes the player may choose, and the record of the player's own.
#pragma once

enum { SEX_FEMALE, SEX_MALE, MAX_SEXES };

struct player_sex {
    const char *title;     // English
    const char *jp_title;
    const char *winner;    // shown when the game is won
};

inline constexpr player_sex sex_info[] = {
    {"Female", "女性", "女王"},
    {"Male", "男性", "王"},
};
static_assert(sizeof(sex_info) / sizeof(sex_info[0]) == MAX_SEXES);

extern const player_sex *sp_ptr;
