// The six statistics: their scale, the table index, gain, loss and restoration with their messages.
#pragma once

#include <cstdint>

#include "data/records.h"

constexpr int STAT_TABLE_SIZE = 38;
constexpr int STAT_GAIN_LIMIT = 118;  // 18/100: potions of gain stop here

// The stat labels of the side panel, the sheet and the creation screens; the reduced form below the top value.
inline constexpr const char *stat_labels[] = {"腕力 :", "知能 :", "賢さ :", "器用 :", "耐久 :", "魅力 :"};
inline constexpr const char *reduced_stat_labels[] = {"腕力x:", "知能x:", "賢さx:", "器用x:", "耐久x:", "魅力x:"};
static_assert(sizeof(stat_labels) / sizeof(stat_labels[0]) == A_MAX);
static_assert(sizeof(reduced_stat_labels) / sizeof(reduced_stat_labels[0]) == A_MAX);

// 3..18 plain, 19..237 stand for 18/01..18/219; the table index runs 0..37.
int stat_index(int value);
// Moves a value by steps: one point below 18, ten percentile points above.
int modify_stat(int value, int steps);
// "    17", " 18/05", "18/100", "18/***": six bytes, for the side panel and the character sheet.
void format_stat(char *buffer, int size, int value);

bool inc_stat(int stat);
bool dec_stat(int stat, int amount, bool permanent);
bool res_stat(int stat);
// The same, each with its message; the result says whether the player noticed.
bool do_inc_stat(int stat);
bool do_dec_stat(int stat);
bool do_res_stat(int stat);
