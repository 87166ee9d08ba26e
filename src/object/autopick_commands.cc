// The pick-up rules command.
#include "object/autopick_commands.h"

#include "foundation/format.h"
#include "object/autopick.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"

namespace {

// Replaces the pick-up rules at the player's word: the list is emptied, the file named after
// base_name is loaded, and autopick.prf is tried if that fails, each attempt reporting its
// outcome.
bool reload_from(const char *name) {
    bool loaded = load_pickup_rules(name) == 0;
    if (loaded)
        msg_print_fmt("%sを読み込みました。", name);
    else
        msg_print_fmt("自動拾い設定ファイル'%s'の読み込みに失敗しました。", name);
    return loaded;
}

}  // namespace

void do_cmd_reload_autopick() {
    if (!ask_yes_no("自動拾い設定ファイルをロードしますか? ")) return;
    // Loading appends, so old rules must go first.
    clear_pickup_rules();
    char name[64];
    format_into(name, sizeof(name), "%s.prf", op_ptr->base_name);
    if (!reload_from(name)) reload_from("autopick.prf");
}
