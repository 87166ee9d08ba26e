// The town's stores and the home.
#include "object/store.h"

// No stock exists yet.
void store_maint(int which) {}

// No owners exist yet.
void store_shuffle(int which) {}

// No owners or stock exist yet.
void store_reset(int which) {}
void store_restock(int which) {}

#include "engine/dispatch.h"

// Not built yet: says so and takes no game time.
void do_cmd_enter_store() { command_not_ready(); }
