// Targets, the interesting grids and their order, and choosing and looking through the recording front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/cave.h"
#include "monster/monster_fixture.h"
#include "monster/race_flags.h"
#include "player/target.h"
#include "term/options.h"
#include "term/recording_frontend.h"

namespace {

using grid = std::pair<int, int>;

// Builds on the monster fixture with a room whose grids and surrounding walls are all marked as in
// view and remembered. Tests then switch single grids, monsters or objects off to see them left
// out. The player stands at row 10, column 10, from which the distances below are counted.
struct target_test : monster_test {
    int beast = 0;
    void SetUp() override {
        monster_test::SetUp();
        room(2, 2, 20, 60, true);
        for (int y = 1; y <= 21; ++y)
            for (int x = 1; x <= 61; ++x) grid_flags[y][x] |= GRID_VIEW | GRID_MEMO;
        place_player(10, 10);
        // The male flag is what makes the look text refer to this monster as 彼.
        beast = add_race("試験獣", 'Z', 1, RF1_MALE);
    }
    // Takes the next slot at mon_max and links both ways, from the monster to its grid and from
    // the grid to the monster. A test that moves a monster by hand has to keep both in step. Full
    // hit points make it read as unhurt.
    static int put_monster(int y, int x, int r_idx, bool visible) {
        int m = mon_max++;
        mon_list[m] = monster_type{};
        mon_list[m].r_idx = static_cast<int16_t>(r_idx);
        mon_list[m].fy = static_cast<uint8_t>(y);
        mon_list[m].fx = static_cast<uint8_t>(x);
        mon_list[m].ml = visible;
        mon_list[m].hp = mon_list[m].maxhp = 10;
        grid_monster[y][x] = static_cast<int16_t>(m);
        return m;
    }
    int monster_at(int y, int x, bool visible = true) { return put_monster(y, x, beast, visible); }
    // The marked flag is what makes an object count as noticed; add_object alone leaves it out of
    // the list.
    int seen_object(int y, int x, int k_idx = 1) {
        int o = add_object(y, x, k_idx);
        o_list[o].marked = 1;
        o_list[o].number = 1;
        return o;
    }
    static std::vector<grid> listed() {
        std::vector<grid> out;
        for (int i = 0; i < interesting_count; ++i) out.emplace_back(interesting_y[i], interesting_x[i]);
        return out;
    }
    // The top row as it stood each time a key was read, when it had changed.
    static std::vector<std::string> top_lines() {
        // Replays the recorded calls onto an 80-byte row: text overwrites, wipe blanks, and an
        // event takes a snapshot without trailing spaces. Taking the recording empties it, so a
        // second call sees only what came later.
        std::vector<std::string> out;
        std::string row(80, ' '), last;
        for (const std::string &c : recording_take()) {
            int x = 0, y = 0, n = 0;
            if (c.rfind("text ", 0) == 0 && std::sscanf(c.c_str(), "text %d,%d", &x, &y) == 2 && y == 0) {
                std::string bytes = c.substr(c.find(':') + 1);
                // Both lengths are clipped to the room left after x, so the row keeps its size.
                row.replace(x, std::min(bytes.size(), row.size() - x), bytes.substr(0, row.size() - x));
            } else if (std::sscanf(c.c_str(), "wipe %d,%d %d", &x, &y, &n) == 3 && y == 0) {
                row.replace(x, std::min<size_t>(n, row.size() - x), std::min<size_t>(n, row.size() - x), ' ');
            } else if (c.rfind("event ", 0) == 0) {
                // On a blank row the search returns npos, and adding one wraps to 0, giving an
                // empty string. As last also starts empty, a blank row before the first text is
                // not reported.
                std::string shown = row.substr(0, row.find_last_not_of(' ') + 1);
                if (shown != last) out.push_back(shown);
                last = shown;
            }
        }
        return out;
    }
};

TEST_F(target_test, targets_follow_the_monster_and_refuse_what_cannot_be_shot) {
    int near = monster_at(10, 14);
    set_target_monster(near);
    ASSERT_TRUE(target_is_valid());
    // The target holds the monster, not the grid: after this move the validity check brings the
    // stored row and column up to date.
    mon_list[near].fx = 15;
    grid_monster[10][14] = 0;
    grid_monster[10][15] = static_cast<int16_t>(near);
    ASSERT_TRUE(target_is_valid());
    EXPECT_EQ(grid(player.target_row, player.target_col), grid(10, 15));
    mon_list[near].ml = false;
    EXPECT_FALSE(target_is_valid());

    // The wall stands between the player at column 10 and the monster at column 15.
    set_terrain(10, 12, TERRAIN_GRANITE);
    mon_list[near].ml = true;
    set_target_monster(near);  // behind a wall: cleared
    EXPECT_EQ(player.target_set, 0);
    EXPECT_EQ(player.target_who, 0);

    // Row 64 is still accepted and row 65 is not; the refused call also leaves the stored row at
    // 0.
    set_target_grid(64, 196);
    EXPECT_TRUE(target_is_valid());
    set_target_grid(65, 10);
    EXPECT_FALSE(target_is_valid());
    EXPECT_EQ(player.target_row, 0);
}

TEST_F(target_test, health_words_depend_on_life_and_state) {
    int m = monster_at(12, 12);
    // The undead flag selects the second set of words, which speak of damage instead of wounds.
    int ghost_race = add_race("試験霊", 'G', 1, 0, 0, RF3_UNDEAD);
    int g = put_monster(12, 14, ghost_race, true);
    struct row {
        int hp;
        const char *living, *unliving;
    } cases[] = {{10, "無傷", "無ダメージ"}, {6, "軽傷", "小ダメージ"}, {3, "負傷", "中ダメージ"},
                 {1, "重傷", "大ダメージ"}, {0, "半死半生", "倒れかけ"}};
    char words[64];
    for (const row &c : cases) {
        mon_list[m].hp = mon_list[g].hp = static_cast<int16_t>(c.hp);
        mon_list[g].maxhp = 10;
        monster_health_words(words, sizeof words, m);
        EXPECT_STREQ(words, c.living);
        monster_health_words(words, sizeof words, g);
        EXPECT_STREQ(words, c.unliving);
    }
    // The hit points are still 0 from the last case, so the states are appended to the lowest
    // health word, sleep before fear.
    mon_list[m].csleep = 5;
    mon_list[m].monfear = 2;
    monster_health_words(words, sizeof words, m);
    EXPECT_STREQ(words, "半死半生, 睡眠, 恐怖");
}

TEST_F(target_test, interesting_grids_come_nearest_first_and_kill_mode_keeps_targets) {
    monster_at(10, 14);
    monster_at(10, 12);
    monster_at(15, 30, false);
    seen_object(12, 10);
    add_object(3, 3, 1);  // never noticed
    set_terrain(18, 50, TERRAIN_DOWN_STAIR);
    set_terrain(19, 50, TERRAIN_DOWN_STAIR);
    grid_flags[19][50] &= ~GRID_MEMO;  // not remembered
    collect_interesting_grids(0);
    // Distances run 0, 2, 2, 4 and then the far stairs. The unseen monster, the unnoticed object
    // and the forgotten stairs are missing.
    EXPECT_EQ(listed(), (std::vector<grid>{{10, 10}, {10, 12}, {12, 10}, {10, 14}, {18, 50}}));
    collect_interesting_grids(TARGET_MODE_KILL);
    EXPECT_EQ(listed(), (std::vector<grid>{{10, 12}, {10, 14}}));

    collect_interesting_grids(0);
    // The arguments are a start grid and a row and column step; the result is an index into the
    // list just collected, or -1.
    EXPECT_EQ(pick_interesting_in_direction(10, 10, 0, 1), 1);   // east: the nearer monster
    EXPECT_EQ(pick_interesting_in_direction(10, 10, 1, 0), 2);   // south: the object
    EXPECT_EQ(pick_interesting_in_direction(10, 10, -1, 0), -1); // nothing north
    EXPECT_EQ(pick_interesting_in_direction(10, 10, 1, 1), 4);   // south-east: the stairs
}

// The list holds the near monster, then the far one, and starts on the near one. In free mode, o
// starts from the current entry, so o6 reaches column 13, while p starts from the player, so p22
// goes two rows down. From column 13 both monsters are one grid away; m returns to the first, and
// + moves on to the far one.
TEST_F(target_test, choosing_in_the_list_and_in_free_mode) {
    int near = monster_at(10, 12);
    int far = monster_at(10, 14);
    struct row {
        bool expand;
        const char *keys;
        int who;      // -1: a grid target
        grid where;   // for grid targets
        bool set;
    } cases[] = {
        {false, "+t", far, {}, true},
        {false, "t", near, {}, true},
        {false, "++", 0, {}, false},      // past the last entry ends without a target
        {true, "++t", near, {}, true},    // ... or wraps round
        {true, "-t", far, {}, true},
        {false, "q", 0, {}, false},
        {false, "o6t", -1, {10, 13}, true},
        {false, "p22t", -1, {12, 10}, true},
        {false, "o6m+t", far, {}, true},  // back to the list at the nearest entry
        {false, "6t", far, {}, true},     // a direction picks the next monster that way
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.keys);
        set_option(OPT_expand_list, c.expand);
        recording_keys = c.keys;
        EXPECT_EQ(target_interactive(TARGET_MODE_KILL), c.set);
        // Rows run one after another without a reset, so the rows that end unset also show that
        // the earlier target is dropped.
        EXPECT_EQ(player.target_set != 0, c.set);
        if (!c.set) continue;
        if (c.who < 0) {
            // A grid target has no monster number, so target_set is what tells it from no target.
            EXPECT_EQ(player.target_who, 0);
            EXPECT_EQ(grid(player.target_row, player.target_col), c.where);
        } else {
            EXPECT_EQ(player.target_who, c.who);
            // Choosing a monster also makes it the one whose health is tracked.
            EXPECT_EQ(player.health_who, c.who);
        }
    }
    recording_keys = "";
}

