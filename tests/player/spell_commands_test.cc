// Spell books with a small script behind them: the failure chance, the list, choosing a spell,
// browsing, studying, casting and praying, with every refusal and what each costs.
#include "player/spell_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <lua.hpp>
#include <set>

#include "data/names.h"
#include "foundation/dirs.h"
#include "object/object_info.h"
#include "object/pack_fixture.h"
#include "player/bonus.h"
#include "script/script.h"

namespace {

// Runs the study, cast, pray and browse commands with typed keys against books whose contents,
// names and effects come from a fixture script. character() builds the same tenth-level caster and
// can be called again to start a table row afresh; carry_book and learn add a book and known
// spells, keys supplies the answers, and the command is then called. Results are read from the
// player, the message log, the prompts noted while waiting for keys and counters the script keeps.
// next_turn clears what an earlier command left, so it comes before the next one.
constexpr uint32_t CHOOSE = flag_bit(class_flag_names, "CHOOSE_SPELLS");
constexpr uint32_t ZERO_FAIL = flag_bit(class_flag_names, "ZERO_FAIL");

// The fixture's books: the first arcane book holds spells 0, 1 and 2; the second 3 and 4.
struct spell_test : pack_test {
    // Taken when the fixture is built, before SetUp moves the pointer to the class's own spells.
    player_magic *old_magic = mp_ptr;

    // With a factor of 100, level 10 runs from 380 points and level 11 from 500, so the few points
    // a first cast pays leave the level alone.
    static constexpr int32_t LEVEL_TEN_EXP = 400;

    void SetUp() override {
        pack_test::SetUp();
        mp_ptr = &cls.spells;
        character();
        // script_init works from dir_script, so the path goes first.
        std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_FIXTURE_LIB "/script/spells");
        script_init();
    }
    // A tenth-level arcane caster in a lit room with an empty pack, knowing no spell.
    void character() {
        // The refusal tests call this for each row, so what a row may have changed is set again
        // here: pack, class, spells, conditions and light.
        std::memset(pack_items, 0, sizeof(pack_items));
        player.inven_cnt = player.equip_cnt = 0;
        player.total_weight = 0;
        kinds[K_MAGIC_BOOK].tval = TV_MAGIC_BOOK;
        // Without this flag the character counts as unable to see and books are refused.
        grid_flags[player.py][player.px] |= GRID_SEEN;
        cls.spell_book = TV_MAGIC_BOOK;
        cls.spell_stat = A_INT;
        cls.flags = CHOOSE | ZERO_FAIL;
        //                     level mana fail exp
        cls.spells.info[0] = {1, 2, 20, 4};
        cls.spells.info[1] = {3, 5, 30, 2};
        cls.spells.info[2] = {1, 1, 10, 1};
        cls.spells.info[3] = {20, 9, 40, 6};
        // Level 99 marks a spell the class cannot have; it is listed as unreadable.
        cls.spells.info[4] = {99, 0, 0, 0};
        player.lev = player.max_lev = 10;
        player.expfact = 100;
        player.exp = player.max_exp = LEVEL_TEN_EXP;
        player.stat_ind[A_INT] = 30;  // least failure 1
        player.msp = player.csp = 30;
        player.new_spells = 2;
        player.blind = player.confused = player.stun = player.paralyzed = 0;
        std::memset(player.spell_flags, 0, sizeof(player.spell_flags));
        std::memset(player.spell_order, 99, sizeof(player.spell_order));
        for (int s = 0; s < A_MAX; ++s) player.stat_cur[s] = player.stat_max[s] = 18 + 50;
        next_turn();
    }
    void TearDown() override {
        script_free();
        mp_ptr = old_magic;
        std::memset(&player, 0, sizeof(player));
        pack_test::TearDown();
    }

    int carry_book(int sval = 0) {
        // Set on the kind first, so that the book made from it has this sval.
        kinds[K_MAGIC_BOOK].sval = static_cast<uint8_t>(sval);
        int slot = carry(K_MAGIC_BOOK);
        player.notice = player.update = 0;  // nothing for the command's own updates to recompute
        return slot;
    }
    // Replaces the old flags, so a forgotten or worked mark does not survive unless passed in
    // more.
    void learn(int spell, uint8_t more = 0) { player.spell_flags[spell] = PY_SPELL_LEARNED | more; }
    static double script_number(const char *global) {
        lua_State *L = script_state();
        // A global the script has not set reads as 0, and the pop leaves the Lua stack as it was.
        lua_getglobal(L, global);
        double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    }
    static int cell_colour(int row, int column) {
        uint8_t a;
        char c;
        Term_read_cell(column, row, &a, &c);
        return a;
    }
    // A new command: no time spent yet, no messages, no answers to replay.
    static void next_turn() {
        player.energy_use = 0;
        player.update = 0;
        // Answers still in the buffer would be taken before a typed key.
        repeat_count = repeat_position = 0;
        message_state_reset();
    }
};

