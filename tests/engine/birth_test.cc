// Character creation on the game's content: the menus, buying and rolling stats, and the rolls after them.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/generate_fixture.h"
#include "dungeon/quest.h"
#include "engine/birth.h"
#include "foundation/random.h"
#include "game/headless_run.h"
#include "monster/race_flags.h"
#include "object/object.h"
#include "player/player.h"
#include "player/sex.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Runs character creation on scripted keys and checks the player, the options and the drawn
// screen. A test puts its keys in birth_keys, and birth_on_action, installed as the terminal's
// action hook, passes them on one at a time as the menus wait. When the string is used up the hook
// throws this type, which ends a call that would otherwise wait for ever; some tests rely on that
// to stop at a prompt and read the screen. An empty birth_keys afterwards proves that the keys
// were all wanted. The last test plays the whole game headless instead.
struct keys_used_up {};

// Keys come one per wait; a wait with none left ends the test's call.
std::string birth_keys;
int birth_on_action(int code, int value) {
    // A value of 1 asks to wait for an event. Other event requests are polls and get 1, for
    // nothing there, so a poll never uses up a key; actions of other kinds report 0.
    if (code != TERM_ACT_EVENT || value != 1) return code == TERM_ACT_EVENT ? 1 : 0;
    if (birth_keys.empty()) throw keys_used_up{};
    Term_key_add(static_cast<unsigned char>(birth_keys[0]));
    birth_keys.erase(0, 1);
    return 0;
}

// The base setup has to come first, as the hook is hung on the screen it provides. The fixed seed
// and the blank player keep one test's rolls and choices out of the next.
struct birth_test : generate_test {
    void SetUp() override {
        generate_test::SetUp();
        screen->t.on_action = birth_on_action;
        birth_keys.clear();
        inkey_reset();
        Rand_start_normal(7);
        player = player_type{};
    }
};

// The third field greys an item, here the two in the middle. A grey item can still be picked by
// hand.
const birth_menu_item letters[] = {
    {"A0", "A0", false}, {"A1", "A1", true}, {"A2", "A2", true}, {"A3", "A3", false},
};

}  // namespace

TEST_F(birth_test, MenuKeys) {
    struct {
        const char *keys;
        int start;
        menu_end end;
        int cursor;
    } cases[] = {
        {"b", 0, menu_end::chosen, 1},         // a grey item by its letter
        {"z\r", 2, menu_end::chosen, 2},        // out of range: refused, the cursor stays
        {"2\r", 0, menu_end::chosen, 1},
        {"2222\r", 0, menu_end::chosen, 3},     // never past the last item
        {"88\n", 1, menu_end::chosen, 0},
        {"26", 0, menu_end::chosen, 1},
        {"24", 0, menu_end::back, 1},
        {"2\x1b", 0, menu_end::cancelled, 1},
    };
    for (const auto &c : cases) {
        birth_keys = c.keys;
        // The cursor goes in as the starting item and comes back as the final one, even when the
        // menu is left or cancelled: "24" moves it from 0 to 1 and then goes back, leaving 1.
        int cursor = c.start;
        EXPECT_EQ(birth_menu(letters, 4, cursor, 2, 15, "birth.txt", nullptr), c.end) << c.keys;
        EXPECT_EQ(cursor, c.cursor) << c.keys;
        EXPECT_TRUE(birth_keys.empty()) << c.keys;
    }
}

TEST_F(birth_test, RandomChoiceNeverTakesAGreyItem) {
    for (int i = 0; i < 60; ++i) {
        birth_keys = "*";
        int cursor = 1;
        ASSERT_EQ(birth_menu(letters, 4, cursor, 2, 15, "birth.txt", nullptr), menu_end::chosen);
        EXPECT_TRUE(cursor == 0 || cursor == 3) << cursor;
    }
}

