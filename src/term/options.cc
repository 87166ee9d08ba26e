// The player's settings record, which op_ptr reaches.
#include "term/options.h"

static player_other player_settings;
player_other *op_ptr = &player_settings;