// The chance starts from fail, drops 3 a level above the spell and by the stat's amount, and rises
// 5 a point of mana short. The stat's least failure, the floor of 5 without ZERO_FAIL, the stun
// and the cap of 95 follow. With 4 mana of 10, 20 + 30 = 50. With index 37, 20 - 57 is raised to
// 5, and a stun of 60 makes it 30. With fail 90 and a stun of 60, 115 is cut to 95.
TEST_F(spell_test, FailureChanceAtTheEdgesOfItsTables) {
    struct row {
        const char *what;
        int level, fail, mana, csp, lev, stat_ind;
        bool zero_fail, icky;
        int stun, expected;
    };
    const row rows[] = {
        {"the least failure of the stat lifts a low chance", 5, 25, 1, 30, 10, 15, false, false, 0, 6},
        {"the lowest stat index adds and allows no better than 99", 1, 20, 1, 30, 1, 0, false, false, 0, 95},
        {"index 5 leaves at least half", 1, 10, 1, 30, 1, 5, true, false, 0, 50},
        {"the highest stat index takes 57 off", 1, 70, 1, 30, 1, 37, true, false, 0, 13},
        {"a class that may reach nothing still fails 5 in 100", 1, 20, 1, 30, 1, 37, false, false, 0, 5},
        {"a class that may reach nothing", 1, 20, 1, 30, 1, 37, true, false, 0, 0},
        {"three points off for each level above the spell", 1, 50, 1, 30, 11, 10, true, false, 0, 20},
        {"far above the spell the least failure holds", 1, 50, 1, 30, 30, 10, true, false, 0, 11},
        {"five points for each point of mana short", 5, 20, 10, 4, 5, 10, true, false, 0, 50},
        {"an unsuitable weapon adds 25 before the least failure", 1, 10, 1, 30, 1, 15, true, true, 0, 30},
        {"an unsuitable weapon on a spell far below the least failure", 1, 0, 1, 30, 1, 37, true, true, 0, 0},
        {"a heavy stun adds 25 after the least failure", 1, 20, 1, 30, 1, 37, false, false, 60, 30},
        {"a stun of 51 is heavy", 1, 20, 1, 30, 1, 37, false, false, 51, 30},
        {"a stun of 50 adds 15", 1, 20, 1, 30, 1, 37, false, false, 50, 20},
        {"a light stun adds 15", 1, 20, 1, 30, 1, 37, true, false, 1, 15},
        {"never above 95", 1, 90, 1, 30, 1, 10, true, false, 60, 95},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.what);
        // Spell 5 has no data in the fixture, so the rows can use it freely; each row sets all its
        // inputs again.
        cls.spells.info[5] = {static_cast<uint8_t>(r.level), static_cast<uint8_t>(r.mana),
                              static_cast<uint8_t>(r.fail), 0};
        player.csp = static_cast<int16_t>(r.csp);
        player.lev = static_cast<int16_t>(r.lev);
        player.stat_ind[A_INT] = static_cast<int16_t>(r.stat_ind);
        cls.flags = r.zero_fail ? ZERO_FAIL : 0;
        player.icky_wield = r.icky;
        player.stun = static_cast<int16_t>(r.stun);
        EXPECT_EQ(spell_chance(5), r.expected);
    }
    cls.spell_stat = A_WIS;  // the class's own stat is read
    // INT is still at index 10, which would give 90; the 95 below shows that index 0 of WIS was
    // read.
    player.stat_ind[A_WIS] = 0;
    player.stun = 0;
    player.icky_wield = false;
    EXPECT_EQ(spell_chance(5), 95);
    cls.spell_book = 0;
    EXPECT_EQ(spell_chance(5), 100);
}