TEST_F(birth_test, LongMenuScrollsNearTheBottomOfItsPage) {
    birth_menu_item items[30];
    std::string names[30];
    for (int i = 0; i < 30; ++i) {
        names[i] = "item" + std::to_string(i);
        items[i] = {names[i].c_str(), names[i].c_str(), false};
    }
    // 14 rows show; the page moves once the cursor is within 4 of its last row.
    birth_keys = std::string(10, '2') + "\r";
    int cursor = 0;
    ASSERT_EQ(birth_menu(items, 30, cursor, 2, 15, "birth.txt", nullptr), menu_end::chosen);
    // At item 9 the page still shows 0 to 13, with four rows left below the cursor. Item 10 would
    // leave three, so the page moves by one and shows 1 to 14.
    EXPECT_EQ(cursor, 10);
    EXPECT_EQ(wanted_row(10).substr(2, 8), "b) item1");
    EXPECT_EQ(wanted_row(23).substr(2, 9), "o) item14");
    // A letter beyond the page starts the page at it.
    birth_keys = "D";
    cursor = 0;
    ASSERT_EQ(birth_menu(items, 30, cursor, 2, 15, "birth.txt", nullptr), menu_end::chosen);
    // Letters run from a to z for items 0 to 25 and go on with A, so D is 26 + 3 = 29.
    EXPECT_EQ(cursor, 29);
    EXPECT_EQ(wanted_row(10).substr(2, 9), "D) item29");
}

TEST_F(birth_test, BackFromSexGoesOnAndBackFromRaceReturns) {
    // The birth and adult values start out different, so that a copy from one to the other shows:
    // it must not happen on the refusal and must happen on success.
    op_ptr->opt[OPT_birth_maximize] = false;
    op_ptr->opt[OPT_adult_maximize] = true;
    op_ptr->opt[OPT_cheat_peek] = true;
    // The first "4" passes from sex on to race and the second comes back; then "b" and "c" pick
    // the second sex and the third race.
    birth_keys = "4" "4" "b" "c" "\x1b";  // the class menu cancelled: a refusal
    EXPECT_FALSE(choose_sex_race_class());
    EXPECT_EQ(player.psex, SEX_MALE);
    EXPECT_EQ(player.prace, 2);
    EXPECT_TRUE(op_ptr->opt[OPT_adult_maximize]);  // nothing fixed yet

    // Enter takes the item each menu kept from the refused attempt, which is how male and race 2
    // return without their letters; "g" is class 6.
    birth_keys = "\r" "4" "\r" "\r" "g";
    ASSERT_TRUE(choose_sex_race_class());
    EXPECT_EQ(player.psex, SEX_MALE);
    EXPECT_EQ(player.prace, 2);
    EXPECT_EQ(player.pclass, 6);
    EXPECT_EQ(sp_ptr, &sex_info[SEX_MALE]);
    EXPECT_FALSE(op_ptr->opt[OPT_adult_maximize]);
    EXPECT_TRUE(op_ptr->opt[OPT_score_peek]);
}

