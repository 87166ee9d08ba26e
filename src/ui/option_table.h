// The option table: every option with its index, name, description, default and page, and the rules
// that tie the birth, adult, cheat and score groups together. Built while compiling, so include it only
// where the names or descriptions are needed; the game reads the options through term/options.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "term/options.h"

// Turns one hand-written list of rows into option_info, an array indexed directly by option
// number. make_copies first derives the adult and score texts from the birth and cheat rows, then
// make_table places the rows and those copies in their slots. Both walk the rows in the same
// order, and a running counter pairs each copied row with its text. A bad row reaches
// option_table_fault and stops the compilation, so the program never starts with a broken table.
constexpr int8_t OPTION_PAGE_NONE = -1;

// One slot of the finished table. Slots without an option keep a null name, so test name before
// using the texts.
struct option_type {
    const char *name;  // nullptr: no option at this index
    const char *description;
    bool norm;    // the default
    int8_t page;  // options screen page: 0-6 are keys 1-7, 7 is key J
};

namespace option_rows {
// One listed option as written by hand. Unlike option_type it carries its own index, so gaps in
// the numbering, such as 25-27, need no filler rows.
struct row {
    int index;
    const char *name, *description;
    bool norm;
    int8_t page;
};

// The adult and score options are not listed: they are built from the birth and cheat rows.
inline constexpr row rows[] = {
    {0, "rogue_like_commands", "ローグ風キー配置を使用する", false, 0},
    {1, "quick_messages", "クイック・メッセージを使用する", true, 0},
    {2, "floor_query_flag", "床上のアイテム選択時に確認する", false, 0},
    {3, "carry_query_flag", "アイテムを拾う前に確認する", true, 0},
    {4, "use_old_target", "常に以前のターゲットを指定する", false, 0},
    {5, "always_pickup", "常にアイテムを拾う", false, 0},
    {6, "always_repeat", "コマンド自動繰り返し", false, 0},
    {7, "depth_in_feet", "ダンジョンの深さをフィートで表示する", false, 4},
    {8, "stack_force_notes", "異なる銘のアイテムをまとめる", false, 0},
    {9, "stack_force_costs", "異なる割引表示のアイテムをまとめる", false, 0},
    {10, "show_labels", "装備一覧で装備場所を表示する", true, 4},
    {11, "show_weights", "アイテム一覧で重量を表示する", true, 4},
    {12, "show_choices", "持ち物/装備ウィンドウに選択アイテム表示", true, 4},
    {13, "show_details", "モンスターの思い出を詳しく表示する", true, 4},
    {14, "ring_bell", "ビープ音を鳴らす(エラー時など)", true, 0},
    {15, "show_flavors", "アイテムの外見も表示する", false, 4},
    {16, "run_ignore_stairs", "階段を無視して走る", true, 1},
    {17, "run_ignore_doors", "ドアを無視して走る", true, 1},
    {18, "run_cut_corners", "角は斜めに走る", true, 1},
    {19, "run_use_corners", "角を走っていく", true, 1},
    {20, "disturb_move", "どこのモンスターが動いても行動を中止する", true, 1},
    {21, "disturb_near", "視界内モンスターが動いたら行動を中止する", true, 1},
    {22, "disturb_panel", "画面スクロール時に行動を中止する", true, 1},
    {23, "disturb_state", "自分のステータス変化時に行動を中止する", true, 1},
    {24, "disturb_minor", "些細なことが起きても行動を中止する", true, 1},
    {28, "verify_destroy", "アイテムを破壊するときに確認する", true, 1},
    {29, "verify_special", "特別なコマンドを使うときに確認する", true, 1},
    {30, "allow_quantity", "数量を選べるようにする", true, 1},
    {33, "auto_scum", "階の雰囲気自動選り好み", false, 2},
    {36, "expand_look", "「回りを調べる」コマンドを拡張する", true, 2},
    {37, "expand_list", "「一覧」コマンドを拡張する", true, 2},
    {38, "view_perma_grids", "明るい場所はそのままにする", true, 2},
    {39, "view_torch_grids", "明かりで照らした場所はそのままにする", false, 2},
    {40, "dungeon_align", "ダンジョン生成時に部屋をそろえる", true, 2},
    {41, "dungeon_stair", "階段をつなげてダンジョンを生成する", true, 2},
    {42, "flow_by_sound", "モンスターは現在の位置を追跡する(超重い)", false, 2},
    {43, "flow_by_smell", "モンスターは最近の位置を追跡する(超重い)", false, 2},
    {46, "smart_learn", "モンスターは失敗を学習する", false, 2},
    {47, "smart_cheat", "モンスターはプレイヤーの弱みを突く", false, 2},
    {48, "view_reduce_lite", "走っているときは明かりの半径を減少する", false, 3},
    {49, "hidden_player", "走っているときはプレイヤーを隠す", false, 3},
    {50, "avoid_abort", "連続コマンドはキー入力で中断しない", false, 3},
    {51, "avoid_other", "モンスターの特別な色を使用しない", false, 3},
    {52, "flush_failure", "様々なミス発生時に入力をクリアする", true, 3},
    {53, "flush_disturb", "行動中止時に入力をクリアする", false, 3},
    {55, "fresh_before", "コマンド前に常に入力をクリアする", true, 3},
    {56, "fresh_after", "様々なことの後に画面を再描画する", false, 3},
    {58, "compress_savefile", "セーブ・ファイル中のメッセージを圧縮する", true, 3},
    {59, "hilite_player", "プレイヤーにカーソルを合わせる", false, 4},
    {60, "view_yellow_lite", "明かりの範囲を特別な色で表示する", true, 4},
    {61, "view_bright_lite", "視界の範囲を特別な色で表示する", true, 4},
    {62, "view_granite_lite", "壁を特別な色で表示する(重い)", true, 4},
    {63, "view_special_lite", "床を特別な色で表示する(重い)", true, 4},
    {64, "easy_open", "方向の入力なしにドアの開閉/罠の解除を行う", false, 0},
    {65, "easy_alter", "移動時にドアの開閉/罠の解除を行う", false, 0},
    {66, "easy_floor", "床上で重なったアイテムをリストする", false, 0},
    {67, "show_piles", "重なったアイテム別の文字・色で表示する", false, 4},
    {68, "center_player", "常にプレイヤーを中心に置く(超重い)", false, 4},
    {69, "run_avoid_center", "走っている時は中心に置かない", false, 4},
    {71, "auto_more", "自動的に '-続く-' を飛ばす", false, 1},
    {72, "smart_monsters", "モンスターはより賢く行動する", false, 2},
    {73, "smart_packs", "集団のモンスターは賢く行動する(超重い)", false, 2},
    {121, "use_command_menu", "メニューによるコマンド選択を有効にする", true, 7},
    {122, "old_way_of_qel", "複数アイテムの表示を従来の形式にする", false, 7},
    {123, "english_others", "種族/職業/称号を英語で表示する", false, 7},
    {124, "powerup_home", "我が家を20ページに拡張する", true, 7},
    {125, "english_monster", "モンスター名を英語で表示する", false, 7},
    {126, "english_object", "アイテム名を英語で表示する", false, 7},
    {127, "always_show_list", "選択時には常に一覧を表示する", true, 7},
    {128, "birth_point_based", "初期: ポイントによるステータス設定を行う", false, 5},
    {129, "birth_auto_roller", "初期: ステータスの最小値を設定可能にする", false, 5},
    {130, "birth_maximize", "初期: 種族/職業ボーナスの効果を最大化する", true, 5},
    {131, "birth_preserve", "初期: レベル移動時に伝説のアイテムを保存する", true, 5},
    {132, "birth_ironman", "初期: [鉄人]帰還と上り階段なし", false, 5},
    {133, "birth_no_stores", "初期: [鉄人]店/自宅を使用しない", false, 5},
    {134, "birth_no_artifacts", "初期: [鉄人]伝説のアイテムを生成しない", false, 5},
    {135, "birth_rand_artifacts", "初期: 伝説のアイテムの能力を乱数で決める(beta)", false, 5},
    {136, "birth_no_stacking", "初期: 床に複数のアイテムをおけないようにする", false, 5},
    {160, "cheat_peek", "詐欺: アイテムの生成をのぞき見る", false, 6},
    {161, "cheat_hear", "詐欺: モンスターの生成をのぞき見る", false, 6},
    {162, "cheat_room", "詐欺: ダンジョンの生成をのぞき見る", false, 6},
    {163, "cheat_xtra", "詐欺: その他の事をのぞき見る", false, 6},
    {164, "cheat_know", "詐欺: 完全なモンスターの思い出を知る", false, 6},
    {165, "cheat_live", "詐欺: 死を回避することを可能にする", false, 6},
};
// Catches a row lost or added by accident; change the number together with the list.
static_assert(std::size(rows) == 84);

// Storage for the built texts. option_info points into these buffers, and join refuses a text that
// does not fit with its terminator, so a name can have at most 31 bytes.
struct copied_text {
    char name[32];
    char description[96];
};

void option_table_fault();  // not constexpr: reached while building the table, it stops the compilation

// Writes head, tail and a terminator into out. The length test uses >= because the terminator
// needs a byte too: 32 bytes of text do not fit in a buffer of 32.
constexpr void join(char *out, size_t size, std::string_view head, std::string_view tail) {
    if (head.size() + tail.size() >= size) option_table_fault();
    size_t at = 0;
    for (char c : head) out[at++] = c;
    for (char c : tail) out[at++] = c;
    out[at] = '\0';
}

// True for rows in the birth and cheat groups, which lie between the birth start and the adult
// start. The functions that count with k all use this test, which keeps their counters in step.
constexpr bool is_copied(const row &r) { return r.index >= OPTION_BIRTH_START && r.index < OPTION_ADULT_START; }

// Gives the array of copies its exact size at compile time; the bool from is_copied adds 0 or 1
// for each row.
constexpr size_t copied_count() {
    size_t n = 0;
    for (const row &r : rows) n += is_copied(r);
    return n;
}

// "birth_x" with "初期: ..." gives "adult_x" with "Adult: ...", "cheat_x" with "詐欺: ..." gives "score_x" with "得点: ...".
constexpr std::string_view copy_name_prefix(const row &r) { return r.index < OPTION_CHEAT_START ? "adult_" : "score_"; }
// Both source prefixes have this length, so one substr serves both groups: "birth_ironman" leaves
// "ironman", which becomes "adult_ironman".
constexpr size_t NAME_PREFIX = 6;  // "birth_", "cheat_" and their copies' prefixes

// Builds one name and description per copied row, in row order. Entry k belongs to the k-th row
// that passes is_copied, not to row k or option index k.
constexpr std::array<copied_text, copied_count()> make_copies() {
    std::array<copied_text, copied_count()> out{};
    size_t k = 0;
    for (const row &r : rows) {
        if (!is_copied(r)) continue;
        bool birth = r.index < OPTION_CHEAT_START;
        std::string_view name(r.name), description(r.description);
        std::string_view text_from = birth ? "初期: " : "詐欺: ";
        // The prefixes are cut off by length below, so they are checked first; otherwise a
        // misnamed row would silently lose its first characters.
        if (!name.starts_with(birth ? "birth_" : "cheat_") || !description.starts_with(text_from)) option_table_fault();
        join(out[k].name, sizeof(out[k].name), copy_name_prefix(r), name.substr(NAME_PREFIX));
        join(out[k].description, sizeof(out[k].description), birth ? "Adult: " : "得点: ",
             description.substr(text_from.size()));
        ++k;
    }
    return out;
}

// The copies need static storage because option_info keeps pointers into them; a local array in
// make_table would be gone when the table is used.
inline constexpr auto copies = make_copies();

// Fills the table from the rows and sets each copied row's partner slot, OPTION_COPY_OFFSET
// further on, in the same pass.
constexpr std::array<option_type, OPTION_MAX> make_table() {
    std::array<option_type, OPTION_MAX> table{};
    // Zero initialisation would leave page 0, which is a real page, so empty slots are marked as
    // belonging to none.
    for (option_type &slot : table) slot.page = OPTION_PAGE_NONE;
    size_t k = 0;
    for (const row &r : rows) {
        // A slot that already has a name means two rows share an index, which would otherwise let
        // the later one replace the earlier.
        if (r.index >= OPTION_ADULT_START || table[r.index].name) option_table_fault();  // copies are built, not listed
        table[r.index] = {r.name, r.description, r.norm, r.page};
        if (!is_copied(r)) continue;
        bool birth = r.index < OPTION_CHEAT_START;
        // An adult option takes its birth option's default, so adult_maximize starts on like
        // birth_maximize, while score options start off whatever the cheat row says. Copies get no
        // page and so cannot be listed on an options screen.
        table[r.index + OPTION_COPY_OFFSET] = {copies[k].name, copies[k].description, birth && r.norm,
                                               OPTION_PAGE_NONE};
        ++k;
    }
    return table;
}
}  // namespace option_rows

// Indexed by option number. A gap has a null name, default false and page OPTION_PAGE_NONE.
inline constexpr std::array<option_type, OPTION_MAX> option_info = option_rows::make_table();
// The options screens store indexes in a uint8_t, which reaches exactly 255.
static_assert(option_info.size() == 256);