TEST_F(spell_test, WhichSpellsMayBeCastAndWhichLearned) {
    struct row {
        int level;
        uint8_t flags;
        bool castable, learnable;
    };
    // The level limit includes level 10 itself. A forgotten spell is neither castable nor
    // learnable, even at level 5: it comes back through compute_spells.
    const row rows[] = {
        {10, 0, false, true},
        {11, 0, false, false},  // above the character's level
        {10, PY_SPELL_LEARNED, true, false},
        {10, PY_SPELL_LEARNED | PY_SPELL_WORKED, true, false},
        {11, PY_SPELL_LEARNED, false, false},
        {5, PY_SPELL_FORGOTTEN, false, false},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.level << " " << int(r.flags));
        cls.spells.info[5].level = static_cast<uint8_t>(r.level);
        player.spell_flags[5] = r.flags;
        EXPECT_EQ(spell_okay(5, true), r.castable);
        EXPECT_EQ(spell_okay(5, false), r.learnable);
    }
    // One below the first number and one past the last both answer false.
    EXPECT_FALSE(spell_okay(-1, false));
    EXPECT_FALSE(spell_okay(PY_MAX_SPELLS, false));
}

TEST_F(spell_test, ABookHoldsTheSpellsOfItsFilledPositions) {
    object_type book = make(K_MAGIC_BOOK);
    int spells[BOOK_SPELLS];
    book.sval = 1;  // an empty position and a number no class has
    // The spells are packed at the front, so 3 and 4 land in entries 0 and 1 and the count tells
    // how many are filled.
    ASSERT_EQ(book_spells(&book, spells), 2);
    EXPECT_EQ(spells[0], 3);
    EXPECT_EQ(spells[1], 4);
    book.sval = 5;
    EXPECT_EQ(book_spells(&book, spells), 0);
    // TearDown calls script_free once more, so a second call has to be allowed.
    script_free();  // without scripts books are empty
    book.sval = 0;
    EXPECT_EQ(book_spells(&book, spells), 0);
}

// A name in its 30 columns of the list.
std::string padded(const std::string &name) { return name + std::string(30 - name.size(), ' '); }

// At level 10 with nothing off for the stat, spell 1 at level 12 gets 30 + 2 x 3 = 36 and spell 3
// at level 8 gets 40 - 2 x 3 = 34; spells 0, 2 and 5 fall below 11 and show the least failure.
TEST_F(spell_test, TheListShowsEachSpellAsTheCharacterKnowsIt) {
    player.stat_ind[A_INT] = 10;  // nothing off, least failure 11
    cls.spells.info[1].level = 12;
    learn(0, PY_SPELL_WORKED);
    learn(2);
    player.spell_flags[3] = PY_SPELL_FORGOTTEN;
    cls.spells.info[3].level = 8;
    cls.spells.info[5] = {4, 3, 20, 1};
    const int spells[] = {0, 1, 2, 3, 4, 5};
    // Put where the row after six spells will be, to show that the list clears it.
    prt("something left over", 7, 3);
    print_spells(spells, 6, 0, 0);
    EXPECT_EQ(k.row(0), std::string(5, ' ') + "名前" + std::string(26, ' ') + "Lv   MP 失率 効果");
    struct row {
        std::string text;
        int colour;
    };
    const row rows[] = {
        {"  a) " + padded("薄霧の弾") + " 1    2  11% 損傷 0d4", TERM_WHITE},
        {"  b) " + padded("灯りの糸") + "12    5  36% 困難", TERM_RED},
        {"  c) " + padded("迷いの帳") + " 1    1  11% 未経験", TERM_L_GREEN},
        {"  d) " + padded("遠見の綾") + " 8    9  34% 忘却", TERM_YELLOW},
        {"  e) (判読不能)", TERM_L_DARK},
        {"  f) " + padded("") + " 4    3  11% 未知", TERM_L_BLUE},  // the script names no spell 5
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(k.row(i + 1), rows[i].text) << i;
        EXPECT_EQ(cell_colour(i + 1, 2), rows[i].colour) << i;
    }
    EXPECT_EQ(k.row(7), "");  // the row below the list is cleared

    player.csp = 0;  // short of mana: five points for each one missing
    print_spells(spells + 3, 1, 0, 20);
    // 9 points short: 34 + 45 = 79.
    EXPECT_EQ(k.row(1).substr(20), "  a) " + padded("遠見の綾") + " 8    9  79% 忘却");
}