TEST_F(birth_test, MenusShowTheFiguresAndGreyTheClassesARaceShouldAvoid) {
    birth_keys = "a" "b";  // the second race may not take the third class
    EXPECT_THROW(choose_sex_race_class(), keys_used_up);
    // Each cell takes three characters in this string and the second is the colour digit, so
    // column 29 is read at 3 * 29 + 1 = 88.
    auto colour_at = [](int row, int column) { return wanted_row_attrs(row).substr(3 * column + 1, 1); };
    auto text_at = [](int row, int column) {
        std::string text = wanted_row(row).substr(column);
        // On a blank row find_last_not_of() gives npos, and adding 1 wraps to 0, so the result is
        // an empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(colour_at(10, 29), "e");  // the cursor item, light blue
    EXPECT_EQ(colour_at(11, 29), "1");
    EXPECT_EQ(colour_at(12, 29), "2");  // grey: slate
    EXPECT_EQ(text_at(10, 50), "腕力 :+2");
    EXPECT_EQ(text_at(16, 50), "体力サイ: 10");

    birth_keys = "a";
    EXPECT_THROW(choose_sex_race_class(), keys_used_up);
    EXPECT_EQ(text_at(10, 29), "腕力 :-3");
    EXPECT_EQ(text_at(18, 29), "赤外線視力: 30 ft");
}

TEST_F(birth_test, PointBuyingRefusesTheCostAboveTheLimit) {
    // Each point spent takes 100 off the gold: none spent leaves 4900, and 46 spent leave 300.
    // Eight steps raise a stat from 10 to 18 for 30 points, six raise one to 16 for 16, and the
    // seventh is refused.
    struct {
        const char *keys;
        int16_t str, intel;
        int32_t gold;
    } cases[] = {
        {"\r", 10, 10, 4900},
        {"66666666" "2" "666666" "6" "\r", 18, 16, 4900 - 100 * (30 + 16)},  // 18/17 would cost 52
        {"4444" "66" "8" "4" "\r", 12, 10, 4900 - 100 * 2},                  // never below 10, and "8" wraps
    };
    for (const auto &c : cases) {
        op_ptr->opt[OPT_adult_maximize] = true;
        birth_keys = c.keys;
        ASSERT_TRUE(point_based_stats()) << c.keys;
        EXPECT_EQ(player.stat_max[A_STR], c.str) << c.keys;
        EXPECT_EQ(player.stat_max[A_INT], c.intel) << c.keys;
        EXPECT_EQ(player.stat_max[A_CHR], 10) << c.keys;
        EXPECT_EQ(player.au, c.gold) << c.keys;
    }
    birth_keys = "S";
    EXPECT_FALSE(point_based_stats());
}

TEST_F(birth_test, RollerMinimums) {
    struct {
        // The numbers around the first slash are added, 18 + 50 = 68, and a third part is dropped,
        // so "9/9/9" gives 18. Empty or negative text gives 0.
        const char *text;
        int value;
    } cases[] = {{"18/50", 68}, {"15", 15}, {"18/", 18}, {"", 0}, {"-4", 0}, {"9/9/9", 18}};
    for (const auto &c : cases) EXPECT_EQ(parse_roller_minimum(c.text), c.value) << c.text;

    // A minimum above the stat's best is asked again; minimums all met stop the roller at once.
    op_ptr->opt[OPT_adult_auto_roller] = true;
    birth_keys = "18/99\r3\r" "3\r" "3\r" "3\r" "3\r" "3\r" "\r";
    ASSERT_TRUE(roll_character());
    EXPECT_TRUE(birth_keys.empty());
}

namespace {

struct roll_snapshot {
    int16_t age, ht, wt, sc;
    int32_t au;
    int16_t stat[A_MAX];
    std::string history;
    bool operator==(const roll_snapshot &) const = default;
};

roll_snapshot current_roll() {
    roll_snapshot r{player.age, player.ht, player.wt, player.sc, player.au, {}, player.history_text};
    for (int i = 0; i < A_MAX; ++i) r.stat[i] = player.stat_max[i];
    return r;
}

roll_snapshot roll_with(const char *keys) {
    // Brings the generator to the same starting point for each call, so that the first roll of one
    // call equals the first roll of the next.
    state_index = 0;
    Rand_start_normal(11);
    birth_keys = keys;
    EXPECT_TRUE(roll_character()) << keys;
    return current_roll();
}

}  // namespace

TEST_F(birth_test, RollingAgainKeepsThePreviousRoll) {
    roll_snapshot first = roll_with("\r");
    roll_snapshot second = roll_with("r\r");
    EXPECT_NE(first, second);
    // "r" makes a second roll and "p" swaps it with the one before, so the first comes back and
    // previous_roll is left holding the second.
    roll_snapshot swapped = roll_with("rp\r");
    EXPECT_EQ(swapped, first);
    roll_snapshot kept{previous_roll.age, previous_roll.ht, previous_roll.wt, previous_roll.sc, previous_roll.au,
                       {}, previous_roll.history_text};
    for (int i = 0; i < A_MAX; ++i) kept.stat[i] = previous_roll.stat[i];
    EXPECT_EQ(kept, second);

    // "p" is offered only once there is a roll to go back to.
    birth_keys = "";
    // previous_roll is still filled from the calls above, so the offer has to depend on rolls made
    // in this call.
    EXPECT_THROW(roll_character(), keys_used_up);
    EXPECT_EQ(wanted_row(23).find("'p'"), std::string::npos);
    birth_keys = "r";
    EXPECT_THROW(roll_character(), keys_used_up);
    EXPECT_NE(wanted_row(23).find("'p'"), std::string::npos);
}

TEST_F(birth_test, AdjustmentOfRolledStats) {
    // Without maximize a step adds 1 below 18, then 20, and less near the top: 17 goes to 18, 38
    // and 58, while 100 goes to 108 and 109. The cap here is 118. With maximize the steps past 18
    // add 10, so 17 goes to 18, 28 and 38.
    struct {
        bool maximize;
        int value, steps;
        int result;
    } cases[] = {
        {false, 17, 3, 58}, {false, 88, 1, 96}, {false, 100, 2, 109}, {false, 110, 10, 118}, {false, 15, -2, 13},
        {false, 30, -1, 20}, {true, 17, 3, 38}, {true, 5, 2, 7},
    };
    for (const auto &c : cases) {
        op_ptr->opt[OPT_adult_maximize] = c.maximize;
        EXPECT_EQ(adjust_birth_stat(c.value, c.steps, true), c.result) << c.value << " " << c.steps;
    }
    op_ptr->opt[OPT_adult_maximize] = false;
    for (int i = 0; i < 200; ++i) {
        // With the last argument false the step up from 18 is random, 6 to 20, where true took the
        // full 20.
        int v = adjust_birth_stat(18, 1, false);
        ASSERT_TRUE(v >= 24 && v <= 38) << v;
    }
}

TEST_F(birth_test, RolledStatsWithAndWithoutMaximize) {
    player.prace = 1;  // a race with adjustments of both signs
    for (bool maximize : {true, false}) {
        op_ptr->opt[OPT_adult_maximize] = maximize;
        for (int n = 0; n < 50; ++n) {
            roll_stats();
            int sum = 0;
            for (int i = 0; i < A_MAX; ++i) {
                // With maximize the stored stat is the bare roll and the adjustments are added for
                // birth_stat_use. Without it they are already in the stored value, so the total is
                // checked, 73 to 83, with maximize alone.
                int base = maximize ? player.stat_max[i] : 0;
                sum += player.stat_max[i];
                int shown = maximize ? adjust_birth_stat(base, birth_stat_adjust(i), true) : player.stat_max[i];
                EXPECT_EQ(birth_stat_use[i], shown);
                EXPECT_EQ(player.stat_cur[i], player.stat_max[i]);
            }
            if (maximize) {
                EXPECT_TRUE(sum >= 30 + 43 && sum <= 30 + 53) << sum;
            }
        }
    }
}

TEST_F(birth_test, HitPointsHistoryAndGoldForEveryRaceAndClass) {
    for (int r = 0; r < limits->max_player_races; ++r) {
        for (int c = 0; c < limits->max_classes; ++c) {
            player.prace = static_cast<uint8_t>(r);
            player.pclass = static_cast<uint8_t>(c);
            player.psex = static_cast<uint8_t>((r + c) % MAX_SEXES);
            roll_hitpoints();
            int hitdie = pr_info[r].r_mhp + pc_info[c].c_mhp;
            EXPECT_EQ(player.hitdie, hitdie);
            EXPECT_EQ(player.player_hp[0], hitdie);
            int last = player.player_hp[PY_MAX_LEVEL - 1];
            // With a hit die of 20, for example, the last level must lie between 50 * 19 * 3 / 8 +
            // 50 = 406 and 50 * 19 * 5 / 8 + 50 = 643, in integer division.
            EXPECT_GE(last, 50 * (hitdie - 1) * 3 / 8 + 50);
            EXPECT_LE(last, 50 * (hitdie - 1) * 5 / 8 + 50);
            for (int i = 1; i < PY_MAX_LEVEL; ++i) ASSERT_GT(player.player_hp[i], player.player_hp[i - 1]);

            roll_history();
            EXPECT_NE(player.history_text[0], '\0') << r;
            EXPECT_TRUE(player.sc >= 1 && player.sc <= 100) << player.sc;
            roll_age_height_weight();
            EXPECT_GT(player.age, pr_info[r].b_age);
            EXPECT_LE(player.age, pr_info[r].b_age + pr_info[r].m_age);
            EXPECT_GT(player.ht, 0);
        }
    }
    // Strong stats cost gold, weak ones give it, and nobody starts with less than 100.
    player.sc = 1;
    // roll_gold() works from birth_stat_use and player.sc, so both are set by hand here and no
    // stats need to be rolled.
    for (int16_t &v : birth_stat_use) v = 18 + 100;
    roll_gold();
    EXPECT_EQ(player.au, 100);
    player.sc = 50;
    for (int16_t &v : birth_stat_use) v = 3;
    roll_gold();
    EXPECT_GT(player.au, 300 + 300 + 300);
    EXPECT_LE(player.au, 300 + 300 + 300 + 100);
}

TEST_F(birth_test, WipeKeepsTheChoicesAndResetsTheGame) {
    player.psex = SEX_MALE;
    player.prace = 3;
    player.pclass = 4;
    player.au = 999;
    quest_list[2].level = 40;
    int last = limits->max_monster_races - 1;
    for (int i = 0; i < limits->max_kinds; ++i) k_info[i].aware = true;
    wipe_player();
    EXPECT_EQ(player.psex, SEX_MALE);
    EXPECT_EQ(player.prace, 3);
    EXPECT_EQ(player.pclass, 4);
    EXPECT_EQ(player.au, 0);
    EXPECT_EQ(player.food, 9999);
    EXPECT_EQ(player.spell_order[63], 99);
    EXPECT_EQ(quest_list[0].level, 99);
    EXPECT_EQ(quest_list[1].level, 100);
    EXPECT_EQ(quest_list[2].level, 0);
    EXPECT_FALSE(k_info[1].aware);
    // The last race is the exception, with a maximum of 0. The others get 1 when unique and 100
    // otherwise.
    EXPECT_EQ(mr_info[last].max_num, 0);
    for (int i = 0; i < last; ++i) {
        EXPECT_EQ(mr_info[i].max_num, (mr_info[i].flags1 & RF1_UNIQUE) ? 1 : 100);
    }
}

TEST_F(birth_test, TheWholeSequenceStartsAgainOnRequest) {
    message_state_reset();
    // A leftover weapon, to show that the pack is emptied before the kit goes in.
    pack_items[SLOT_WEAPON].k_idx = 1;
    // Refused at the last prompt, then made again as a male of the second race and class.
    birth_keys = "aaa\r" "First\r" "S" "bbb\r" "Second\r" "\r";
    create_character();
    EXPECT_TRUE(birth_keys.empty());
    EXPECT_STREQ(op_ptr->full_name, "Second");
    EXPECT_EQ(player.psex, SEX_MALE);
    EXPECT_EQ(rp_ptr, &pr_info[1]);
    EXPECT_EQ(cp_ptr, &pc_info[1]);
    EXPECT_EQ(pack_items[SLOT_WEAPON].k_idx, 0);
    // The class's kit is in the pack, known, in the counts the class allows.
    int kit = 0;
    for (const start_item &item : pc_info[1].start_items) {
        if (!item.tval) continue;
        ++kit;
        const object_type *found = nullptr;
        for (int i = 0; i < PACK_SIZE; ++i) {
            if (pack_items[i].tval == item.tval && pack_items[i].sval == item.sval) found = &pack_items[i];
        }
        ASSERT_NE(found, nullptr) << int{item.tval} << ":" << int{item.sval};
        EXPECT_GE(found->number, item.min);
        EXPECT_LE(found->number, item.max);
        EXPECT_TRUE(object_aware_p(found));
        EXPECT_TRUE(object_known_p(found));
    }
    // One pack slot for each kit entry, so nothing else was added and no two entries were merged.
    EXPECT_EQ(player.inven_cnt, kit);
    EXPECT_EQ(quest_list[1].level, 100);
    EXPECT_GE(player.au, 100);
    EXPECT_GT(player.mhp, 0);
    ASSERT_GE(messages_count(), 5);
    EXPECT_STREQ(message_text(2), "====================");
    EXPECT_STREQ(message_text(4), " ");
}

TEST(BirthScreens, StartingAgainAndTheLevel) {
    headless_game game;
    // "S" at the last prompt starts again from the menus, on the sex chosen before.
    headless_result again = game.run("nbaa\\rTester\\rS");
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_TRUE(screen_has(again, u8"《性別》の違いはゲーム上特に影響を及ぼしません。")) << again.screen;
    headless_result sheet = game.run("nbaa\\rTester\\r");
    EXPECT_TRUE(screen_has(sheet, u8"男性")) << sheet.screen;
    EXPECT_TRUE(screen_has(sheet, u8"Tester")) << sheet.screen;
    EXPECT_TRUE(screen_has(sheet, u8"[ 'Q' で中断, 'S' で初めから, その他のキーでゲーム開始 ]")) << sheet.screen;
}
