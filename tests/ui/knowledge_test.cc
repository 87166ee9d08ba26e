// Screen dumps: the HTML dump of the main terminal, loading a text screen, and the file names the player may type.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "data/game_state.h"
#include "dungeon/cave_fixture.h"
#include "dungeon/map_display.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "monster/lore.h"
#include "monster/race_flags.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/recording_frontend.h"
#include "ui/knowledge.h"

namespace {

// A user directory of its own for each test, removed with what was written into it.
struct user_dir {
    // The trailing X letters are a template that mkdtemp overwrites in place, so the array must
    // stay writable and hold the finished name as well as the text it starts with.
    char dir[40] = "/tmp/velmire_knowledge_XXXXXX";
    char saved[DIR_PATH_MAX];
    // The code under test finds its files through the global dir_user, so the constructor keeps
    // the old value and points dir_user at the new directory for the lifetime of this object.
    user_dir() {
        std::memcpy(saved, dir_user, sizeof(saved));
        if (mkdtemp(dir)) std::strcpy(dir_user, dir);
    }
    // rmdir only removes an empty directory, so every file name a test writes has to be in this
    // list. Names that a test did not create just make std::remove fail, which is ignored.
    ~user_dir() {
        for (const char *name : {"dump.html", "dump.txt", "a&b<c>.html"}) std::remove(path(name).c_str());
        rmdir(dir);
        std::memcpy(dir_user, saved, sizeof(saved));
    }
    std::string path(const char *name) const { return std::string(dir) + "/" + name; }
    // Binary mode keeps line ends and UTF-8 bytes exactly as written. A file that cannot be opened
    // yields an empty string rather than an error, so callers see a missing dump as a failed
    // comparison.
    std::string read(const char *name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The title is the file name, so this text only fits a dump written as dump.html. Its last line is
// also the marker after which map_dump_test::body() starts reading.
const char HTML_HEAD[] =
    "<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<META NAME=\"GENERATOR\" Content=\"Velmire 3.0.5\">\n<TITLE>dump.html</TITLE>\n</HEAD>\n\n"
    "<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\">\n<PRE><TT>\n";
const char HTML_TAIL[] = "</TT></PRE>\n</BODY>\n</HTML>\n";

// Entry 0 of the colour is left alone; entries 1 to 3 take red, green and blue. The table is
// global, so a caller has to save and restore it.
void set_rgb(int colour, uint8_t r, uint8_t g, uint8_t b) {
    colour_table[colour][1] = r;
    colour_table[colour][2] = g;
    colour_table[colour][3] = b;
}

// Cells holding a zero byte count as blanks, so they are turned into spaces before trimming.
// Expected rows can then be written without padding to the terminal's width.
std::string row_text(int y) {
    std::string row = wanted_row(y);
    for (char &c : row)
        if (c == '\0') c = ' ';
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

}  // namespace

TEST(screen_dump, TypedFileNamesStayInTheUserDirectory) {
    user_dir user;
    char path[DIR_PATH_MAX];
    // Both the path builder and the dump itself must turn each name down, since a check on the
    // first alone would not show that the second makes use of it.
    for (const char *refused : {"", ".profile", "..", "../dump.html", "sub/dump.html", "/tmp/dump.html", "~dump.html"}) {
        EXPECT_FALSE(user_file_path(path, sizeof(path), refused)) << refused;
        EXPECT_FALSE(write_html_screen(refused)) << refused;
    }
    ASSERT_TRUE(user_file_path(path, sizeof(path), "dump.html"));
    EXPECT_EQ(std::string(path), user.path("dump.html"));
    // Seen from the temporary directory, the refused ../dump.html and /tmp/dump.html are the same
    // file, so one look there covers both.
    EXPECT_EQ(access(user.path("../dump.html").c_str(), F_OK), -1);
    recording_term rt(4, 1);
    // Markup characters are allowed in a file name and reach the disk unchanged, but the title has
    // to carry them as entities.
    ASSERT_TRUE(write_html_screen("a&b<c>.html"));
    EXPECT_NE(user.read("a&b<c>.html").find("<TITLE>a&amp;b&lt;c&gt;.html</TITLE>\n"), std::string::npos);
}

TEST(screen_dump, HtmlOfASmallScreen) {
    user_dir user;
    recording_term rt(8, 3);
    uint8_t saved_colours[256][4];
    std::memcpy(saved_colours, colour_table, sizeof(saved_colours));
    // Fixed colour values make the expected tags independent of whatever palette was loaded
    // before: red 0xC0, 0x10, 0x0A must come out as #C0100A.
    set_rgb(TERM_DARK, 0, 0, 0);
    set_rgb(TERM_RED, 0xC0, 0x10, 0x0A);
    set_rgb(TERM_GREEN, 0x00, 0x80, 0x40);
    Term_put_text_at(0, 0, 8, TERM_WHITE, "a&b<c>d ");
    Term_put_text_at(0, 1, 2, TERM_RED, "RR");
    Term_put_text_at(2, 1, 2, TERM_GREEN, "語");
    Term_put_text_at(4, 1, 4, TERM_WHITE, "wwww");
    Term_put_cell(0, 2, TERM_RED, 'r');
    Term_put_cell(1, 2, ATTR_PICTURE | 3, 'p');          // a picture outside the map becomes a white space
    Term_put_cell(2, 2, WIDE_FILLER, static_cast<char>(WIDE_FILLER));  // the right half of a big tile too
    Term_put_text_at(3, 2, 5, TERM_RED, "rrrrr");
    ASSERT_TRUE(write_html_screen("dump.html"));
    // White text gets no tag, and a colour's tag is closed when the colour changes or the text
    // ends, not at the end of a row. In the last row the red r closes before the two white blanks,
    // and the tag opened for rrrrr stays open across the line end, so its closing tag stands after
    // the newline.
    EXPECT_EQ(user.read("dump.html"), std::string(HTML_HEAD) +
                                          "a&amp;b&lt;c&gt;d \n"
                                          "<FONT COLOR=\"#C0100A\">RR</FONT><FONT COLOR=\"#008040\">" +
                                          reinterpret_cast<const char *>(u8"語") + "</FONT>wwww\n"  // UTF-8 on disk
                                          "<FONT COLOR=\"#C0100A\">r</FONT>  <FONT COLOR=\"#C0100A\">rrrrr\n"
                                          "</FONT>" + HTML_TAIL);
    std::memcpy(colour_table, saved_colours, sizeof(saved_colours));
}

// A browser reads the dump in the character set its head declares, so that must be the one its
// text is written in.
TEST(screen_dump, DeclaresTheCharacterSetItIsWrittenIn) {
    user_dir user;
    recording_term rt(8, 1);
    Term_put_text_at(0, 0, -1, TERM_WHITE, "語");
    ASSERT_TRUE(write_html_screen("dump.html"));
    std::string html = user.read("dump.html");
    const std::string key = "charset=";
    size_t at = html.find(key);
    ASSERT_NE(at, std::string::npos) << html;
    size_t end = html.find('"', at);
    // The value runs from behind the equals sign to the closing quote. For charset=UTF-8 with at =
    // 0 the quote is at 13, and 13 - 0 - 8 leaves the five letters of UTF-8.
    std::string charset = html.substr(at + key.size(), end - at - key.size());
    // The same letter has different bytes in each character set, so the declared one decides which
    // bytes to look for. Any other declaration has no expected bytes here and stops the test at
    // the next assertion.
    std::string word = charset == "Shift_JIS" ? "語" : charset == "UTF-8" ? reinterpret_cast<const char *>(u8"語") : "";
    ASSERT_FALSE(word.empty()) << charset;
    EXPECT_NE(html.find(word), std::string::npos) << charset;
    EXPECT_LT(at, html.find("<TITLE>"));  // declared before any text that needs it
}

// A 20 by 6 terminal filled with picture cells over a small remembered room. The terminal is a
// pointer so that it is created after the cave set-up and deleted before the cave tear-down, while
// the user directory lasts as long as the fixture object.
struct map_dump_test : cave_test {
    user_dir user;
    recording_term *screen = nullptr;
    void SetUp() override {
        cave_test::SetUp();
        screen = new recording_term(20, 6);
        fill(1, 1, 3, 4, TERRAIN_FLOOR);
        // The marked block of eight by eight grids takes in the floor, rows 1 to 3 and columns 1
        // to 4, together with the walls around it.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) grid_flags[y][x] |= GRID_MEMO;
        level_exists = true;
        Term_put_text_at(0, 1, 2, TERM_WHITE, "HP");
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 20; ++x)
                if (x > 1 || y != 1) Term_put_cell(x, y, ATTR_PICTURE | 1, static_cast<char>(0x85));
    }
    void TearDown() override {
        delete screen;
        // One test switches big tiles on; clearing the global here keeps the setting from reaching
        // the next test.
        use_bigtile = false;
        cave_test::TearDown();
    }
    // Cuts out what lies between the fixed head and tail. The 10 is the length of the opening
    // marker with its newline: 5 for PRE, 4 for TT and 1 for the line end. A non-void function
    // cannot use ASSERT_TRUE, hence the EXPECT.
    std::string body() {
        EXPECT_TRUE(write_html_screen("dump.html"));
        std::string html = user.read("dump.html");
        size_t from = html.find("<PRE><TT>\n") + 10, to = html.find("</TT></PRE>");
        return html.substr(from, to - from);
    }
};

// The map begins at column 13 of row 1: HP and eleven blanks make 13, the six grids from wall to
// wall follow, and one blank completes the 20 columns. Pictures outside the map, as in the first
// and last rows, become blanks.
TEST_F(map_dump_test, PicturesInTheMapBecomeTheLevelAsText) {
    std::string blank(20, ' ');
    EXPECT_EQ(body(), blank + "\n" +
                          "HP           ###### \n"
                          "             #....# \n"
                          "             #....# \n"
                          "             #....# \n" +
                          blank + "\n");
}

// Each grid now takes two columns, so the seven columns from 13 on hold three grids and one blank.
// That leaves the left wall and two floor grids of every row.
TEST_F(map_dump_test, BigTilesShowOneLetterAndASpacePerGrid) {
    use_bigtile = true;
    std::string blank(20, ' ');
    EXPECT_EQ(body(), blank + "\n" +
                          "HP           # # #  \n"
                          "             # . .  \n"
                          "             # . .  \n"
                          "             # . .  \n" +
                          blank + "\n");
}

TEST_F(map_dump_test, AnOverlaidScreenIsDumpedAsItStands) {
    // With a screen saved, the cells on show no longer belong to the map, so its pictures must
    // turn into blanks instead of level letters. The thirteen blanks before abc and the absence of
    // any wall sign check this.
    screen_save();
    Term_put_text_at(13, 2, 3, TERM_WHITE, "abc");
    std::string text = body();
    screen_load();
    EXPECT_NE(text.find("             abc"), std::string::npos);
    EXPECT_EQ(text.find('#'), std::string::npos);
}

// A store draws its screen over the map without saving it; the dump is of what is shown.
TEST_F(map_dump_test, AScreenDrawnOverTheMapIsDumpedAsItStands) {
    // Raising the depth by hand marks the map as covered without any saved screen. The counter is
    // global and must come down again by the same amount.
    ++screen_overlay_depth;
    Term_put_text_at(13, 2, 3, TERM_WHITE, "abc");
    std::string text = body();
    --screen_overlay_depth;
    EXPECT_NE(text.find("             abc"), std::string::npos);
    EXPECT_EQ(text.find('#'), std::string::npos);
}

namespace {

// Keeps the screen as it was when the first key was asked for; every key is Escape.
struct load_terminal {
    // The terminal hook is a plain function pointer with no object to go with it, so what it
    // records has to be static. An empty rows doubles as the sign that no picture has been taken
    // yet.
    static inline std::vector<std::string> rows, attrs;
    static inline int (*recorder)(int, int);
    recording_term rt;
    bool saved_opt[256];
    static int on_action(int code, int value) {
        if (code == TERM_ACT_EVENT && rows.empty()) {
            for (int y = 0; y < current_term->height; ++y) {
                rows.push_back(row_text(y));
                attrs.push_back(wanted_row_attrs(y));
            }
        }
        return recorder(code, value);
    }
    load_terminal() {
        rows.clear();
        attrs.clear();
        // The recorder's own hook must be fetched before it is replaced; in the other order
        // on_action would forward to itself without end.
        recorder = rt.t.on_action;
        rt.t.on_action = on_action;
        recording_keys = "\033\033\033";
        std::memcpy(saved_opt, op_ptr->opt, sizeof(saved_opt));
        op_ptr->opt[OPT_quick_messages] = true;
        message_state_reset();
        inkey_reset();
    }
    // The body of a destructor runs before the members are destroyed, so messages and keys are
    // reset while the recording terminal still exists.
    ~load_terminal() {
        message_state_reset();
        inkey_reset();
        std::memcpy(op_ptr->opt, saved_opt, sizeof(saved_opt));
    }
};

}  // namespace

TEST(screen_load, DrawsTheCharactersThenTheirColoursAndRestoresTheScreen) {
    user_dir user;
    {
        std::ofstream out(user.path("dump.txt"), std::ios::binary);
        // The file holds 24 text rows, a blank line, then the colour letters row by row. So
        // rrrrrgggg belongs to row 0, bbq?yy to row 1 and the last blank line to row 2, which
        // stays white.
        out << "first row\n" << std::string(90, 'x') << "\n";
        out << "row 2\n" << reinterpret_cast<const char *>(u8"三行目はUTF-8") << "\n";  // an editor's line reads the same
        for (int y = 4; y < 24; ++y) out << "row " << y << "\n";
        out << "\n";
        out << "rrrrrgggg\n";
        out << "bbq?yy\n";  // unknown letters keep the colour before them; the rest of the row stays white
        out << "\n";
    }
    load_terminal term;
    Term_put_text_at(0, 5, 6, TERM_GREEN, "before");
    do_cmd_load_screen();
    ASSERT_FALSE(load_terminal::rows.empty());
    // Of the 90 letters in the file only 79 appear on the 80 column screen.
    EXPECT_EQ(load_terminal::rows[1], std::string(79, 'x'));
    EXPECT_EQ(load_terminal::rows[3], "三行目はUTF-8");
    EXPECT_EQ(load_terminal::rows[23], "row 23");
    // The message about the load covers row 0, which is why neither its text nor its colours are
    // compared with the file.
    EXPECT_EQ(load_terminal::rows[0].rfind("ファイルに書き出された画面(記念撮影)をロードしました。", 0), 0u);
    // Each cell is two hex digits and a blank, so 7 * 3 characters cover seven cells: b, b, then q
    // and ? keeping that colour, two of y, and the first white cell after them.
    EXPECT_EQ(load_terminal::attrs[1].substr(0, 7 * 3), "06 06 06 06 0b 0b 01 ");
    EXPECT_EQ(load_terminal::attrs[2].substr(0, 2), "01");
    EXPECT_EQ(row_text(5), "before");  // restored afterwards
    EXPECT_EQ(screen_save_depth, 0);
}

TEST(screen_load, AMissingFileDoesNothing) {
    user_dir user;
    load_terminal term;
    Term_put_text_at(0, 5, 6, TERM_GREEN, "before");
    do_cmd_load_screen();
    // No key was asked for at all, so the command ended without a message to wait on. The fresh
    // user directory guarantees that dump.txt is absent.
    EXPECT_TRUE(load_terminal::rows.empty());
    EXPECT_EQ(row_text(5), "before");
}

namespace {

// Every screen shown when a key was asked for; the keys are typed from the given text, then Escape.
struct menu_terminal {
    static inline std::vector<std::vector<std::string>> screens;
    static inline int (*recorder)(int, int);
    recording_term rt;
    static int on_action(int code, int value) {
        if (code == TERM_ACT_EVENT) {
            std::vector<std::string> rows;
            for (int y = 0; y < current_term->height; ++y) rows.push_back(row_text(y));
            screens.push_back(rows);
            // Refilling with Escape once the typed keys are used up lets the menus close instead
            // of waiting for input that never comes. It has to happen before the recorder is
            // called.
            if (recording_keys.empty()) recording_keys = "\033";
        }
        return recorder(code, value);
    }
    explicit menu_terminal(const char *keys) {
        screens.clear();
        recorder = rt.t.on_action;
        rt.t.on_action = on_action;
        recording_keys = keys;
        inkey_reset();
    }
    ~menu_terminal() { inkey_reset(); }
    // The list lines (indented by five) of the first screen whose header holds the caption.
    static std::vector<std::string> list_under(const std::string &caption) {
        for (const auto &rows : screens) {
            if (rows[0].find(caption) == std::string::npos) continue;
            std::vector<std::string> lines;
            for (const auto &row : rows)
                if (row.rfind("     ", 0) == 0) lines.push_back(row.substr(5));
            return lines;
        }
        // A missing caption is reported here because the empty list returned next would satisfy a
        // caller that expects no lines.
        ADD_FAILURE() << "no screen shows " << caption;
        return {};
    }
};

struct knowledge_lists : cave_test {
    static constexpr int LISTED_RACES = 7;
    monster_race list_races[LISTED_RACES]{};
    monster_lore lore[LISTED_RACES]{};
    // The leading zero byte keeps offset 0 off any real name. Ogden starts at 1 and, with five
    // letters and a terminator, Vesk at 7.
    std::string pool = std::string(1, '\0');
    monster_lore *old_lore = lore_list;

