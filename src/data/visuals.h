// The looks that preference files set beside those of the info records: the miscellaneous visual
// table (S lines), which draws bolts and other effects, and the colour of each item family (E lines).
#pragma once

#include <cstdint>

extern uint8_t misc_to_attr[256];
extern char misc_to_char[256];
extern uint8_t tval_to_attr[128];
