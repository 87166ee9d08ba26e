// The character's names: the full name, the base name made from it, and the save file named after it.
#include "player/names.h"

#include "data/game_state.h"
#include "foundation/dirs.h"
#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/jp_text.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "term/options.h"
#include "term/prompt.h"

constexpr size_t BASE_NAME_BYTES = 8;

// A lead byte counts as a character only with a byte that can end it: a separator or a control
// byte after it never reaches a file name.
void make_save_name(bool build_path) {
    char base[sizeof(op_ptr->base_name)];
    size_t k = 0, cut = 0;
    const char *name = op_ptr->full_name;
    for (size_t i = 0; name[i] && k + 2 < sizeof(base); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (is_lead_byte(c) && is_trail_byte(static_cast<unsigned char>(name[i + 1]))) {
            base[k++] = name[i];
            base[k++] = name[++i];
        } else if (c < 0x20 || c == 0x7F) {
            quit_program_fmt("無効なコントロールコード(0x%02X)があります", static_cast<int>(c));
        } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            base[k++] = static_cast<char>(c);
        } else {
            base[k++] = '_';
        }
        if (k <= BASE_NAME_BYTES) cut = k;  // the cut falls between characters
    }
    base[cut] = '\0';
    if (!base[0]) copy_bounded(base, "PLAYER", sizeof(base));
    copy_bounded(op_ptr->base_name, base, sizeof(op_ptr->base_name));
    if (build_path) join_path(savefile_path, sizeof(savefile_path), dir_save, op_ptr->base_name);
}

void ask_character_name() {
    char name[32];
    copy_bounded(name, op_ptr->full_name, sizeof(name));
    if (ask_string("キャラクターの名前を入力して下さい: ", name, sizeof(name))) {
        copy_bounded(op_ptr->full_name, name, sizeof(op_ptr->full_name));
        make_save_name(false);
    }
}
