// TEMPORARY: the race flag bits the grid reads, until the monster flag constants land.
#pragma once

#include "data/names.h"

constexpr uint32_t RF1_CHAR_CLEAR = flag_bit(rf1_names, "CHAR_CLEAR");
constexpr uint32_t RF1_ATTR_CLEAR = flag_bit(rf1_names, "ATTR_CLEAR");
constexpr uint32_t RF1_ATTR_MULTI = flag_bit(rf1_names, "ATTR_MULTI");
constexpr uint32_t RF2_STUPID = flag_bit(rf2_names, "STUPID");
constexpr uint32_t RF2_SMART = flag_bit(rf2_names, "SMART");
