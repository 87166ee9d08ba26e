// The hooks the game calls in the scripts, each with its default when no script answers: every result
// starts at its default, which a failed or incomplete hook call leaves in place.
#include "data/script_hooks.h"

#include "object/store.h"
#include "script/script.h"

static_assert(HOOK_TEXT_SIZE == SCRIPT_TEXT_MAX + 1);

namespace {

// Records go to the scripts as the game's own, writable, as the arguments list reads them.
object_type *record(const object_type *o) { return const_cast<object_type *>(o); }

}  // namespace

bool script_generate_level(int depth) {
    int built = 0;
    script_do_hook("generate_level", "(d)", "d", depth, &built);
    return built != 0;
}

void script_start_game() { script_do_hook("start_game", "()", ""); }
void script_enter_level() { script_do_hook("enter_level", "()", ""); }
void script_leave_level() { script_do_hook("leave_level", "()", ""); }
void script_player_birth_done() { script_do_hook("player_birth_done", "()", ""); }
void script_player_turn() {
    script_show_pending_error();
    script_do_hook("player_turn", "()", "");
}
void script_player_calc_bonus() { script_do_hook("player_calc_bonus", "()", ""); }

bool script_process_command(int command) {
    int handled = 0;
    script_do_hook("process_command", "(d)", "d", command, &handled);
    return handled != 0;
}

int get_spell_index(const object_type *book, int position) {
    int spell = -1;
    script_do_hook("get_spell_index", "(O,d)", "d", record(book), position, &spell);
    return spell;
}

void get_spell_name(char *buffer, int tval, int spell) {
    buffer[0] = '\0';
    script_do_hook("get_spell_name", "(d,d)", "s", tval, spell, buffer);
}

void get_spell_info(char *buffer, int tval, int spell) {
    buffer[0] = '\0';
    script_do_hook("get_spell_info", "(d,d)", "s", tval, spell, buffer);
}

bool cast_spell(int tval, int spell) {
    bool cast = false;
    script_do_hook("cast_spell", "(d,d)", "b", tval, spell, &cast);
    return cast;
}

int script_get_store_choice(int store) {
    int kind = -1;
    script_do_hook("get_store_choice", "(d)", "d", store, &kind);
    return kind;
}

// The black market buys anything without asking the scripts.
bool script_store_will_buy(int store, const object_type *o) {
    if (store == STORE_BLACK_MARKET) return true;
    bool buys = false;
    script_do_hook("store_will_buy", "(d,O)", "b", store, record(o), &buys);
    return buys;
}

const char *describe_item_activation(const object_type *o) {
    static char text[HOOK_TEXT_SIZE];
    text[0] = '\0';
    if (!script_do_hook("describe_item_activation", "(O)", "s", record(o), text) || !text[0]) return nullptr;
    return text;
}

bool use_object(object_type *o, int item, bool *ident) {
    bool identified = false, used = false;
    script_do_hook("use_object", "(O)", "bb", o, &identified, &used);
    *ident = identified;
    return used;
}

bool projection_hit_player(int who, int dam, int typ) {
    bool handled = false;
    script_do_hook("projection_hit_player", "(d,d,d)", "b", who, dam, typ, &handled);
    return handled;
}