    // Both name fields share one offset, so the lists read the same whichever of them is used. An
    // alive of 0 becomes max_num 0, which marks a unique as dead.
    void race(int i, const char *name, bool unique, int level, int sights, int pkills, int tkills, int alive) {
        monster_race &r = list_races[i];
        r.name = r.jp_name = static_cast<uint32_t>(pool.size());
        pool += name;
        pool += '\0';
        r.flags1 = unique ? RF1_UNIQUE : 0;
        r.level = static_cast<uint8_t>(level);
        r.max_num = static_cast<uint8_t>(alive);
        lore[i].sights = static_cast<int16_t>(sights);
        lore[i].pkills = static_cast<int16_t>(pkills);
        lore[i].tkills = static_cast<int16_t>(tkills);
    }
    void SetUp() override {
        cave_test::SetUp();
        race(1, "Ogden", true, 5, 1, 0, 0, 1);
        race(2, "Vesk", true, 3, 2, 1, 1, 0);
        race(3, "Newt", false, 1, 9, 7, 7, 1);
        race(4, "Crow", false, 2, 9, 2, 9, 1);
        race(5, "Mole", false, 2, 9, 2, 5, 1);
        race(6, "Last", true, 1, 9, 50, 50, 1);  // the closing record is never listed
        test_limits.max_monster_races = LISTED_RACES;
        mr_info = list_races;
        // The pointer may only be taken after the last race() call, because appending to pool can
        // move its buffer.
        mr_name = pool.data();
        lore_list = lore;
    }
    void TearDown() override {
        // lore is part of the fixture object, so the global must not keep pointing at it once the
        // test is over.
        lore_list = old_lore;
        cave_test::TearDown();
    }
};

}  // namespace

TEST_F(knowledge_lists, UniquesBySightingAndKillsMostFirst) {
    {
        // An octal escape takes at most three digits, so this reads as 2, Escape, 5, Escape: the
        // unique list, back, the kill list, out.
        menu_terminal term("2\0335\033");
        do_cmd_knowledge();
        EXPECT_EQ(menu_terminal::list_under("ユニークモンスター: 既知 2, 死亡 1"),
                  (std::vector<std::string>{std::string("Vesk") + std::string(36, ' ') + "は既に死んでいる",
                                            std::string("Ogden") + std::string(35, ' ') + "はまだ生きている"}));
        std::string pad(36, ' ');
        // The count is pkills, not tkills: Crow shows 2 although its tkills is 9. Names are padded
        // to 40 columns, four letters and 36 blanks. The unique Vesk also has a kill but is not
        // expected in this list.
        EXPECT_EQ(menu_terminal::list_under("倒したモンスター"),
                  (std::vector<std::string>{"Newt" + pad + "      7", "Crow" + pad + "      2", "Mole" + pad + "      2"}));
    }
    // Vesk still has max_num 0, yet an unseen unique must not be counted as dead either, so both
    // numbers fall to 0.
    lore[1].sights = lore[2].sights = 0;
    menu_terminal term("2\033");
    do_cmd_knowledge();
    EXPECT_TRUE(menu_terminal::list_under("ユニークモンスター: 既知 0, 死亡 0").empty());
    EXPECT_EQ(screen_save_depth, 0);
}

TEST(notes, OnlyAnEntryNotStartingWithASpaceIsShown) {
    struct {
        const char *keys;
        const char *logged;
    } cases[] = {
        {"見張り交代\r", "メモ: 見張り交代"},
        {" 空白で始まる\r", ""},
        {"\r", ""},
        {"書きかけ\033", ""},
    };
    recording_term rt;
    game_generated = true;
    for (const auto &c : cases) {
        // Clearing the messages before each entry keeps a note logged by the previous case from
        // being taken for this one's result.
        message_state_reset();
        inkey_reset();
        recording_keys = c.keys;
        do_cmd_note();
        EXPECT_STREQ(message_text(0), c.logged) << c.keys;
    }
    message_state_reset();
    do_cmd_version();
    EXPECT_STREQ(message_text(0), "日本語版 Velmire 3.0.6-J1.4.3");
    message_state_reset();
    recording_keys.clear();
    game_generated = false;
}
