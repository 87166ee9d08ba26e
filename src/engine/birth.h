// Character creation: sex, race, class, statistics, history, gold and starting kit.
#pragma once

#include <cstdint>

#include "data/records.h"

constexpr int POINT_BUY_LIMIT = 48;
constexpr int POINT_BUY_LOW = 10, POINT_BUY_HIGH = 18;

// The price of each stat value from 10 to 18 when buying stats with points.
inline constexpr int point_costs[] = {0, 1, 2, 4, 7, 11, 16, 22, 30};
static_assert(sizeof(point_costs) / sizeof(point_costs[0]) == POINT_BUY_HIGH - POINT_BUY_LOW + 1);

// The stats shown and compared while rolling: race and class adjustments included.
extern int16_t birth_stat_use[A_MAX];

// The roll before the current one, so the player may go back to it.
struct previous_roll_type {
    bool exists;
    int16_t age, ht, wt, sc;
    int32_t au;
    int16_t stat[A_MAX];
    char history_text[250];
};
extern previous_roll_type previous_roll;

// The whole sequence; returns when a character exists.
void create_character();

// Clears the player and the per-game state of the info arrays, keeping the last choices.
void wipe_player();

// One menu item: the English name, the Japanese name, and grey for a choice not advised.
struct birth_menu_item {
    const char *name;
    const char *jp_name;
    bool grey;
};
enum class menu_end { chosen, back, cancelled };
using birth_menu_info = void (*)(const birth_menu_item &item);
// Runs one menu from the cursor item; the cursor holds the item chosen or left on.
menu_end birth_menu(const birth_menu_item *items, int count, int &cursor, int column, int width,
                    const char *help_topic, birth_menu_info info);
// The three menus; false when the player cancelled.
bool choose_sex_race_class();

// The race and class adjustment of one stat for the current choices.
int birth_stat_adjust(int stat);
int adjust_birth_stat(int value, int steps, bool best);
void roll_stats();
void roll_hitpoints();
void roll_history();
void roll_age_height_weight();
void roll_gold();
// Reads a minimum such as "15" or "18/50" (68); the text is cut at its first "/" and the two parts added.
int parse_roller_minimum(const char *text);
// Each screen: false when the player asked to start again.
bool point_based_stats();
bool roll_character();

// Puts the class's starting items into the pack.
void give_starting_kit();
