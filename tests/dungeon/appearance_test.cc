// How a grid looks: memory, shading by light, piles, monsters with clear and multi-coloured looks, the player.
#include "dungeon/appearance.h"

#include <gtest/gtest.h>

#include "dungeon/cave.h"
#include "dungeon/cave_fixture.h"
#include "monster/race_flags.h"
#include "object/object_constants.h"
#include "term/options.h"
#include "term/term.h"

// Sets up a dark room and checks which colour and character a grid gets from its flags, its
// terrain, the objects and monsters on it, the player and the options. The tests write these
// straight into the shared globals and then ask for the look, so a later check in a test builds on
// what the earlier ones left behind. The symbols expected here come from the records that the base
// fixture fills in. Since that fixture does not reset graphics_mode, it is set to text mode both
// before and after each test.
struct appearance_test : cave_test {
    // The base must run first, because it covers the whole level with granite and would bury the
    // room. The floor spans rows 10 to 20 and columns 10 to 30, so row 9 and column 9 belong to
    // the wall ring.
    void SetUp() override {
        cave_test::SetUp();
        graphics_mode = 0;
        room(10, 10, 20, 30, false);
    }
    void TearDown() override {
        graphics_mode = 0;
        cave_test::TearDown();
    }
    // Adds bits and keeps those already there, so a grid that was remembered stays remembered when
    // a test later puts it in view.
    static void flags_at(int y, int x, uint8_t add) { grid_flags[y][x] |= add; }
};

TEST_F(appearance_test, floors_show_by_memory_and_light_with_the_shading_options) {
    set_option(OPT_view_special_lite, true);
    set_option(OPT_view_yellow_lite, true);
    set_option(OPT_view_bright_lite, true);
    struct row {
        uint8_t flags;
        bool blind;
        uint8_t attr;
        char ch;
    } rows[] = {
        {0, false, TERM_WHITE, ' '},                            // never seen: unknown
        {GRID_SEEN, false, TERM_YELLOW, '.'},                   // torch light
        {GRID_SEEN | GRID_GLOW, false, TERM_WHITE, '.'},        // lit room in view
        {GRID_MEMO, false, TERM_L_DARK, '.'},                   // remembered, dark
        {GRID_MEMO | GRID_GLOW, false, TERM_SLATE, '.'},        // remembered, lit, out of view
        {GRID_MEMO | GRID_GLOW, true, TERM_L_DARK, '.'},
    };
    for (const row &r : rows) {
        // The whole byte is assigned, so no flag from the row before can leak into this one.
        grid_flags[12][12] = static_cast<uint8_t>(GRID_ROOM | r.flags);
        player.blind = r.blind;
        grid_look look = grid_appearance(12, 12);
        EXPECT_EQ(look.attr, r.attr) << "flags " << int(r.flags);
        EXPECT_EQ(look.ch, r.ch) << "flags " << int(r.flags);
        // Nothing lies on the floor here, so the terrain layer and the final look must agree.
        EXPECT_EQ(look.terrain_attr, look.attr);
    }
    // The yellow option stays on, which shows that torch light needs the special light option too.
    set_option(OPT_view_special_lite, false);
    grid_flags[12][12] = GRID_SEEN;
    EXPECT_EQ(grid_appearance(12, 12).attr, TERM_WHITE);
}

TEST_F(appearance_test, walls_show_only_when_remembered_and_are_shaded_out_of_view) {
    set_option(OPT_view_granite_lite, true);
    set_option(OPT_view_bright_lite, true);
    // The wall ring has GRID_ROOM but is not yet remembered, so it is drawn as unknown.
    EXPECT_EQ(grid_appearance(9, 9).ch, ' ');
    flags_at(9, 9, GRID_MEMO);
    EXPECT_EQ(grid_appearance(9, 9).ch, '#');
    EXPECT_EQ(grid_appearance(9, 9).attr, TERM_SLATE);
    flags_at(9, 9, GRID_SEEN);
    EXPECT_EQ(grid_appearance(9, 9).attr, TERM_WHITE);
    // The fixture points the shown_as of this terrain at granite, and that record supplies the
    // look.
    set_terrain(9, 10, TERRAIN_SECRET_DOOR);  // drawn as the granite it mimics
    flags_at(9, 10, GRID_MEMO | GRID_SEEN);
    EXPECT_EQ(grid_appearance(9, 10).ch, '#');
    set_terrain(12, 12, TERRAIN_HIDDEN_TRAP);  // floor-like: drawn as floor
    flags_at(12, 12, GRID_SEEN | GRID_GLOW);
    EXPECT_EQ(grid_appearance(12, 12).ch, '.');
}

