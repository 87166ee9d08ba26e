// The hooks the game calls in the scripts, each with its default when no script answers. Declared here,
// below the rules that call them; the script bridge (script/hooks.cc) defines them.
#pragma once

#include <cstddef>

struct object_type;

// Bytes of a text a hook hands back, with its terminator; longer texts are cut at a character boundary.
constexpr size_t HOOK_TEXT_SIZE = 80;

// True when the script built the level at this depth itself.
bool script_generate_level(int depth);

// A new game's first level, each level made or loaded, each level left.
void script_start_game();
void script_enter_level();
void script_leave_level();

// The end of character creation.
void script_player_birth_done();
// The start of each player turn.
void script_player_turn();
// Offered each command first; true when a script handled it.
bool script_process_command(int command);
// The last step of the derived bonuses: a script may change them.
void script_player_calc_bonus();

// The spell at a position (0-8) of a book; -1 for an empty position or without a script.
int get_spell_index(const object_type *book, int position);
// The name and the short effect text of a spell of the realm whose books have that tval, into a
// buffer of HOOK_TEXT_SIZE bytes; empty without a script.
void get_spell_name(char *buffer, int tval, int spell);
void get_spell_info(char *buffer, int tval, int spell);
// True when the spell was cast; false when it was cancelled (no time passes) or without a script.
bool cast_spell(int tval, int spell);

// The kind a store (0-5) stocks next; -1 when no script chooses one.
int script_get_store_choice(int store);
// True when the store buys the object; without a script only the black market buys.
bool script_store_will_buy(int store, const object_type *o);
// What the object does when activated; nullptr when no script describes it.
const char *describe_item_activation(const object_type *o);
// Applies the effect of using the object at the item index; true when it was used, *ident when the use
// identified the kind. Without a script: neither.
bool use_object(object_type *o, int item, bool *ident);
// A projection reaching the player from the source (a monster index, 0 for none) with the damage and
// element; true when the script applied the effect itself.
bool projection_hit_player(int who, int dam, int typ);
