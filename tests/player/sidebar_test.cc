// The side panel and the status line: the texts and colours of each field, and their redraw requests.
#include <gtest/gtest.h>

#include "dungeon/map_display.h"
#include "monster/monster.h"
#include "player/player_fixture.h"
#include "player/sidebar.h"
#include "term/options.h"

namespace {

// Draws single fields, the status line or a set of redraw requests on a test terminal and compares
// the text and colour found in its cells. The base fixture covers the screen, so SetUp takes the
// overlay away to let drawing through, and sets the speed to 110, which shows as no speed text.
// k.row and from read text, attr_at reads one cell's colour. Tables redraw a field over its last
// contents, so they also show that a shorter text leaves no remains.
struct sidebar_test : player_test {
    void SetUp() override {
        player_test::SetUp();
        screen_overlay_depth = 0;
        player.pspeed = 110;
    }
    static uint8_t attr_at(int x, int y) {  // the colour, without the two-byte marks
        uint8_t a;
        char c;
        Term_read_cell(x, y, &a, &c);
        // The low four bits hold the colour; the marks of two-byte characters sit above them and
        // would spoil the comparison.
        return a & 0x0F;
    }
    // The row's text from the column on, trailing blanks removed.
    std::string from(int y, int x) {
        std::string row = k.row(y);
        // substr throws when it starts beyond the end, and a row that ends early has no text at
        // that column.
        return row.size() > static_cast<size_t>(x) ? row.substr(x) : "";
    }
};

}  // namespace

// Values above 18 show as 18/nn: 23 is 18/05 and 238 is 18/220. In the fourth row current 15 below
// maximum 17 gives the x and yellow, yet the figure comes from use, 25, as 18/07.
TEST_F(sidebar_test, StatsShowTheirValueLabelAndMaximumMark) {
    struct {
        int cur, max, use;
        const char *row;
        uint8_t attr;
    } cases[] = {
        {23, 23, 23, "腕力 : 18/05", TERM_L_GREEN},
        {238, 238, 238, "腕力 :18/220", TERM_L_GREEN},
        {118, 118, 118, "腕力 !18/100", TERM_L_GREEN},
        {15, 17, 25, "腕力x: 18/07", TERM_YELLOW},  // drained, with the ring still counted
        {9, 9, 9, "腕力 :     9", TERM_L_GREEN},
    };
    for (const auto &c : cases) {
        player.stat_cur[A_STR] = static_cast<int16_t>(c.cur);
        player.stat_max[A_STR] = static_cast<int16_t>(c.max);
        player.stat_use[A_STR] = static_cast<int16_t>(c.use);
        draw_stat(A_STR, 8, 0);
        EXPECT_EQ(k.row(8), c.row);
        EXPECT_EQ(attr_at(7, 8), c.attr) << c.row;
    }
}

TEST_F(sidebar_test, HitPointsChangeColourAtTheWarningMark) {
    // 5 stands for half of the maximum: of 100 points, 51 is yellow and 50 already red.
    op_ptr->hitpoint_warn = 5;
    player.mhp = 100;
    struct {
        int chp;
        uint8_t attr;
    } cases[] = {{100, TERM_L_GREEN}, {51, TERM_YELLOW}, {50, TERM_RED}, {-3, TERM_RED}};
    for (const auto &c : cases) {
        player.chp = static_cast<int16_t>(c.chp);
        draw_hp(17, 0);
        EXPECT_EQ(attr_at(11, 17), c.attr) << c.chp;
    }
    EXPECT_EQ(k.row(17), "    HP    -3");
    draw_max_hp(16, 0);
    EXPECT_EQ(k.row(16), "最大HP   100");
    draw_sp(19, 0);  // no spells: nothing drawn
    EXPECT_EQ(k.row(19), "");
    player.dis_ac = 10;
    player.dis_to_a = 5;
    draw_armour(15, 0);
    EXPECT_EQ(k.row(15), " ＡＣ(   15)");
}

// Level and experience are judged apart: 9 of 10 is drained, 500 of 500 is not.
TEST_F(sidebar_test, LevelAndExperienceTurnYellowWhenDrained) {
    player.lev = 9;
    player.max_lev = 10;
    player.exp = 500;
    player.max_exp = 500;
    draw_level(4, 0);
    draw_exp(5, 0);
    EXPECT_EQ(k.row(4), "レベルx    9");
    EXPECT_EQ(attr_at(11, 4), TERM_YELLOW);
    EXPECT_EQ(k.row(5), "経験     500");
    EXPECT_EQ(attr_at(11, 5), TERM_L_GREEN);
    player.au = 123456;
    draw_gold(6, 0);
    EXPECT_EQ(k.row(6), "＄    123456");
}