// This test does without the fixture, so it has to put the option and the graphics mode back
// itself.
TEST(shading, tile_modes_move_the_character_and_text_mode_the_colour) {
    struct row {
        uint8_t mode;
        uint8_t flags;
        uint8_t attr;
        int ch_step;
    } rows[] = {
        {0, GRID_SEEN, TERM_YELLOW, 0}, {1, GRID_SEEN, TERM_WHITE, 0}, {2, GRID_SEEN, TERM_WHITE, 2},
        {3, GRID_SEEN, TERM_WHITE, -1}, {0, 0, TERM_L_DARK, 0},        {2, 0, TERM_WHITE, 1},
        {3, 0, TERM_WHITE, 1},          {1, 0, TERM_WHITE, 0},
    };
    op_ptr->opt[OPT_view_yellow_lite] = true;
    for (const row &r : rows) {
        graphics_mode = r.mode;
        uint8_t a = TERM_WHITE;
        // Starting from 0x40 leaves space for a step in both directions: a seen grid gives 0x42 in
        // mode 2 and 0x3F in mode 3, while the colour stays white.
        char c = 0x40;
        shade_floor(&a, &c, r.flags);
        EXPECT_EQ(a, r.attr) << "mode " << int(r.mode);
        EXPECT_EQ(c, 0x40 + r.ch_step) << "mode " << int(r.mode);
    }
    graphics_mode = 0;
    op_ptr->opt[OPT_view_yellow_lite] = false;
}

TEST(shading, terrain_that_allows_it) {
    graphics_mode = 0;
    // The samples sit on the edges of the ranges: 15 is refused and 16 allowed, 31 allowed and 32
    // refused, and 49 is a gap between 48 and 50.
    for (int t : {1, 2, 16, 31, 48, 50, 53, 56, 63}) EXPECT_TRUE(terrain_allows_shading(t)) << t;
    for (int t : {0, 3, 7, 15, 32, 49, 54, 55}) EXPECT_FALSE(terrain_allows_shading(t)) << t;
    graphics_mode = 3;
    // Terrain 20 lies between 16 and 31, which both pass in text mode, so the refusal comes from
    // the mode.
    EXPECT_FALSE(terrain_allows_shading(20));
    graphics_mode = 0;
}

TEST_F(appearance_test, a_pile_shows_its_first_noticed_object_or_the_pile_symbol) {
    flags_at(12, 12, GRID_SEEN | GRID_GLOW);
    // Each new object goes to the head of the pile, so the one added last is met first. Kind 2 is
    // drawn as 'c' and kind 3 as 'd'.
    int lower = add_object(12, 12, 2);
    int upper = add_object(12, 12, 3);  // first in the pile
    EXPECT_EQ(grid_appearance(12, 12).ch, '.');  // nothing noticed yet
    // Only the lower object is noticed now, so the search has to pass over the head of the pile.
    objects[lower].marked = 1;
    EXPECT_EQ(grid_appearance(12, 12).ch, 'c');
    objects[upper].marked = 1;
    EXPECT_EQ(grid_appearance(12, 12).ch, 'd');
    EXPECT_EQ(grid_appearance(12, 12).terrain_ch, '.');
    // With both objects noticed, the option replaces the first one by the look of kind 0, which
    // the fixture sets to a light blue '&'.
    set_option(OPT_show_piles, true);
    EXPECT_EQ(grid_appearance(12, 12).ch, '&');
    EXPECT_EQ(grid_appearance(12, 12).attr, TERM_L_BLUE);
}

TEST_F(appearance_test, flavoured_kinds_show_the_flavour_except_known_scrolls) {
    flags_at(12, 12, GRID_SEEN);
    objects[add_object(12, 12, 4)].marked = 1;
    // Flavour 1 is drawn as '?' and kind 4 itself as 'e', so the character tells which record was
    // used.
    kinds[4].flavor = 1;
    kinds[4].tval = TV_POTION;
    kinds[4].aware = true;
    EXPECT_EQ(grid_appearance(12, 12).ch, '?');
    kinds[4].tval = TV_SCROLL;
    EXPECT_EQ(grid_appearance(12, 12).ch, 'e');
    kinds[4].aware = false;
    EXPECT_EQ(grid_appearance(12, 12).ch, '?');
    uint8_t a;
    char c;
    kinds[4].aware = true;
    grid_appearance_plain(12, 12, &a, &c);
    EXPECT_EQ(c, '?');  // the plain look always shows the flavour
}