TEST_F(spell_test, StudyingAChosenSpellWithTheLetterMenu) {
    carry_book();
    learn(2);
    keys("ac" "\033");  // book a; the known spell c is refused, then Escape
    do_cmd_study();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_TRUE(logged("無効なキーです！"));
    EXPECT_TRUE(logged("その呪文を学ぶことはできません。"));
    EXPECT_EQ(player.spell_flags[0], 0);

    next_turn();
    keys("aAn" "\033");  // a capital asks first; no asks again
    do_cmd_study();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(player.spell_flags[0], 0);

    next_turn();
    keys("aAy");
    do_cmd_study();
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_EQ(player.spell_flags[0], PY_SPELL_LEARNED);
    // learn() left no mark in spell_order, so the new spell takes entry 0 in place of 99.
    EXPECT_EQ(player.spell_order[0], 0);
    EXPECT_EQ(player.new_spells, 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"薄霧の弾の呪文を学んだ。", "まだ 1 個の呪文を学べる。"}));
    // A prompt is gone from the screen when the command returns, so it is looked for in the top
    // rows noted at the waits.
    bool asked = false, prompted = false;
    for (const std::string &top : k.top_rows_at_waits) {
        // 20 less 27 for nine levels falls below the least failure of 1.
        asked |= top.find("薄霧の弾(MP2, 失敗率1%)を学びますか?") != std::string::npos;
        prompted |= top.find("(呪文 a-c, '*'で一覧, ESCで中断) どの呪文を学びますか?") != std::string::npos;
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(prompted);

    next_turn();
    keys("ad");  // beyond the list, then Escape
    do_cmd_study();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_TRUE(logged("無効なキーです！"));
}

TEST_F(spell_test, StudyingWithoutChoosingTakesARandomLearnableSpell) {
    cls.flags = 0;
    carry_book();
    learn(0);
    cls.spells.info[1].level = 50;  // only spell 2 may be learned
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Rand_start_normal(seed);
        player.spell_flags[2] = 0;
        player.new_spells = 1;
        next_turn();
        keys("a");
        do_cmd_study();
        ASSERT_EQ(player.spell_flags[2], PY_SPELL_LEARNED) << seed;
        EXPECT_EQ(player.spell_order[0], 2);
        // Freed again, or the next round would not find entry 0 open for its spell.
        player.spell_order[0] = 99;
    }
    // This is the log of the last round, as next_turn clears the rest; with new_spells down to 0
    // no line about further spells follows.
    EXPECT_EQ(messages(), std::vector<std::string>{"迷いの帳の呪文を学んだ。"});

    cls.spells.info[1].level = 1;  // now spells 1 and 2: each turns up
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Rand_start_normal(seed);
        // Both flags are cleared, as a spell already learned could not be drawn in the next round.
        player.spell_flags[1] = player.spell_flags[2] = 0;
        player.new_spells = 1;
        keys("a");
        do_cmd_study();
        for (int s : {1, 2})
            if (player.spell_flags[s]) drawn.insert(s);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST_F(spell_test, StudyIsRefusedWithoutTime) {
    struct row {
        const char *what;
        // A lambda that captures nothing converts to a plain function pointer; it gets the fixture
        // for cls, while player is global.
        void (*set)(spell_test &);
        const char *message;
    };
    const row rows[] = {
        {"no books", [](spell_test &t) { t.cls.spell_book = 0; }, "本を読むことができない！"},
        {"blind", [](spell_test &) { player.blind = 5; }, "目が見えない！"},
        {"dark", [](spell_test &) { grid_flags[player.py][player.px] &= ~GRID_SEEN; }, "目が見えない！"},
        {"confused", [](spell_test &) { player.confused = 5; }, "混乱して読めない！"},
        {"nothing more to learn", [](spell_test &) { player.new_spells = 0; }, "新しい呪文を覚えることはできない！"},
        {"the divine word",
         [](spell_test &t) {
             t.cls.spell_book = TV_PRAYER_BOOK;
             player.new_spells = 0;
         },
         "新しい祈りを覚えることはできない！"},
        {"a book with nothing left to learn",
         [](spell_test &) {
             player.spell_flags[0] = player.spell_flags[1] = player.spell_flags[2] = PY_SPELL_LEARNED;
         },
         "その本には学ぶべき呪文がない。"},
        {"the same without choosing",
         [](spell_test &t) {
             t.cls.flags = 0;
             player.spell_flags[0] = player.spell_flags[2] = PY_SPELL_LEARNED;
             t.cls.spells.info[1].level = 11;
         },
         "その本には学ぶべき呪文がない。"},
        {"no book", [](spell_test &) { std::memset(pack_items, 0, sizeof(pack_items)); }, "読める本がない。"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.what);
        character();
        // The book comes before r.set, since some rows take it away or change what it offers;
        // next_turn comes after both so that just the command's own messages are checked.
        carry_book();
        r.set(*this);
        next_turn();
        keys("a");
        do_cmd_study();
        EXPECT_EQ(player.energy_use, 0);
        EXPECT_TRUE(logged(r.message)) << testing::PrintToString(messages());
    }
}