TEST_F(sidebar_test, CutStunAndHealthBar) {
    player.cut = 201;
    player.stun = 51;
    draw_cut(21, 0);
    draw_stun(22, 0);
    EXPECT_EQ(k.row(21), "ひどい深手");
    EXPECT_EQ(attr_at(0, 21), TERM_RED);
    EXPECT_EQ(k.row(22), "ひどく朦朧");
    EXPECT_EQ(attr_at(0, 22), TERM_ORANGE);
    player.cut = player.stun = 0;
    draw_cut(21, 0);
    EXPECT_EQ(k.row(21), "");

    monster_type monsters[2] = {};
    // The health bar reads the global monster list, so a two-entry one takes its place until the
    // end; EXPECT failures do not leave the test early, so the old list is put back.
    monster_type *old_list = mon_list;
    int16_t old_max = mon_max;
    mon_list = monsters;
    mon_max = 2;
    monsters[1].r_idx = 1;
    monsters[1].maxhp = 100;
    player.health_who = 1;
    // The stars are the tenths of health rounded down plus one, at most ten: 55 gives 5 + 1, 80
    // gives 8 + 1, 5 gives 0 + 1. Sleep changes the colour and not the length; an unseen monster
    // shows no stars.
    struct {
        int hp;
        bool seen, asleep;
        const char *bar;
        uint8_t attr;
    } cases[] = {{100, true, false, "[**********]", TERM_L_GREEN},
                 {55, true, false, "[******----]", TERM_ORANGE},
                 {5, true, false, "[*---------]", TERM_RED},
                 {80, true, true, "[*********-]", TERM_BLUE},
                 {80, false, false, "[----------]", TERM_WHITE}};
    for (const auto &c : cases) {
        monsters[1].hp = static_cast<int16_t>(c.hp);
        monsters[1].ml = c.seen;
        monsters[1].csleep = c.asleep ? 10 : 0;
        health_bar(20, 0);
        EXPECT_EQ(k.row(20), c.bar);
        EXPECT_EQ(attr_at(1, 20), c.attr) << c.bar;
    }
    player.health_who = 0;
    health_bar(20, 0);
    EXPECT_EQ(k.row(20), "");
    mon_list = old_list;
    mon_max = old_max;
}

// Paralysis wins over resting, as the row with 3 turns of rest shows; -1 and -2 show marks in
// place of a number.
TEST_F(sidebar_test, StateFieldTexts) {
    struct {
        int resting, rep;
        bool searching, paralysed;
        const char *text;
    } cases[] = {
        {5, 0, false, false, "休息     5"},       {999, 0, false, false, "休息   999"},
        {1500, 0, false, false, "休息  1500"},    {-1, 0, false, false, "休息 *****"},
        {-2, 0, false, false, "休息 &&&&&"},      {0, 7, false, false, "回数     7"},
        {0, 1200, false, false, "回数  1200"},    {0, 0, true, false, "探索中"},
        {3, 0, false, true, "麻痺状態！"},        {0, 0, false, false, ""},
    };
    for (const auto &c : cases) {
        player.resting = static_cast<int16_t>(c.resting);
        player.command_rep = static_cast<int16_t>(c.rep);
        player.searching = c.searching;
        player.paralyzed = c.paralysed ? 1 : 0;
        draw_state(23, 38);
        EXPECT_EQ(from(23, 38), c.text);
    }
}

// Searching costs 10, which is added back before comparing with 110: 100 while searching is blank,
// and 115 becomes 125, shown as +15.
TEST_F(sidebar_test, SpeedLeavesOutTheSearchingPenalty) {
    struct {
        int speed;
        bool searching;
        const char *text;
        uint8_t attr;
    } cases[] = {{110, false, "", TERM_WHITE},
                 {100, true, "", TERM_WHITE},
                 {120, false, "加速 (+10)", TERM_L_GREEN},
                 {97, false, "減速 (-13)", TERM_L_UMBER},
                 {115, true, "加速 (+15)", TERM_L_GREEN}};
    for (const auto &c : cases) {
        player.pspeed = static_cast<int16_t>(c.speed);
        player.searching = c.searching;
        draw_speed(23, 49);
        EXPECT_EQ(from(23, 49), c.text);
        if (*c.text) {
            EXPECT_EQ(attr_at(49, 23), c.attr);
        }
    }
}

