// The record of the player's sex.
#include "player/sex.h"

const player_sex *sp_ptr = &sex_info[SEX_FEMALE];
