// The window front end: each of the eight terminals in a window of its own, drawn through the
// window-system module, with the menu bar, the settings file and the sounds. The module only
// queues what happens on screen; events are handled here when the terminal asks for them, so
// every menu command runs at a key wait and checks what the game is doing first.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "dungeon/map_display.h"
#include "foundation/dirs.h"
#include "engine/dispatch.h"
#include "engine/game.h"
#include "engine/savefile.h"
#include "foundation/files.h"
#include "foundation/jp_text.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "foundation/encoding.h"
#include "platform/linux/frontend.h"
#include "platform/linux/gamma.h"
#include "platform/linux/screen_file.h"
#include "platform/linux/sounds.h"
#include "platform/linux/special_keys.h"
#include "platform/linux/window_settings.h"
#include "platform/linux/window_system_load.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/options.h"

namespace {

// Runs the eight terminals as windows through the module behind ws, and turns window events into
// keys and menu commands. window_open starts the module, reads the settings, opens the windows and
// sets the hooks, in an order where later steps use what earlier ones set up. Drawing arrives
// through the terminal hooks, which find their window from current_term; input arrives through
// on_action, which takes events when asked. The settings are shared state: handlers change them as
// they act, and on_quit writes them out before the windows close.
constexpr char MAIN_TITLE[] = "日本語版 Velmire";
constexpr char WARNING_TITLE[] = "エラー！";
constexpr char BIG_BLOCK[] = "■";  // drawn as a solid block two cells wide with big tiles
constexpr ws_colour BLACK = {0, 0, 0};
constexpr int MAIN_BORDER = 2, SUB_BORDER = 1;
// add_keys sends the input of all windows to the main terminal, so that one has the long queue.
constexpr int MAIN_KEYS = 1024, SUB_KEYS = 16;

// Japanese monospace fonts Debian ships, the first one installed being the default.
constexpr const char *DEFAULT_FONTS[] = {"Noto Sans Mono CJK JP", "IPAGothic", "VL Gothic", "Monospace"};

// Ties a terminal to its window. The terminal's owner_data points back here, and number indexes
// both windows and settings.term, so entries must stay in place while their terminals are open.
struct term_window {
    term t;
    ws_window *win;
    int number;
};

const window_system *ws;
window_settings settings;
std::string settings_path;
term_window windows[TERM_COUNT];
ws_colour palette[256];
sound_list sounds;
bool sounds_loaded;
std::minstd_rand sound_choice;  // apart from the game's generator, which sounds must not move
bool subs_minimised;
bool closed;
std::string screen_path;  // where a test reads the main window's text
// The text at the last write, main window and visible sub-windows joined, so that an unchanged
// screen is not written again.
std::string last_screen;

term_window &window_of(term *t) { return *static_cast<term_window *>(t->owner_data); }
window_term_settings &settings_of(const term_window &w) { return settings.term[w.number]; }

// Text literals and game strings here are Shift_JIS and must pass through this before they reach
// the module, which takes UTF-8.
std::string utf8(const char *sjis) { return sjis_to_utf8(sjis, std::strlen(sjis)); }

void warn(const char *text) {
    ws->warn(windows[0].win, utf8(WARNING_TITLE).c_str(), utf8(text).c_str());
}

// False between start_game and the moment game_generated is set, so during that time there is
// nothing to save or to lay out.
bool in_play() { return game_in_progress && game_generated; }
bool at_command() { return waiting_for_command; }

// The terminal made current for the call, and the previous one given back after it.
template <typename F>
void with_term(term_window &w, F &&f) {
    term *old = current_term;
    if (old != &w.t) Term_make_current(&w.t);
    f();
    // When no terminal was current before the call, the one given stays current.
    if (old && old != &w.t) Term_make_current(old);
}

void add_keys(const std::string &bytes) {
    // Keys go to the main terminal whichever window had them and whichever terminal is current,
    // since an event may be taken while a sub-window's terminal is being drawn.
    with_term(windows[0], [&] {
        for (char b : bytes) Term_key_add(static_cast<unsigned char>(b));
    });
}

// ---- colours ----

// Rebuilds the colours from the colour table; true when any changed.
bool build_palette() {
    gamma_levels levels{};
    // The table starts as the identity, so a gamma setting of zero leaves the colours as they
    // stand in colour_table.
    for (int i = 0; i < 256; ++i) levels[i] = static_cast<uint8_t>(i);
    if (settings.gamma > 0) levels = build_gamma_table(settings.gamma);
    bool changed = false;
    for (int i = 0; i < 256; ++i) {
        ws_colour c = {levels[colour_table[i][1]], levels[colour_table[i][2]], levels[colour_table[i][3]]};
        // The comparison is with the palette of the previous call; react redraws the windows only
        // when it reports a difference.
        changed |= c.r != palette[i].r || c.g != palette[i].g || c.b != palette[i].b;
        palette[i] = c;
    }
    return changed;
}

// ---- drawing hooks ----

// The cells' text in UTF-8; control characters show as blanks.
std::string cell_text(const char *bytes, int n) {
    std::string text = sjis_to_utf8(bytes, n);
    for (char &c : text)
        if (c >= 0 && c < ' ') c = ' ';
    return text;
}

// Blackens the cells first, then draws text over them. Normally the text between solid blocks goes
// out in one call; with the bizarre setting each character is drawn at its own cell. For "ab",
// 0x7F, "c", the block at index 2 makes flush_run draw "ab" at x, cell x + 2 is filled, run
// becomes 3, and the last flush draws "c" at x + 3.
int on_text(int x, int y, int n, uint8_t colour, const char *bytes) {
    term_window &w = window_of(current_term);
    ws_colour c = palette[colour];
    ws->fill(w.win, x, y, n, BLACK);
    bool each = settings_of(w).bizarre;
    int run = 0;  // start of the text not yet drawn, without per-character drawing
    auto flush_run = [&](int end) {
        if (end > run) ws->text(w.win, x + run, y, end - run, cell_text(bytes + run, end - run).c_str(), c, false);
    };
    for (int i = 0; i < n;) {
        // A lead byte at the very end of the span counts as one cell, so bytes[i + 1] is never
        // read past n.
        int len = is_lead_byte(bytes[i]) && i + 1 < n ? 2 : 1;
        bool block = (len == 1 && bytes[i] == '\x7F') ||
                     (len == 2 && use_bigtile && bytes[i] == BIG_BLOCK[0] && bytes[i + 1] == BIG_BLOCK[1]);
        if (block) {
            if (!each) flush_run(i);
            ws->fill(w.win, x + i, y, len, c);
            run = i + len;
        } else if (each && static_cast<unsigned char>(bytes[i]) > ' ') {
            ws->text(w.win, x + i, y, len, cell_text(bytes + i, len).c_str(), c, true);
        }
        i += len;
    }
    if (!each) flush_run(n);
    return 0;
}

int on_wipe(int x, int y, int n) {
    ws->fill(window_of(current_term).win, x, y, n, BLACK);
    return 0;
}

int on_picture(int x, int y, int n, const uint8_t *, const char *, const uint8_t *, const char *) {
    return on_wipe(x, y, n);  // no tile pictures yet
}

// The cursor is drawn into the current terminal's window as a frame round one cell, or two for a
// wide character, and the same position is given to the module as the input spot.
int draw_cursor(int x, int y, int cells) {
    term_window &w = window_of(current_term);
    ws->frame(w.win, x, y, cells, palette[TERM_YELLOW]);
    ws->input_spot(w.win, x, y);
    return 0;
}

int on_cursor(int x, int y) { return draw_cursor(x, y, 1); }
int on_wide_cursor(int x, int y) { return draw_cursor(x, y, 2); }

// ---- the test's view of the main window ----

std::string screen_text(const term &t) {
    std::vector<std::string> rows;
    // Reads the terminal's own record of what is shown, not the window, so the text does not
    // depend on how the module draws it. A row is taken by its width, as the bytes are not relied
    // on to end in a zero.
    for (int y = 0; y < t.height; ++y) rows.emplace_back(reinterpret_cast<const char *>(t.shown->chars[y]), t.width);
    return screen_file_text(rows);
}

// The main window's text as the headless front end writes its screen, where its cells are drawn
// beside it, and the text of each sub-window on screen in a file of its own (".1" to ".7").
void write_test_screen() {
    if (screen_path.empty()) return;
    std::string text = screen_text(windows[0].t);
    for (int j = 1; j < TERM_COUNT; ++j)
        if (settings.term[j].visible) text += screen_text(windows[j].t);
    if (text == last_screen) return;
    last_screen = text;
    for (int j = 1; j < TERM_COUNT; ++j)
        if (settings.term[j].visible) write_screen_file(screen_path + "." + std::to_string(j), screen_text(windows[j].t));
    int x, y;
    ws->grid_origin(windows[0].win, &x, &y);
    const window_term_settings &s = settings.term[0];
    char geometry[128];
    std::snprintf(geometry, sizeof(geometry), "%d %d %d %d %d %d\n", x, y, s.tile_w, s.tile_h, windows[0].t.width,
                  windows[0].t.height);
    write_screen_file(screen_path + ".geometry", geometry);
    // The main window's file goes last, so once it holds the new text the geometry and sub-window
    // files of the same screen have already been written.
    write_screen_file(screen_path, screen_text(windows[0].t));
}

// ---- sounds ----

std::string sound_directory() { return std::string(dir_xtra) + "/sound"; }

void play_sound(int type) {
    if (!settings.sound || !sounds_loaded) return;
    // pick_sound may give null, and then nothing is played.
    if (const std::string *file = pick_sound(sounds, type, static_cast<uint32_t>(sound_choice())))
        ws->play(file->c_str());
}

// ---- windows ----

void redraw_window(term_window &w) {
    with_term(w, [] { Term_redraw_all(); });
}

// Gives the window's terminal the size its window now has, and draws it again.
void resize_term(term_window &w, int cols, int rows) {
    // The settings and the window's grid take the size before the terminal does, so that the
    // drawing that follows lands on the new grid.
    window_term_settings &s = settings_of(w);
    s.cols = cols;
    s.rows = rows;
    ws->set_grid(w.win, cols, rows, s.tile_w, s.tile_h);
    with_term(w, [&] { Term_change_size(cols, rows); });
    if (w.number == 0) {
        // Only at a command with nothing laid over the map can the game lay out its whole screen
        // anew; at other times the terminal's present contents are just drawn again.
        if (in_play() && at_command() && screen_overlay_depth == 0) {
            player.update |= PU_PANEL;  // the map panel takes the new size
            do_cmd_redraw();
        } else {
            redraw_window(w);
        }
        return;
    }
    redraw_window(w);
    if (in_play()) {
        // Marks the contents chosen for this sub-window as due, so that window_stuff fills in the
        // new size instead of leaving the old text.
        player.window |= op_ptr->window_flag[w.number];
        window_stuff();
    }
}

void on_resized(term_window &w, int width, int height) {
    const window_term_settings &s = settings_of(w);
    int border = w.number == 0 ? MAIN_BORDER : SUB_BORDER;
    // The border lies on both sides, so a sub-window 402 pixels wide with 8-pixel cells gets (402
    // - 2) / 8 = 50 columns. Left-over pixels are dropped.
    int cols = std::clamp((width - 2 * border) / s.tile_w, 1, 255);
    int rows = std::clamp((height - 2 * border) / s.tile_h, 1, 255);
    if (w.number == 0) {
        cols = std::max(cols, MAIN_MIN_COLS);
        rows = std::max(rows, MAIN_MIN_ROWS);
    }
    // A change of a few pixels that gives the same number of cells causes no redraw.
    if (cols != w.t.width || rows != w.t.height) resize_term(w, cols, rows);
}

// Changes the size of a cell and keeps the number of columns and rows. The lower clamp matters
// beyond looks: on_resized divides by these sizes, and the narrower and shorter commands pass one
// less than the present value, which would otherwise reach zero.
void set_cells(term_window &w, int cell_w, int cell_h) {
    window_term_settings &s = settings_of(w);
    s.tile_w = std::clamp(cell_w, 1, 128);
    s.tile_h = std::clamp(cell_h, 1, 128);
    ws->set_grid(w.win, w.t.width, w.t.height, s.tile_w, s.tile_h);
    redraw_window(w);
}

void show_sub(term_window &w, bool shown) {
    // The choice is recorded even while the sub-windows are minimised; the restore event then
    // shows those marked visible.
    settings_of(w).visible = shown;
    if (!subs_minimised) ws->show(w.win, shown);
}

// ---- menus ----

enum menu_id : int {
    MENU_FILE = 1, MENU_WINDOWS, MENU_OPTIONS, MENU_GRAPHICS,
    MENU_WINDOW = 20,  // + window: that window's submenu
    MENU_NEW = 100, MENU_OPEN = 101, MENU_SAVE = 110, MENU_EXIT = 130,
    MENU_SHOW = 200, MENU_FONT = 210, MENU_BIZARRE = 230,
    MENU_WIDER = 240, MENU_NARROWER = 250, MENU_TALLER = 260, MENU_SHORTER = 270,
    MENU_GRAPHICS_MODE = 400, MENU_BIGTILE = 409, MENU_SOUND = 410, MENU_MAP = 440,
    MENU_BACKGROUND = 450, MENU_CHOOSE_BACKGROUND = 451,
};

// One row of a menu table. A WS_SUBMENU row opens a level and a WS_END row closes it, so the two
// must balance, nested submenus included.
struct menu_line {
    ws_menu_kind kind;
    int id;
    const char *label;  // "%s" takes the window's name
};

constexpr menu_line FILE_MENU[] = {
    {WS_SUBMENU, MENU_FILE, "ファイル(_F)"},
    {WS_ITEM, MENU_NEW, "新規(_N)"},
    {WS_ITEM, MENU_OPEN, "開く(_O)..."},
    {WS_SEPARATOR, 0, ""},
    {WS_ITEM, MENU_SAVE, "保存(_S)"},
    {WS_SEPARATOR, 0, ""},
    {WS_ITEM, MENU_EXIT, "終了(_X)"},
    {WS_END, 0, ""},
};

// One window's submenu; ids are given for window 0 and offset by the window's number.
constexpr menu_line WINDOW_MENU[] = {
    {WS_SUBMENU, MENU_WINDOW, "%s"},
    {WS_CHECK, MENU_SHOW, "表示(_V)"},
    {WS_ITEM, MENU_FONT, "フォント(_F)..."},
    {WS_CHECK, MENU_BIZARRE, "Bizarre Display"},
    {WS_SEPARATOR, 0, ""},
    {WS_ITEM, MENU_WIDER, "セルを広く(_W)"},
    {WS_ITEM, MENU_NARROWER, "セルを狭く(_N)"},
    {WS_ITEM, MENU_TALLER, "セルを高く(_T)"},
    {WS_ITEM, MENU_SHORTER, "セルを低く(_S)"},
    {WS_END, 0, ""},
};

constexpr menu_line OPTIONS_MENU[] = {
    {WS_SUBMENU, MENU_OPTIONS, "オプション(_O)"},
    {WS_SUBMENU, MENU_GRAPHICS, "グラフィックス(_G)"},
    {WS_CHECK, MENU_GRAPHICS_MODE + 0, "なし(_N)"},
    {WS_CHECK, MENU_GRAPHICS_MODE + 1, "旧タイル(_O)"},
    {WS_CHECK, MENU_GRAPHICS_MODE + 2, "16×16 タイル(_T)"},
    {WS_CHECK, MENU_GRAPHICS_MODE + 3, "32×32 タイル(_L)"},
    {WS_END, 0, ""},
    {WS_CHECK, MENU_BIGTILE, "ビッグタイル(_I)"},
    {WS_CHECK, MENU_SOUND, "効果音(_S)"},
    {WS_SEPARATOR, 0, ""},
    {WS_ITEM, MENU_MAP, "地図(_M)"},
    {WS_CHECK, MENU_BACKGROUND, "壁紙を使う(_B)"},
    {WS_ITEM, MENU_CHOOSE_BACKGROUND, "壁紙を選択(_O)..."},
    {WS_END, 0, ""},
};

std::vector<std::string> menu_labels;  // the UTF-8 labels the menu bar was built from
// Runs in step with menu_labels: entry i takes label i, so whatever is added to one must be added
// to the other, even an empty label for a separator or an end.
std::vector<ws_menu_entry> menu_entries;

// Appends one table to the menu lists. With a window number the label is formatted with that
// window's name and the ids are shifted by the number; without one both are taken as they are.
void add_menu(const menu_line *lines, size_t n, int window = -1) {
    for (size_t i = 0; i < n; ++i) {
        const menu_line &l = lines[i];
        char label[64];
        if (window >= 0) {
            format_into(label, sizeof(label), l.label, window == 0 ? MAIN_TITLE : window_names[window]);
        } else {
            copy_bounded(label, l.label, sizeof(label));
        }
        menu_labels.push_back(utf8(label));
        // Separators and ends keep id 0 and are not shifted.
        int id = l.id && window >= 0 ? l.id + window : l.id;
        menu_entries.push_back({l.kind, id, nullptr});
    }
}

void build_menus() {
    add_menu(FILE_MENU, std::size(FILE_MENU));
    menu_labels.push_back(utf8("ウィンドウ(_W)"));
    menu_entries.push_back({WS_SUBMENU, MENU_WINDOWS, nullptr});
    for (int j = 0; j < TERM_COUNT; ++j) add_menu(WINDOW_MENU, std::size(WINDOW_MENU), j);
    menu_labels.push_back("");
    menu_entries.push_back({WS_END, 0, nullptr});
    add_menu(OPTIONS_MENU, std::size(OPTIONS_MENU));
    // Label pointers are filled in only after the last push: a growing vector may move its
    // strings, which would leave earlier c_str pointers dangling. For the same reason nothing may
    // be added to menu_labels afterwards.
    for (size_t i = 0; i < menu_entries.size(); ++i) menu_entries[i].label = menu_labels[i].c_str();
    ws->set_menu(windows[0].win, menu_entries.data(), static_cast<int>(menu_entries.size()));
}

// Greys out and ticks the items as the game stands.
void update_menus() {
    // New and Open are offered only from the time the engine is ready until a game starts.
    bool before_game = engine_ready && !game_in_progress;
    ws->set_menu_state(MENU_NEW, before_game, false);
    ws->set_menu_state(MENU_OPEN, before_game, false);
    ws->set_menu_state(MENU_SAVE, in_play() && at_command(), false);
    // Exit is also open before a game is in play, as menu_exit then has nothing to save.
    ws->set_menu_state(MENU_EXIT, !in_play() || at_command(), false);
    for (int j = 0; j < TERM_COUNT; ++j) {
        ws->set_menu_state(MENU_SHOW + j, true, settings.term[j].visible);
        ws->set_menu_state(MENU_BIZARRE + j, true, settings.term[j].bizarre);
    }
    for (int mode = 0; mode < 4; ++mode) ws->set_menu_state(MENU_GRAPHICS_MODE + mode, false, mode == 0);
    ws->set_menu_state(MENU_BIGTILE, at_command(), use_bigtile);
    ws->set_menu_state(MENU_SOUND, at_command(), settings.sound);
    ws->set_menu_state(MENU_MAP, false, false);  // the reduced map needs tile pictures
    ws->set_menu_state(MENU_BACKGROUND, false, false);
    ws->set_menu_state(MENU_CHOOSE_BACKGROUND, false, false);
}

[[noreturn]] void start_game(bool new_game) {
    // Set before the game runs, so that New and Open are refused from now on. The whole game runs
    // inside this call, made from the handling of a menu event, and the program ends when run_game
    // returns.
    game_in_progress = true;
    run_game(new_game);
    quit_program("");
}

void menu_new() {
    if (!engine_ready) return warn("まだ初期化中です...");
    if (game_in_progress) return warn("プレイ中は新しいゲームを始めることができません！");
    start_game(true);
}

void menu_open() {
    if (!engine_ready) return warn("まだ初期化中です...");
    if (game_in_progress) return warn("プレイ中はゲームをロードすることができません！");
    // The same size as savefile_path, so a path that fits here also fits there.
    char path[sizeof(savefile_path)];
    // When no file is chosen, savefile_path keeps its value and the start screen goes on waiting.
    if (!ws->choose_file(windows[0].win, utf8("セーブファイルを開く").c_str(), dir_save, path, sizeof(path))) return;
    copy_bounded(savefile_path, path, sizeof(savefile_path));
    start_game(false);
}

void menu_save() {
    if (!in_play() || !at_command()) return warn("今、セーブすることは出来ません。");
    save_game_command();
}

// Exit from the menu or the main window's close button: saves a game in play first, and stays
// when that save fails, so that nothing since the last save is lost.
void menu_exit(const char *refusal) {
    // Before the game is generated this test fails and the program ends at once, without a save or
    // a refusal.
    if (in_play()) {
        if (!at_command()) return warn(refusal);
        if (!save_game_command()) return;
    }
    quit_program("");
}

void menu_font(term_window &w) {
    window_term_settings &s = settings_of(w);
    // The dialog works on a copy, so giving up the choice leaves the setting untouched.
    ws_font font = s.font;
    char title[64];
    format_into(title, sizeof(title), "%s のフォント", w.number == 0 ? MAIN_TITLE : window_names[w.number]);
    if (!ws->choose_font(w.win, utf8(title).c_str(), &font)) return;
    s.font = font;
    ws->set_font(w.win, &font);
    int cell_w, cell_h;
    // The cell size is taken from the new font, replacing any made by hand with the wider and
    // taller commands; set_cells then redraws the window.
    ws->font_cell(&font, &cell_w, &cell_h);
    set_cells(w, cell_w, cell_h);
}

// Switches the map between one and two cells a grid.
void menu_bigtile() {
    if (!at_command()) return warn("キー入力待ちのときに切り替えることは出来ません。");
    use_bigtile = !use_bigtile;
    settings.bigtile = use_bigtile;
    // Outside play, or under an overlay, only the flag and the setting change here. In play the
    // panel is worked out again, since the number of map grids that fit across changes.
    if (in_play() && screen_overlay_depth == 0) {
        player.update |= PU_PANEL;
        do_cmd_redraw();
    }
}

void load_sounds() {
    sounds_loaded = read_sound_list(sound_directory(), sounds);
    if (!sounds_loaded) {
        warn("サウンドを初期化できません！");
        // A failed load turns the setting off as well, so callers must copy settings.sound to
        // sound_enabled after this call, not before.
        settings.sound = false;
    }
}

void menu_sound() {
    if (!at_command()) return warn("キー入力待ちのときに切り替えることは出来ません。");
    settings.sound = !settings.sound;
    // The list is read when sound is first wanted and kept after that; switching sound off and on
    // again does not reload it.
    if (settings.sound && !sounds_loaded) load_sounds();
    sound_enabled = settings.sound;
}

void menu_command(int id) {
    if (id == MENU_NEW) return menu_new();
    if (id == MENU_OPEN) return menu_open();
    if (id == MENU_SAVE) return menu_save();
    if (id == MENU_EXIT) return menu_exit("今、終了することは出来ません。");
    if (id == MENU_BIGTILE) return menu_bigtile();
    if (id == MENU_SOUND) return menu_sound();
    // Id 243 gives group 240 and window 3, the wider command for that window.
    int group = id / 10 * 10, j = id % 10;
    // Keeps j within windows, and drops the ids of submenu headings and of the graphics, map and
    // background items, which have no command here.
    if (id < MENU_SHOW || id >= MENU_GRAPHICS_MODE || j >= TERM_COUNT) return;
    term_window &w = windows[j];
    window_term_settings &s = settings_of(w);
    switch (group) {
    case MENU_SHOW:
        if (j == 0) return warn("メインウィンドウは非表示にできません！");
        return show_sub(w, !s.visible);
    case MENU_FONT: return menu_font(w);
    case MENU_BIZARRE:
        s.bizarre = !s.bizarre;
        return redraw_window(w);
    case MENU_WIDER: return set_cells(w, s.tile_w + 1, s.tile_h);
    case MENU_NARROWER: return set_cells(w, s.tile_w - 1, s.tile_h);
    case MENU_TALLER: return set_cells(w, s.tile_w, s.tile_h + 1);
    case MENU_SHORTER: return set_cells(w, s.tile_w, s.tile_h - 1);
    }
}

// ---- events ----

// Typed text as Shift_JIS; characters it has no form for are left out.
std::string typed_text(const char *text) {
    std::string keys;
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        uint32_t c = *p;
        // The number of bytes that follow the first one; -1 marks a continuation byte with no
        // start, which is skipped.
        int more = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        ++p;
        if (more < 0) continue;
        // Keeps the payload bits of the first byte. For E3 81 82, more is 2, so E3 gives 3; adding
        // 01 and then 02, six bits each, makes 0x3042.
        if (more) c &= 0x3F >> more;
        // The terminating zero is not a continuation byte, so a sequence cut short cannot carry
        // the loop past the end of the text.
        for (int i = 0; i < more && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
        if (c && c < 0x80) keys += static_cast<char>(c);
        else if (c >= 0x80) keys += wide_to_sjis(static_cast<wchar_t>(c));
    }
    return keys;
}

void handle_event(const ws_event &e) {
    // Must come before windows is indexed with the event's number.
    if (e.window < 0 || e.window >= TERM_COUNT) return;
    term_window &w = windows[e.window];
    switch (e.kind) {
    case WS_KEY:
        if (e.special) {
            add_keys(special_key_trigger(static_cast<special_key>(e.special), e.modifiers));
        } else if (e.code && e.code < 0x80) {
            add_keys(std::string(1, static_cast<char>(e.code)));
        } else if (e.code >= 0x80) {
            add_keys(wide_to_sjis(static_cast<wchar_t>(e.code)));
        }
        break;
    case WS_TEXT: add_keys(typed_text(e.text)); break;
    case WS_RESIZE: on_resized(w, e.width, e.height); break;
    case WS_CLOSE:
        // Closing the main window means leaving the game; closing a sub-window only hides it, and
        // its terminal stays open and goes on being drawn.
        if (e.window == 0) menu_exit("キー入力待ちのときに終了することは出来ません。");
        else show_sub(w, false);
        break;
    case WS_MINIMISE:
    case WS_RESTORE:
        if (e.window != 0) break;
        // The visible settings are left alone here, so a restore brings back exactly the
        // sub-windows that are marked visible.
        subs_minimised = e.kind == WS_MINIMISE;
        for (int j = 1; j < TERM_COUNT; ++j)
            if (settings.term[j].visible) ws->show(windows[j].win, !subs_minimised);
        break;
    case WS_ACTIVATE:
        if (e.window != 0) break;
        for (int j = 1; j < TERM_COUNT; ++j)
            if (settings.term[j].visible) ws->raise(windows[j].win);
        break;
    case WS_MENU: menu_command(static_cast<int>(e.code)); break;
    }
}

// Handles one event at most; false means there was none. An event need not add a key, as with a
// resize, so a caller waiting for a key has to ask again.
bool take_event(bool wait) {
    ws_event e;
    if (!ws->next_event(&e, wait)) return false;
    handle_event(e);
    return true;
}

void react() {
    if (build_palette()) {
        // Cells already drawn hold the old colours, so all the windows are drawn again.
        for (term_window &w : windows) redraw_window(w);
    }
    if (settings.sound && !sounds_loaded) load_sounds();
    sound_enabled = settings.sound;
}

int on_action(int code, int value) {
    switch (code) {
    case TERM_ACT_EVENT:
        update_menus();
        // Only a real wait writes the test's files; a mere look for input does not.
        if (value) write_test_screen();
        take_event(value != 0);
        return 0;
    case TERM_ACT_FLUSH:
        // Queued events are handled and not thrown away, so a resize or a close among them still
        // takes effect.
        while (take_event(false)) {
        }
        return 0;
    case TERM_ACT_BORED:
        take_event(false);
        return 0;
    case TERM_ACT_CLEAR:
        ws->clear(window_of(current_term).win, BLACK);
        return 0;
    case TERM_ACT_FRESH:
        ws->present();
        return 0;
    case TERM_ACT_NOISE:
        ws->beep();
        return 0;
    case TERM_ACT_SOUND:
        play_sound(value);
        return 0;
    case TERM_ACT_REACT:
        react();
        return 0;
    case TERM_ACT_DELAY:
        if (value > 0) ws->pause(value);
        return 0;
    case TERM_ACT_SHAPE:
    case TERM_ACT_ROW:
    case TERM_ACT_LEVEL:
        return 0;
    default:
        // Tells the terminal code that the action is not one known here.
        return 1;
    }
}

// ---- start and end ----

void save_settings() {
    for (term_window &w : windows) {
        window_term_settings &s = settings_of(w);
        // Position and maximised state are asked of the windows only now, so this must run while
        // they are still open.
        ws->placement(w.win, &s.x, &s.y, &s.maximised);
    }
    write_window_settings(*ws, settings_path.c_str(), settings);
}

void on_quit(const char *text) {
    // The quit and fatal error hooks both lead here; a second call would otherwise close windows
    // that are already gone.
    if (closed) return;
    closed = true;
    // The test's files and the settings are written first, as both read terminals and windows that
    // the loop below closes.
    write_test_screen();
    save_settings();
    for (int j = TERM_COUNT - 1; j >= 0; --j) {
        term_window &w = windows[j];
        // Neither current_term nor term_list may go on pointing at a terminal that is about to be
        // closed.
        if (current_term == &w.t) current_term = nullptr;
        term_list[j] = nullptr;
        term_close(&w.t);
        ws->close_window(w.win);
        w.win = nullptr;
    }
}

void on_note(const char *text) {
    std::string shown = utf8(text);
    std::fprintf(stderr, "%s: %s\n", program_name, shown.c_str());
    ws->warn(windows[0].win, utf8(WARNING_TITLE).c_str(), shown.c_str());
}

const char *default_font() {
    for (const char *family : DEFAULT_FONTS)
        if (ws->font_installed(family)) return family;
    // With none of them installed, the last and most general name is used.
    return DEFAULT_FONTS[std::size(DEFAULT_FONTS) - 1];
}

void open_term_window(int j) {
    term_window &w = windows[j];
    const window_term_settings &s = settings.term[j];
    // Set first, since settings_of finds a window's settings by this number.
    w.number = j;
    ws_window_setup setup{};
    std::string title = utf8(j == 0 ? MAIN_TITLE : window_names[j]);
    setup.number = j;
    setup.title = title.c_str();
    setup.main = j == 0;
    setup.x = s.x;
    setup.y = s.y;
    setup.cols = s.cols;
    setup.rows = s.rows;
    setup.cell_w = s.tile_w;
    setup.cell_h = s.tile_h;
    setup.border = j == 0 ? MAIN_BORDER : SUB_BORDER;
    setup.min_cols = j == 0 ? MAIN_MIN_COLS : 1;
    setup.min_rows = j == 0 ? MAIN_MIN_ROWS : 1;
    setup.font = s.font;
    setup.maximised = s.maximised;
    w.win = ws->open_window(&setup);

    term_open(&w.t, s.cols, s.rows, j == 0 ? MAIN_KEYS : SUB_KEYS);
    // window_of depends on this link, so it must be in place before any drawing hook runs.
    w.t.owner_data = &w;
    w.t.drawn_cursor = true;
    w.t.high_bit_pictures = true;
    w.t.blank_attr = TERM_WHITE;
    w.t.on_text = on_text;
    w.t.on_wipe = on_wipe;
    w.t.on_picture = on_picture;
    w.t.on_cursor = on_cursor;
    w.t.on_wide_cursor = on_wide_cursor;
    w.t.on_action = on_action;
    term_list[j] = &w.t;
}

}  // namespace

