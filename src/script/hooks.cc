// The hooks the game calls in the scripts, each with its default when no script answers.
#include "data/script_hooks.h"

#include "object/store.h"

// Always the default: hooks reach the scripts once the script state lands.
bool script_generate_level(int depth) { return false; }

// No script runs yet: each hook keeps its default.
void script_start_game() {}
void script_enter_level() {}
void script_leave_level() {}
void script_player_birth_done() {}
void script_player_turn() {}
bool script_process_command(int command) { return false; }
// No script chooses stock yet, so the shops make none.
int script_get_store_choice(int store) { return -1; }
// No script answers yet: the shops buy nothing, and the black market, which needs no script, buys anything.
bool script_store_will_buy(int store, const object_type *o) { return store == STORE_BLACK_MARKET; }
// No script describes activations yet.
const char *describe_item_activation(const object_type *o) { return nullptr; }
// No script applies effects yet: the use is reported neither identifying nor done.
bool use_object(object_type *o, int item, bool *ident) {
    *ident = false;
    return false;
}
// No script takes over projections yet: the game applies its own effect.
bool projection_hit_player(int who, int dam, int typ) { return false; }
