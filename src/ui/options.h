// Finding and setting options, and the names of the windows and their flags shown on the options screens.
// The table itself is ui/option_table.h.
#pragma once

#include "term/options.h"

// Window flags: bit n of a window's word shows view n there. Bits 16-31 have no name.
inline constexpr const char *window_flag_names[32] = {
    "持ち物/装備一覧", "装備/持ち物一覧", "キャラクタ情報(基本)", "キャラクタ情報(特別)",
    "キャラクタ情報(簡潔)", "マップ", "メッセージ", "ダンジョン全体図",
    "モンスターの思い出", "アイテムの詳細", "モンスターの一覧", "ステータス",
    "スクリプト変数", "スクリプト・ソース", "ゾルク・メッセージ", "ゾルク・ステータス",
};

constexpr const char *window_flag_label(int bit) {
    return bit >= 0 && bit < 32 && window_flag_names[bit] ? window_flag_names[bit] : "(未使用)";
}

inline constexpr char window_names[8][16] = {"Velmire", "Term-1", "Term-2", "Term-3",
                                            "Term-4", "Term-5", "Term-6", "Term-7"};

// The index of the named option, or -1.
int find_option(const char *name);
// Sets all 256 options to their defaults.
void options_set_defaults();
// At character creation: every birth option into its adult option, every cheat option into its score option.
void options_copy_birth_to_adult();
// On leaving an options page: every cheat option that is on turns its score option on.
void options_mark_cheats();
// Sets one option. Turning a cheat option on marks the character at once by its score option,
// whichever way it was turned on (an options page, a pref file line).
void option_set(int index, bool on);