TEST_F(spell_test, TheFirstCastPaysExperienceOnceAndEveryCastSpendsMana) {
    carry_book();
    learn(0);
    keys("aa");
    do_cmd_cast();
    EXPECT_EQ(player.energy_use, 100);
    EXPECT_EQ(script_number("casts"), 1);
    EXPECT_EQ(player.csp, 28);
    EXPECT_EQ(player.spell_flags[0], PY_SPELL_LEARNED | PY_SPELL_WORKED);
    // The first success pays the spell's exp times its level, 4 x 1, and sets the worked mark.
    EXPECT_EQ(player.exp, LEVEL_TEN_EXP + 4 * 1);
    EXPECT_TRUE(logged("術が形になった。"));
    bool asked = false;
    for (const std::string &top : k.top_rows_at_waits)
        asked |= top.find("(呪文 a-c, '*'で一覧, ESCで中断) どの呪文を唱えますか?") != std::string::npos;
    EXPECT_TRUE(asked);

    next_turn();
    keys("aa");
    do_cmd_cast();
    EXPECT_EQ(player.exp, LEVEL_TEN_EXP + 4);  // nothing the second time
    EXPECT_EQ(player.csp, 26);
    EXPECT_EQ(script_number("casts"), 2);
}

TEST_F(spell_test, AFailedCastCostsTheTurnAndTheMana) {
    carry_book();
    learn(1);
    player.stat_ind[A_INT] = 0;  // 95 in 100 fail
    int failures = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Rand_start_normal(seed);
        // Refilled each round so that the cost of 5 shows as 25 whether the spell worked or not.
        player.csp = 30;
        next_turn();
        double before = script_number("casts");
        keys("ab");
        do_cmd_cast();
        EXPECT_EQ(player.energy_use, 100);
        EXPECT_EQ(player.csp, 25);
        if (logged("呪文を唱えるのに失敗した！")) {
            ++failures;
            EXPECT_EQ(script_number("casts"), before);
        }
    }
    EXPECT_GE(failures, 8);
    // The worked mark is kept between rounds, so several successes still pay once: exp 2 times
    // level 3.
    EXPECT_EQ(player.exp, LEVEL_TEN_EXP + (failures == 10 ? 0 : 2 * 3));
}

// The script's spell 2 runs, as last_cast shows, but counts as called off, so neither turn, mana,
// worked mark nor experience changes.
TEST_F(spell_test, ACancelledSpellCostsNothing) {
    carry_book();
    learn(2);
    keys("ac");
    do_cmd_cast();
    EXPECT_EQ(script_number("last_cast"), 2);
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(player.csp, 30);
    EXPECT_EQ(player.spell_flags[2], PY_SPELL_LEARNED);
    EXPECT_EQ(player.exp, LEVEL_TEN_EXP);
}