TEST_F(appearance_test, monsters_over_piles_with_clear_and_multi_coloured_races) {
    flags_at(12, 12, GRID_SEEN | GRID_GLOW);
    objects[add_object(12, 12, 2)].marked = 1;  // L_UMBER 'c'
    int m = add_monster(12, 12, 1, true);        // GREEN 'l'
    struct row {
        uint32_t flags1;
        uint8_t attr;
        char ch;
    } rows[] = {
        {0, TERM_GREEN, 'l'},
        {RF1_ATTR_CLEAR, TERM_L_UMBER, 'l'},
        {RF1_CHAR_CLEAR, TERM_GREEN, 'c'},
        {RF1_ATTR_CLEAR | RF1_CHAR_CLEAR, TERM_L_UMBER, 'c'},
    };
    // A clear colour or character is taken from what lies beneath, here the noticed object. With
    // the clear colour alone, the monster keeps its 'l' but turns umber.
    for (const row &r : rows) {
        races[1].flags1 = r.flags1;
        grid_look look = grid_appearance(12, 12);
        EXPECT_EQ(look.attr, r.attr) << r.flags1;
        EXPECT_EQ(look.ch, r.ch) << r.flags1;
    }
    // The race still has both clear flags from the last row, yet with this option its own
    // character is drawn.
    set_option(OPT_avoid_other, true);
    EXPECT_EQ(grid_appearance(12, 12).ch, 'l');
    set_option(OPT_avoid_other, false);

    races[1].flags1 = RF1_ATTR_MULTI;
    // The colour is drawn at random, so the test repeats the call and checks the range instead of
    // one value.
    for (int i = 0; i < 50; ++i) {
        grid_look look = grid_appearance(12, 12);
        EXPECT_GE(look.attr, 1);
        EXPECT_LE(look.attr, 15);
        EXPECT_EQ(look.ch, 'l');
    }
    // An unseen monster leaves the grid to the object below it.
    monsters[m].ml = false;
    EXPECT_EQ(grid_appearance(12, 12).ch, 'c');
}

TEST_F(appearance_test, the_player_is_drawn_unless_hidden_while_running) {
    flags_at(12, 12, GRID_SEEN | GRID_GLOW);
    place_player(12, 12);
    EXPECT_EQ(grid_appearance(12, 12).ch, '@');
    // The option alone hides nothing; the player disappears only once running is set as well.
    set_option(OPT_hidden_player, true);
    EXPECT_EQ(grid_appearance(12, 12).ch, '@');
    player.running = 1;
    EXPECT_EQ(grid_appearance(12, 12).ch, '.');
}

TEST_F(appearance_test, hallucination_draws_only_from_named_records_and_ends_without_any) {
    flags_at(12, 12, GRID_SEEN | GRID_GLOW);
    add_monster(12, 12, 1, true);
    player.image = 100;
    // Race 1 is the monster standing here, so an 'l' would show that a nameless record was picked
    // or that the image was not replaced.
    races[1].name = 0;  // only races 0, 2 and 3 have names
    for (int i = 0; i < 40; ++i) {
        char ch = grid_appearance(12, 12).ch;
        EXPECT_TRUE(ch == '@' || ch == 'm' || ch == 'n') << ch;
    }
    // With no named race left, a search that simply drew again until it found one would never
    // return.
    for (int r = 0; r < RACES; ++r) races[r].name = 0;
    EXPECT_EQ(grid_appearance(12, 12).ch, 'l');  // no candidate: the monster's own look stays

    uint8_t a = TERM_WHITE;
    char c = 'x';
    // Kind 0 is skipped because the fixture never names it. With no candidate, the caller's colour
    // and character must stay as they were.
    for (int k = 1; k < KINDS; ++k) kinds[k].name = 0;
    random_object_image(&a, &c);
    EXPECT_EQ(c, 'x');
}

TEST_F(appearance_test, the_plain_look_uses_default_visuals_and_text_shading_only) {
    set_option(OPT_view_granite_lite, true);
    set_option(OPT_view_special_lite, true);
    set_option(OPT_view_yellow_lite, true);
    set_option(OPT_view_bright_lite, true);
    // Only x_char changes; d_char keeps the '.' that the rows below expect.
    terrains[TERRAIN_FLOOR].x_char = 'F';  // changed visuals do not reach the plain look
    place_player(15, 20);
    player.image = 100;                      // nor does hallucination
    struct row {
        int y, x;
        uint8_t flags;
        uint8_t attr;
        char ch;
    } rows[] = {
        {12, 12, GRID_SEEN, TERM_YELLOW, '.'},
        {12, 13, GRID_SEEN | GRID_GLOW, TERM_WHITE, '.'},
        {12, 14, GRID_MEMO, TERM_L_DARK, '.'},
        {12, 15, GRID_MEMO | GRID_GLOW, TERM_SLATE, '.'},
        {9, 12, GRID_MEMO, TERM_SLATE, '#'},
        {9, 13, GRID_MEMO | GRID_SEEN, TERM_WHITE, '#'},
        {15, 20, GRID_SEEN | GRID_GLOW, TERM_WHITE, '@'},
    };
    for (const row &r : rows) {
        // Keeping GRID_WALL leaves the row 9 grids walls, while all other old flags are dropped
        // before the row's own are added.
        grid_flags[r.y][r.x] = static_cast<uint8_t>((grid_flags[r.y][r.x] & GRID_WALL) | r.flags);
        uint8_t a;
        char c;
        grid_appearance_plain(r.y, r.x, &a, &c);
        EXPECT_EQ(a, r.attr) << r.y << "," << r.x;
        EXPECT_EQ(c, r.ch) << r.y << "," << r.x;
    }
}