TEST_F(target_test, looking_shows_the_monster_then_each_object_under_it_then_no_floor) {
    monster_at(10, 11);
    // The last object added is shown first, so the counts 3, 2, 1 come out as 1, 2, 3.
    for (int k = 1; k <= 3; ++k) o_list[seen_object(10, 11, k)].number = static_cast<uint8_t>(4 - k);  // shown 1, 2, 3
    recording_take();
    // The plus leaves the player's grid for the monster; the four spaces step through the three
    // objects and then past the end. That is five key reads and five lines.
    recording_keys = "+    ";
    EXPECT_FALSE(target_interactive(TARGET_MODE_LOOK));
    auto lines = top_lines();
    // The player's own grid, the monster, three objects; the floor under them is not described.
    EXPECT_EQ(wanted_row(0).find_first_not_of(' '), std::string::npos);  // cleared at the end
    ASSERT_EQ(lines.size(), 5u) << testing::PrintToString(lines);
    // Each line opens with a pronoun for the thing described before it, so the first object's line
    // begins with the monster's.
    EXPECT_EQ(lines[0].rfind("あなたは", 0), 0u);
    EXPECT_NE(lines[1].find("試験獣(無傷)が見える[r思 q止 t決 p自 o現 +次 -前 <向>]"), std::string::npos);
    EXPECT_EQ(lines[2].rfind("彼は", 0), 0u);
    EXPECT_NE(lines[2].find("の上にいる[q止 t決 p自 o現 +次 -前 <向>]"), std::string::npos);
    EXPECT_EQ(lines[3].rfind("それは", 0), 0u);
    EXPECT_EQ(lines[4].rfind("それらは", 0), 0u);  // after a stack of two
    for (int i = 3; i < 5; ++i) {
        EXPECT_NE(lines[i].find("の上に見える[q止 t決 p自 o現 +次 -前 <向>]"), std::string::npos) << i;
    }

    // With this option the pile is summed up in one line, so three keys are enough, and the
    // monster's recall key stays on offer.
    set_option(OPT_easy_floor, true);
    recording_keys = "+  ";
    target_interactive(TARGET_MODE_LOOK);
    lines = top_lines();
    ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[2].rfind("彼は3個のアイテムの山の上にいる[r思 ", 0), 0u);
    recording_keys = "";
}

// An unknown key such as x is skipped and the question asked again. With no target set, 5 is
// refused too, so the escape after it ends the prompt and the 8 is not used. Star opens target
// selection, and its success is returned as direction 5.
TEST_F(target_test, aiming_asks_until_a_direction_and_star_picks_a_target) {
    int m = monster_at(10, 13);
    struct row {
        const char *keys;
        bool ok;
        int dir;
    } cases[] = {{"6", true, 6}, {"x4", true, 4}, {"\033", false, 0}, {"5\0338", false, 0}, {"*t", true, 5}};
    for (const row &c : cases) {
        SCOPED_TRACE(c.keys);
        // Clearing both makes each row start without a target or a preset direction, so the answer
        // comes from the keys alone.
        player.target_set = 0;
        player.command_dir = 0;
        recording_keys = c.keys;
        int dir = 0;
        EXPECT_EQ(get_aim_dir(&dir), c.ok);
        if (c.ok) EXPECT_EQ(dir, c.dir);
    }
    EXPECT_EQ(player.target_who, m);
    recording_keys = "";
}

}  // namespace