TEST_F(spell_test, CastingBeyondTheManaLeftFaintsAndMayHarmConstitution) {
    carry_book();
    learn(1);
    cls.spells.info[1].mana = 10;
    player.stat_ind[A_INT] = 37;
    keys("abn");  // warned, and declined
    player.csp = 4;
    do_cmd_cast();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(player.csp, 4);
    EXPECT_TRUE(logged("その呪文を唱えるのに十分なマジックポイントがない。"));

    int harmed = 0, fainted = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Rand_start_normal(seed);
        player.csp = 4;
        player.csp_frac = 100;
        player.paralyzed = 2;
        // Restored each round, since the loss of an earlier round would make the comparison below
        // true by itself.
        player.stat_cur[A_CON] = player.stat_max[A_CON] = 18 + 50;
        player.stat_ind[A_INT] = 37;
        next_turn();
        keys("aby");
        do_cmd_cast();
        EXPECT_EQ(player.energy_use, 100);
        EXPECT_EQ(player.csp, 0);
        EXPECT_EQ(player.csp_frac, 0);
        if (!logged("精神を集中しすぎて気を失ってしまった！")) continue;
        ++fainted;
        // 1 + a draw below 5 x 6 + 1, on top of the paralysis there was
        EXPECT_GE(player.paralyzed, 2 + 1);
        EXPECT_LE(player.paralyzed, 2 + 31);
        bool hurt = logged("体を悪くしてしまった！");
        // The message and the loss must go together; one without the other fails.
        EXPECT_EQ(hurt, player.stat_cur[A_CON] < 18 + 50) << seed;
        harmed += hurt;
    }
    EXPECT_EQ(fainted, 30);  // cast or failed, the mana was spent all the same
    // The harm is a matter of chance, so the bounds just rule out that it is certain or absent.
    EXPECT_GT(harmed, 5);
    EXPECT_LT(harmed, 25);
}

TEST_F(spell_test, CastingAndPrayingAreRefusedWithoutTime) {
    struct row {
        const char *what;
        // The command is part of the row, so casting and praying go through one loop with their
        // own wording.
        void (*command)();
        void (*set)(spell_test &);
        const char *message;
    };
    const row rows[] = {
        {"magic of a praying class", do_cmd_cast, [](spell_test &t) { t.cls.spell_book = TV_PRAYER_BOOK; },
         "呪文を唱えられない！"},
        {"prayer of a class without books", do_cmd_pray, [](spell_test &t) { t.cls.spell_book = 0; },
         "心から唱えれば、祈りが神に届くこともある。"},
        {"prayer of a casting class", do_cmd_pray, [](spell_test &) {}, "心から唱えれば、祈りが神に届くこともある。"},
        {"blind", do_cmd_cast, [](spell_test &) { player.blind = 1; }, "目が見えない！"},
        {"dark", do_cmd_cast, [](spell_test &) { grid_flags[player.py][player.px] &= ~GRID_SEEN; }, "目が見えない！"},
        {"confused", do_cmd_cast, [](spell_test &) { player.confused = 1; }, "混乱して唱えられない！"},
        {"no book", do_cmd_cast, [](spell_test &) { std::memset(pack_items, 0, sizeof(pack_items)); }, "呪文書がない！"},
        {"nothing known in the book", do_cmd_cast, [](spell_test &) { player.spell_flags[0] = 0; },
         "その呪文書には知っている呪文がない。"},
        {"nothing known in the prayer book", do_cmd_pray,
         [](spell_test &t) {
             t.cls.spell_book = TV_PRAYER_BOOK;
             t.kinds[K_MAGIC_BOOK].tval = TV_PRAYER_BOOK;
             // The carried book was made before this row's change, so its own tval has to follow
             // as well as the kind's.
             pack_items[0].tval = TV_PRAYER_BOOK;
             player.spell_flags[0] = 0;
         },
         "その祈祷書には唱えられる祈りがない。"},
        {"no prayer book", do_cmd_pray, [](spell_test &t) { t.cls.spell_book = TV_PRAYER_BOOK; }, "祈祷書がない！"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.what);
        character();
        carry_book();
        learn(0);
        r.set(*this);
        next_turn();
        keys("a");
        r.command();
        EXPECT_EQ(player.energy_use, 0);
        // Mana is compared too, as a cast would spend it even when it fails.
        EXPECT_EQ(player.csp, 30);
        EXPECT_TRUE(logged(r.message)) << testing::PrintToString(messages());
    }
}

TEST_F(spell_test, PrayingUsesTheDivineBooksAndTexts) {
    cls.spell_book = TV_PRAYER_BOOK;
    cls.spell_stat = A_WIS;
    player.stat_ind[A_WIS] = 30;
    // Changed before carry_book, so the book is made as a prayer book.
    kinds[K_MAGIC_BOOK].tval = TV_PRAYER_BOOK;
    carry_book();
    learn(1);
    // Spell 1 costs 5, so with 1 point the warning comes up; y accepts it and the character
    // faints.
    player.csp = 1;
    keys("ab" "y");
    do_cmd_pray();
    EXPECT_EQ(script_number("last_cast"), 1);
    EXPECT_TRUE(logged("その祈りを唱えるのに十分なマジックポイントがない。"));
    EXPECT_TRUE(logged("精神を集中しすぎて気を失ってしまった！"));
    bool asked = false;
    // The same sval under another tval is another book: the prompt offers a-b where the arcane one
    // has a-c.
    for (const std::string &top : k.top_rows_at_waits)
        asked |= top.find("(祈り a-b, '*'で一覧, ESCで中断) どの祈りを唱えますか?") != std::string::npos;
    EXPECT_TRUE(asked);
}

