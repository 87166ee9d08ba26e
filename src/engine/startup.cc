// Start-up: the title screen, the score file, and every data file loaded in its fixed order.
#include <fcntl.h>

#include "data/info_files.h"
#include "data/records.h"
#include "dungeon/view.h"
#include "engine/game.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "foundation/report.h"
#include "foundation/text_store.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "object/object.h"
#include "object/store.h"
#include "player/player.h"
#include "script/script.h"
#include "term/term.h"
#include "ui/options.h"
#include "ui/prefs.h"

namespace {

// Brings the game from a bare start to a playable state in one fixed sequence, driven by
// initialise_game. It first proves that the title text can be opened, shows it, and makes sure a
// score file exists. It then walks a table whose rows pair a data file with its progress note and
// its quit message. The global arrays follow, since their sizes come from the loaded limits, then
// the allocation tables, the scripts and the user's preferences. A data file, allocation or script
// step that fails ends the program, while the result of the preference file is not looked at.
struct info_step {
    info_file_id file;
    const char *note;
    const char *failure;
};

// In load order: limits first, since every other file takes its record count from it,
// and the history charts before the races and classes.
constexpr info_step info_steps[] = {
    {INFO_LIMITS, "[データサイズの初期化中... ]", "データサイズ初期化不能"},
    {INFO_TERRAIN, "[データの初期化中... (地形)]", "地形初期化不能"},
    {INFO_OBJECT, "[データの初期化中... (アイテム)]", "アイテム初期化不能"},
    {INFO_ARTIFACT, "[データの初期化中... (伝説のアイテム)]", "伝説のアイテム初期化不能"},
    {INFO_EGO_ITEM, "[データの初期化中... (名のあるアイテム)]", "名のあるアイテム初期化不能"},
    {INFO_MONSTER, "[データの初期化中... (モンスター)]", "モンスター初期化不能"},
    {INFO_VAULT, "[データの初期化中... (建築物)]", "建築物初期化不能"},
    {INFO_HISTORY, "[データの初期化中... (生い立ち)]", "生い立ち初期化不能"},
    {INFO_PLAYER_RACE, "[データの初期化中... (種族)]", "種族初期化不能"},
    {INFO_PLAYER_CLASS, "[データの初期化中... (職業)]", "職業初期化不能"},
    {INFO_SHOP_OWNER, "[データの初期化中... (店主)]", "店主初期化不能"},
    {INFO_COST_ADJ, "[データの初期化中... (価格)]", "価格初期化不能"},
    {INFO_FLAVOR, "[データの初期化中... (外見)]", "外見初期化不能"},
};
// Adding a file id without a row here stops the build. Only the number of rows is checked, not
// their order.
static_assert(sizeof(info_steps) / sizeof(info_steps[0]) == INFO_FILE_COUNT);

// Copies the text to the screen from row 0 until read_text_line returns non-zero. If the file does
// not open, the screen is just left blank.
void show_title_screen() {
    char path[1024];
    char line[1024];
    join_path(path, sizeof(path), dir_file, "news.txt");
    FILE *news = open_file(path, "r");
    Term_clear();
    if (news) {
        for (int row = 0; read_text_line(news, line, sizeof(line)) == 0; ++row) {
            Term_put_text_at(0, row, -1, TERM_WHITE, line);
        }
        close_file(news);
    }
    Term_refresh();
}

}  // namespace

// The row is erased first, or a short note would leave the tail of a longer one behind it.
void show_init_note(const char *text) {
    Term_erase_span(0, 23, 255);
    Term_put_text_at(20, 23, -1, TERM_WHITE, text);
    Term_refresh();
}

// Callers rely on this not returning: initialise_game goes on to use the descriptor right after
// its check.
void quit_lib_broken(const char *text) {
    quit_program_fmt("%s\n\n%s", text,
                     "'lib'ディレクトリが存在しないか壊れているようです。\n"
                     "ひょっとするとアーカイブが正しく解凍されていないのかもしれません。\n"
                     "'README'ファイルを読んで確認してみて下さい。");
}

// Needs the limits to be loaded already, as the array sizes are read through them. It also runs
// before pref.prf is processed, so the defaults cannot overwrite what that file sets.
void initialise_other_arrays() {
    text_store_free();
    init_view_table();
    mon_list = alloc_array<monster_type>(limits->max_monsters);
    o_list = alloc_array<object_type>(limits->max_objects);
    lore_list = alloc_array<monster_lore>(limits->max_monster_races);
    store_init_arrays();
    options_set_defaults();
    for (uint32_t &flags : op_ptr->window_flag) flags = 0;
}

void initialise_game() {
    install_game_hooks();
    char path[1024];
    join_path(path, sizeof(path), dir_file, "news.txt");
    // Opened only as a probe and closed again at once; show_title_screen opens the file for
    // itself.
    int fd = open_file_raw(path, FILE_READ);
    char text[1200];
    if (fd < 0) {
        format_into(text, sizeof(text), "'%s'ファイルにアクセスできません!", path);
        quit_lib_broken(text);
    }
    close_file_raw(fd);

    show_title_screen();

    join_path(path, sizeof(path), dir_apex, "scores.raw");
    fd = open_file_raw(path, FILE_READ);
    if (fd < 0) {
        // Reached only when the score file could not be opened for reading. Either way fd is a
        // valid descriptor by the time it is closed below.
        fd = create_file_new(path, 0644);
        if (fd < 0) {
            format_into(text, sizeof(text), "'%s'ファイルを作成できません!", path);
            quit_lib_broken(text);
        }
    }
    close_file_raw(fd);

    for (const info_step &step : info_steps) {
        show_init_note(step.note);
        if (init_info_file(step.file) != 0) quit_program(step.failure);
    }

    show_init_note("[データの初期化中... (その他)]");
    initialise_other_arrays();

    show_init_note("[データの初期化中... (アロケーション)]");
    if (build_allocation_tables() != 0) quit_program("アロケーション・スタッフ初期化不能");

    show_init_note("[スクリプトの初期化中... (スクリプト)]");
    if (script_init() != 0) quit_program("スクリプト初期化不能");

    show_init_note("[ユーザ定義ファイルの読込中...]");
    process_pref_file("pref.prf");

    show_init_note("[初期化終了]");
}