TEST_F(sidebar_test, StatusLineHungerDepthAndConditions) {
    player.food = 1500;
    player.blind = 1;
    player.poisoned = 1;
    player.depth = 5;
    player.new_spells = 2;
    status_line(23);
    EXPECT_EQ(k.row(23).substr(0, 11), "空腹   盲目");
    EXPECT_EQ(from(23, 29).substr(0, 2), "毒");
    EXPECT_EQ(from(23, 64), "学習     5 階");
    EXPECT_EQ(attr_at(0, 23), TERM_YELLOW);
    op_ptr->opt[OPT_depth_in_feet] = true;
    // Depth 5 counts 50 feet a level.
    draw_depth(23, 70);
    EXPECT_EQ(from(23, 70), " 250 ft");
    player.depth = 0;
    draw_depth(23, 70);
    EXPECT_EQ(from(23, 70), "     町");
    player.food = 16000;
    draw_hunger(23, 0);
    EXPECT_EQ(from(23, 0).substr(0, 6), "食過ぎ");
    EXPECT_EQ(attr_at(0, 23), TERM_GREEN);
}

TEST_F(sidebar_test, ResistanceMarksNeedAWideTerminal) {
    player.oppose_acid = 5;
    player.oppose_pois = 5;
    status_line(23);
    EXPECT_LE(k.row(23).size(), 80u);
    // The marks begin at column 80, one past the last column of the first terminal; the new
    // terminal of 100 columns has room and takes over the drawing.
    key_terminal wide(100, 24);
    status_line(23);
    EXPECT_EQ(from(23, 80), "Acid            Pois");
    EXPECT_EQ(attr_at(80, 23), TERM_SLATE);
    EXPECT_EQ(attr_at(96, 23), TERM_GREEN);
    player.depth = 3;
    draw_depth(23, 70);  // erasing the rest of the row keeps the marks
    EXPECT_EQ(from(23, 80), "Acid            Pois");
}

TEST_F(sidebar_test, RedrawRequestsDrawTheirFieldsAndFeedTheWindows) {
    term status_window{};
    term_open(&status_window, 80, 3, 16);
    term_list[1] = &status_window;
    op_ptr->window_flag[1] = PW_STATUS;
    player.chp = 42;
    player.confused = 3;
    player.redraw = PR_HP | PR_CONFUSED;
    // One call draws both requested fields on the main terminal and passes the condition on to the
    // status window, whose row 0 is read below.
    handle_stuff();
    EXPECT_EQ(player.redraw, 0u);
    EXPECT_EQ(player.window, 0u);  // the status window was drawn, the compact panel has no window
    EXPECT_EQ(k.row(17), "    HP    42");
    EXPECT_EQ(from(23, 13), "混乱状態");
    Term_make_current(&status_window);
    EXPECT_EQ(key_terminal::wanted_row(0).substr(13, 8), "混乱状態");
    // The main terminal becomes current again and the list lets go of the window before it is
    // closed.
    Term_make_current(&k.t);
    term_list[1] = nullptr;
    term_close(&status_window);

    screen_overlay_depth = 1;  // covered: requests wait
    player.redraw = PR_HP;
    handle_stuff();
    EXPECT_EQ(player.redraw, PR_HP);
}

// The weapon takes the first column and the feet the last of twelve; empty slots between stay
// blank.
TEST_F(sidebar_test, EquipmentRowShowsEachWornItemInItsSlotColumn) {
    object_kind kinds[2]{};
    object_kind *old_kinds = k_info;
    k_info = kinds;
    kinds[1].x_attr = TERM_L_BLUE;
    kinds[1].x_char = '|';
    pack_items[SLOT_WEAPON].k_idx = 1;
    pack_items[SLOT_FEET].k_idx = 1;
    draw_equippy(7, 0);
    EXPECT_EQ(k.row(7), "|          |");
    EXPECT_EQ(attr_at(11, 7), TERM_L_BLUE);
    // Erased first, or the old symbols would hide that nothing is drawn with big tiles.
    Term_erase_span(0, 7, 20);
    use_bigtile = true;
    draw_equippy(7, 0);
    use_bigtile = false;
    EXPECT_EQ(k.row(7), "");
    k_info = old_kinds;
}