TEST_F(spell_test, ARepeatedCastTakesTheStoredSpellWithoutAsking) {
    carry_book();
    learn(0);
    keys("aa");
    do_cmd_cast();
    ASSERT_EQ(script_number("casts"), 1);
    next_turn();
    // next_turn set the count to 0 but the entries keep the first cast's answers, so a count of 2
    // makes them readable again.
    repeat_count = 2;  // the book and the spell, replayed as a repeated command replays its answers
    repeat_position = 0;
    // Cleared so that a wait for a key in the second cast would show.
    k.top_rows_at_waits.clear();
    do_cmd_cast();
    EXPECT_EQ(script_number("casts"), 2);
    EXPECT_TRUE(k.top_rows_at_waits.empty());
}

TEST_F(spell_test, BrowsingListsTheBookAndTheNextKeyIsTheNextCommand) {
    carry_book();
    // The a picks the book; x is read at the prompt shown with the list and queued in command_new
    // for the next request_command.
    keys("ax");
    do_cmd_browse();
    EXPECT_EQ(player.energy_use, 0);
    EXPECT_EQ(player.command_new, 'x');
    EXPECT_EQ(player.object_kind_idx, K_MAGIC_BOOK);
    ASSERT_FALSE(k.top_rows_at_waits.empty());
    EXPECT_EQ(k.top_rows_at_waits.back(), "(読書) コマンド:");
    EXPECT_EQ(k.row(2), "");  // the screen is back as it was

    // Escape closes the list without queueing a command.
    keys("a\033");
    do_cmd_browse();
    EXPECT_EQ(player.command_new, 0);

    cls.spell_book = 0;
    do_cmd_browse();
    EXPECT_TRUE(logged("本を読むことができない！"));
}

TEST_F(spell_test, TheRecallWindowAndTheInformationScreenOfABookListItsSpells) {
    object_type book = make(K_MAGIC_BOOK);
    show_book_spells(K_MAGIC_BOOK);
    EXPECT_NE(k.row(0).find("灯火の手習い"), std::string::npos) << k.row(0);
    // The name is on row 0 and the spells start on row 3, so the third one is on row 5.
    EXPECT_NE(k.row(3).find("a) 薄霧の弾"), std::string::npos) << k.row(3);
    EXPECT_NE(k.row(5).find("c) 迷いの帳"), std::string::npos);
    show_book_spells(K_SWORD);
    EXPECT_EQ(k.row(3), "");  // not a book: its name alone
    EXPECT_NE(k.row(0), "");
    show_book_spells(0);
    EXPECT_EQ(k.row(0), "");

    book.ident = IDENT_KNOWN;
    // Enough keys for two waits, as the spell list adds one to the object's own page.
    keys("  ");
    object_info_screen(&book);
    ASSERT_GE(k.top_rows_at_waits.size(), 2u);
    EXPECT_EQ(k.top_rows_at_waits.back(), "[何かキーを押して下さい]");
    cls.spell_book = TV_PRAYER_BOOK;  // another class's book shows no spells
    k.top_rows_at_waits.clear();
    keys(" ");
    object_info_screen(&book);
    EXPECT_EQ(k.top_rows_at_waits.size(), 1u);
}

TEST_F(spell_test, ForgettingAndRememberingNameTheSpell) {
    cls.spell_first = 1;
    learn(1);
    // The order otherwise holds 99s, so the learned spell is entered by hand.
    player.spell_order[0] = 1;
    // Spell 1 needs level 3: level 2 takes it away, level 3 returns it, and here the script
    // supplies the name the messages carry.
    player.lev = 2;
    compute_spells();
    EXPECT_TRUE(logged("灯りの糸の呪文を忘れてしまった。"));
    player.lev = 3;
    compute_spells();
    EXPECT_TRUE(logged("灯りの糸の呪文を思い出した。"));
}

}  // namespace