bool window_open(const std::string &test_screen, std::string &error) {
    ws = load_window_system(error);
    if (!ws) return false;
    char why[256] = "";
    if (!ws->start(why, sizeof(why))) {
        error = why;
        return false;
    }
    screen_path = test_screen;
    settings_path = window_settings_path();
    // default_font asks the module which fonts are installed, so the settings are read only after
    // the module has started.
    settings = read_window_settings(*ws, settings_path.c_str(), default_window_settings(default_font()));
    // The first drawing already needs colours, so the palette is built before a window opens.
    build_palette();

    for (int j = TERM_COUNT - 1; j >= 0; --j) open_term_window(j);
    // The menu bar belongs to the main window, which the loop above opens last.
    build_menus();
    for (int j = 1; j < TERM_COUNT; ++j)
        if (settings.term[j].visible) ws->show(windows[j].win, true);
    ws->show(windows[0].win, true);
    Term_make_current(&windows[0].t);

    quit_hook = on_quit;
    fatal_error_hook = on_quit;
    show_note_hook = on_note;
    arg_wizard = settings.wizard;
    arg_fiddle = settings.fiddle;
    arg_force_original = settings.force_original;
    arg_force_roguelike = settings.force_roguelike;
    use_bigtile = settings.bigtile;
    // Comes after the windows are open, since a failure is reported in a warning over the main
    // one.
    if (settings.sound) load_sounds();
    sound_enabled = settings.sound;
    return true;
}
