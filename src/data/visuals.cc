// The looks that preference files set beside those of the info records.
#include "data/visuals.h"

uint8_t misc_to_attr[256];
char misc_to_char[256];
uint8_t tval_to_attr[128];
