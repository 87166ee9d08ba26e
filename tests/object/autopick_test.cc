// Pick-up rules: parsing the phrase language, matching items, acting on the floor and the rules files.
#include "object/autopick.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/dirs.h"
#include "foundation/strings.h"
#include "foundation/text_store.h"
#include "object/autopick_commands.h"
#include "object/pack_fixture.h"
#include "term/options.h"
#include "term/recording_frontend.h"
#include "ui/help.h"
#include "ui/knowledge.h"

namespace {

// Tests the pick-up rules from text to effect. Tables of lines are parsed and compared field by
// field, then rules are matched against made-up items, and last they act on floor items and are
// read from files. The rules live in one global list, pickup_rules with its count, so each test
// that uses the list starts from a cleared one. The order of the list matters, as the first match
// decides.
struct parse_case {
    const char *line;
    uint8_t action;
    uint32_t flags;
    int kind, tval, book, dice;
    const char *name, *insc;
};

// The action of a line that carries no mark: pick up, and display.
constexpr uint8_t PD = AUTOPICK_PICKUP | AUTOPICK_DISPLAY;

// The marks may be combined: of ! and ~ the later one wins, while ( takes the display bit away and
// ; adds the query bit.
TEST(autopick_parse, reads_actions_adjectives_nouns_names_and_inscriptions) {
    // Adjectives add up as flag bits: すべての gives 0x1 and 未鑑定の gives 0x2, so "All Unidentified
    // Items" gives 0x3. A noun counts only when nothing is joined to it: 矢筒 stays a name although
    // 矢 is a noun. Books count from zero, so 3冊目 is stored as 2, and a dice number too big for the
    // field is held at INT16_MAX. Only the first # splits off the inscription, which may hold
    // further ones.
    const parse_case cases[] = {
        {"ダガー", PD, 0, 0, 0, 0, 0, "ダガー", ""},
        {"!~ダガー", AUTOPICK_LEAVE | AUTOPICK_DISPLAY, 0, 0, 0, 0, 0, "ダガー", ""},
        {"~!ダガー", AUTOPICK_DESTROY | AUTOPICK_DISPLAY, 0, 0, 0, 0, 0, "ダガー", ""},
        {";(ダガー", AUTOPICK_PICKUP | AUTOPICK_QUERY, 0, 0, 0, 0, 0, "ダガー", ""},
        {"未鑑定の武器:長剣#@w1", PD, 0x2, 3, 0, 0, 0, "長剣", "@w1"},
        {"All Unidentified Items", PD, 0x3, 1, 0, 0, 0, "", ""},
        {"無価値の 無銘の 鎧", PD, 0x60, 6, 0, 0, 0, "", ""},
        {"*鑑定*済みの高級品のアミュレット：", PD, 0x108, 2, TV_AMULET, 0, 0, "", ""},
        {"伝説の名のある指輪:x", PD, 0x180, 2, TV_RING, 0, 0, "x", ""},
        {"3冊目の魔法書", PD, 0x2000, 9, 0, 2, 0, "", ""},
        {"second spellbooks", PD, 0x2000, 9, 0, 1, 0, "", ""},
        {"ダイス目12以上の武器", PD, 0x800, 3, 0, 0, 12, "", ""},
        {"more than 20 dice weapons", PD, 0x800, 3, 0, 0, 20, "", ""},
        {"ダイス目99999以上の", PD, 0x800, 0, 0, 0, INT16_MAX, "", ""},
        {"collecting dice boosted unreadable unaware ammos", PD, 0x1610, 4, 0, 0, 0, "", ""},
        {"hafted weapons:Mace", PD, 0, 2, TV_HAFTED, 0, 0, "mace", ""},
        {"魔法アイテム", PD, 0, 8, 0, 0, 0, "", ""},
        {"矢筒", PD, 0, 0, 0, 0, 0, "矢筒", ""},
        {"すべての薬草", PD, 0x1, 0, 0, 0, 0, "薬草", ""},
        {"^Potion", PD, 0, 0, 0, 0, 0, "^potion", ""},
        {"ﾀﾞｶﾞｰ#a#b", PD, 0, 0, 0, 0, 0, "ﾀﾞｶﾞｰ", "a#b"},
    };
    for (const parse_case &c : cases) {
        SCOPED_TRACE(c.line);
        pickup_rule rule;
        ASSERT_TRUE(parse_pickup_rule(c.line, &rule));
        EXPECT_EQ(rule.action, c.action);
        EXPECT_EQ(rule.flags, c.flags);
        EXPECT_EQ(rule.kind, c.kind);
        EXPECT_EQ(rule.tval, c.tval);
        EXPECT_EQ(rule.book, c.book);
        EXPECT_EQ(rule.dice, c.dice);
        EXPECT_EQ(rule.name, c.name);
        EXPECT_EQ(rule.insc, c.insc);
    }
    pickup_rule rule;
    // Marks or an inscription alone give nothing to match, so such lines are refused.
    for (const char *bad : {"", "!", ";(~", "#insc", "!#insc"}) EXPECT_FALSE(parse_pickup_rule(bad, &rule)) << bad;
}

// Only the single-byte X is lowered. Working byte by byte would turn the trail byte 0x41 into 0x61
// and so make a different character.
TEST(autopick_parse, lower_casing_leaves_double_byte_characters_alone) {
    // The trail byte of ア is 0x41, an upper-case A on its own.
    pickup_rule rule;
    ASSERT_TRUE(parse_pickup_rule("アX", &rule));
    EXPECT_EQ(rule.name, "アx");
}

TEST(autopick_list, drops_duplicates_and_stops_at_the_limit) {
    clear_pickup_rules();
    EXPECT_EQ(add_pickup_rule("ダガー#first"), 0);
    // A rule counts as a duplicate even if its action and inscription differ. The earlier one
    // stays, and the call still returns 0, as it does for the empty line.
    EXPECT_EQ(add_pickup_rule("!ダガー#second"), 0);
    EXPECT_EQ(add_pickup_rule(""), 0);
    ASSERT_EQ(pickup_rule_count, 1);
    EXPECT_EQ(pickup_rules[0].action & AUTOPICK_PICKUP, AUTOPICK_PICKUP);
    EXPECT_EQ(pickup_rules[0].insc, "first");
    // One rule is already in the list, so counting from 1 fills it exactly to the limit.
    for (int i = 1; i < PICKUP_RULES_MAX; ++i) ASSERT_EQ(add_pickup_rule(("r" + std::to_string(i)).c_str()), 0);
    EXPECT_EQ(pickup_rule_count, PICKUP_RULES_MAX);
    // A full list is the case that returns 1, which lets a file loader tell it from a skipped
    // line.
    EXPECT_EQ(add_pickup_rule("one too many"), 1);
    EXPECT_EQ(pickup_rule_count, PICKUP_RULES_MAX);
    clear_pickup_rules();
    EXPECT_EQ(pickup_rule_count, 0);
    // Clearing empties the slots themselves as well as the count.
    EXPECT_TRUE(pickup_rules[0].name.empty());
}

// The words come back in a fixed order, whatever order or language they were typed in: here the
// dice phrase moves ahead of the book phrase. The last argument decides whether the inscription is
// written, so the final case loses its #x.
TEST(autopick_describe, writes_the_rule_back_in_japanese) {
    pickup_rule rule;
    ASSERT_TRUE(parse_pickup_rule("!unidentified 2冊目の more than 5 spellbooks:Lamp#x", &rule));
    EXPECT_EQ(describe_pickup_rule(rule, true, true), "!未鑑定のダイス目5以上の2冊目の魔法書:lamp#x");
    ASSERT_TRUE(parse_pickup_rule("~rings", &rule));
    EXPECT_EQ(describe_pickup_rule(rule, true, false), "~指輪");
    ASSERT_TRUE(parse_pickup_rule("ダガー#x", &rule));
    EXPECT_EQ(describe_pickup_rule(rule, true, false), "ダガー");
}

// The screen the first time the listing waits for a key; Escape answers every wait.
struct listing_screen {
    // The terminal calls back through a plain function pointer that carries no object, so the
    // captured rows and the previous handler have to be static.
    static inline std::vector<std::string> rows;
    static inline int (*recorder)(int, int);
    recording_term rt;
    static int on_action(int code, int value) {
        // Only the first wait fills the rows; later waits leave the captured screen alone.
        if (code == TERM_ACT_EVENT && value == 1 && rows.empty())
            for (int y = 0; y < current_term->height; ++y) rows.push_back(wanted_row(y));
        // The key is supplied again at each wait, so a listing that pauses more than once cannot
        // run out of input.
        if (code == TERM_ACT_EVENT && value == 1) recording_keys = "\033";
        // The recording handler still gets every action; without it the rows read above would not
        // be kept up to date.
        return recorder(code, value);
    }
    listing_screen() {
        rows.clear();
        // The old handler must be saved before it is replaced, or on_action would end up calling
        // itself.
        recorder = rt.t.on_action;
        rt.t.on_action = on_action;
    }
    // The text has to lie within a single row; a phrase broken over two rows is not found.
    bool shows(const std::string &text) const {
        for (const std::string &row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST(autopick_describe, lists_each_rule_with_its_action_and_inscription) {
    clear_pickup_rules();
    {
        // The constructor empties the static rows, so each block sees only its own listing.
        listing_screen screen;
        list_pickup_rules();
        EXPECT_TRUE(screen.shows("自動破壊/拾いには何も登録されていません。"));
    }
    add_pickup_rule("武器:長剣#@w1");
    add_pickup_rule("!無価値の");
    add_pickup_rule("~矢");
    {
        listing_screen screen;
        list_pickup_rules();
        EXPECT_TRUE(screen.shows("自動拾い/破壊 設定リスト"));
        EXPECT_TRUE(screen.shows("   自動拾い/破壊には現在 3行登録されています。"));
        EXPECT_TRUE(screen.shows("     [拾う] 武器:長剣 {@w1}"));
        EXPECT_TRUE(screen.shows("     [破壊] 無価値の"));
        EXPECT_TRUE(screen.shows("     [放置] 矢"));
    }
    clear_pickup_rules();
}

// The tests below point dir_autopick at other directories, so the old path is kept here and put
// back before the base fixture is torn down.
struct autopick_test : pack_test {
    char old_autopick[DIR_PATH_MAX] = {};
    void SetUp() override {
        pack_test::SetUp();
        copy_bounded(old_autopick, dir_autopick, sizeof(old_autopick));
        clear_pickup_rules();
    }
    void TearDown() override {
        clear_pickup_rules();
        copy_bounded(dir_autopick, old_autopick, sizeof(dir_autopick));
        pack_test::TearDown();
    }
    // With a single rule in the list, 0 means that it matched and -1 that it did not. Rules added
    // earlier in the test are lost.
    int rule_for(const char *line, const object_type &o) {
        clear_pickup_rules();
        add_pickup_rule(line);
        return find_pickup_rule(&o);
    }
};

TEST_F(autopick_test, matches_items_by_adjective_noun_and_name) {
    object_type dagger = make(K_SWORD);
    dagger.ident = IDENT_KNOWN;
    object_type boosted = dagger;
    // 3 dice of 6 sides make 18, the number that the dice rules below are measured against: 18以上
    // matches and 19以上 does not.
    boosted.dd = 3;
    boosted.ds = 6;
    object_type sensed = make(K_SWORD);
    sensed.ident = IDENT_SENSE;
    object_type mental = dagger;
    mental.ident |= IDENT_MENTAL;
    object_type unknown = make(K_SWORD);
    object_type ego = dagger;
    ego.name2 = E_FLAME;
    object_type inscribed = dagger;
    inscribed.note = text_store_add("keep");
    object_type water = make(K_WATER);
    // The poison kind is made aware and the water kind is not, which separates the two 未判明の cases.
    kinds[K_POISON].aware = true;
    object_type poison = make(K_POISON);
    object_type book = make(K_MAGIC_BOOK);
    book.ident = IDENT_KNOWN;
    object_type arrow = make(K_ARROW);
    arrow.ident = IDENT_KNOWN;
    object_type gold = make(K_GOLD);
    gold.pval = 50;

    struct match_case {
        const char *rule;
        const object_type *item;
        bool matches;
    };
    // A name is looked for in both the Japanese and the English description, without regard to
    // case. A leading ^ ties it to the start, and the English text starts with the article, so "^a
    // dagger" matches where "^dagger" does not. A sensed item is neither 未鑑定の nor 鑑定済みの. 無銘の fails
    // for an ego item, for an inscribed one and for one not yet identified.
    const match_case cases[] = {
        {"dagger", &dagger, true},
        {"ダガー", &dagger, true},
        {"DAGGER", &dagger, true},
        {"^ダガー", &dagger, true},
        {"^a dagger", &dagger, true},
        {"^dagger", &dagger, false},
        {"鋼", &dagger, false},
        {"武器", &dagger, true},
        {"防具", &dagger, false},
        {"weapons:dag", &dagger, true},
        {"武器:槍", &dagger, false},
        {"矢", &arrow, true},
        {"矢", &dagger, false},
        {"アイテム", &water, true},
        {"薬", &water, true},
        {"potions", &dagger, false},
        {"未鑑定の", &dagger, false},
        {"未鑑定の", &unknown, true},
        {"未鑑定の", &sensed, false},
        {"鑑定済みの", &dagger, true},
        {"鑑定済みの", &sensed, false},
        {"*identified*", &dagger, true},
        {"*identified*", &mental, false},
        {"未判明の", &water, true},
        {"未判明の", &poison, false},
        {"無価値の", &poison, true},
        {"^毒", &poison, true},
        {"無価値の", &dagger, false},
        {"無銘の", &dagger, true},
        {"無銘の", &ego, false},
        {"無銘の", &inscribed, false},
        {"無銘の", &water, false},
        {"高級品の", &ego, true},
        {"高級品の", &dagger, false},
        {"ダイス目の違う", &boosted, true},
        {"ダイス目の違う", &dagger, false},
        {"ダイス目18以上の", &boosted, true},
        {"ダイス目19以上の", &boosted, false},
        {"1冊目の", &book, true},
        {"2冊目の", &book, false},
        {"読めない", &book, true},
        {"読めない", &dagger, false},
        {"アイテム", &gold, false},
    };
    for (const match_case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(rule_for(c.rule, *c.item) == 0, c.matches);
    }
    // Once the class uses this book family, the same book is no longer unreadable.
    cls.spell_book = TV_MAGIC_BOOK;
    EXPECT_EQ(rule_for("読めない", book), -1);
    EXPECT_EQ(rule_for("収集中の", arrow), -1);
    // 収集中の depends on the pack: the same arrow matches only after arrows are already carried.
    carry(K_ARROW, 3);
    EXPECT_EQ(rule_for("収集中の", arrow), 0);
}

// Rules are tried from the top, so the broad アイテム rule at the end gets only what the two before it
// let through.
TEST_F(autopick_test, first_matching_rule_wins) {
    add_pickup_rule("~矢");
    add_pickup_rule("武器");
    add_pickup_rule("!アイテム");
    object_type dagger = make(K_SWORD);
    object_type arrow = make(K_ARROW);
    object_type water = make(K_WATER);
    EXPECT_EQ(find_pickup_rule(&arrow), 0);
    EXPECT_EQ(find_pickup_rule(&dagger), 1);
    EXPECT_EQ(find_pickup_rule(&water), 2);
}

TEST_F(autopick_test, picks_up_destroys_or_leaves_floor_items) {
    add_pickup_rule("ダガー#自動");
    add_pickup_rule("!濁った");
    add_pickup_rule("~矢");
    int dagger = on_floor(K_SWORD);
    int water = on_floor(K_WATER);
    int arrow = on_floor(K_ARROW);
    int ration = on_floor(K_RATION);

    // True means that the item was picked up or destroyed.
    EXPECT_TRUE(auto_pickup_item(dagger));
    ASSERT_EQ(pack_kinds(), std::vector<int>{K_SWORD});
    // The rule's inscription is written on the item as it enters the pack.
    EXPECT_STREQ(text_store_get(pack_items[0].note), "自動");
    EXPECT_TRUE(logged("を拾った。"));

    EXPECT_TRUE(auto_pickup_item(water));
    // A kind of 0 marks the floor slot as emptied.
    EXPECT_EQ(o_list[water].k_idx, 0);
    EXPECT_TRUE(logged("自動破壊: "));

    // A leave rule and the lack of any rule look the same to the caller: false, with the item
    // still on the floor.
    EXPECT_FALSE(auto_pickup_item(arrow));
    EXPECT_FALSE(auto_pickup_item(ration));
    EXPECT_EQ(o_list[arrow].k_idx, K_ARROW);
    EXPECT_EQ(pack_kinds(), std::vector<int>{K_SWORD});
}

TEST_F(autopick_test, asks_first_with_the_query_mark_and_keeps_what_the_pack_cannot_take) {
    add_pickup_rule(";ダガー");
    add_pickup_rule(";!水");
    int dagger = on_floor(K_SWORD);
    int water = on_floor(K_WATER);
    // One refusal for each question. The items stay where they are, so the dagger can be offered
    // again below.
    keys("nn");
    EXPECT_FALSE(auto_pickup_item(dagger));
    EXPECT_FALSE(auto_pickup_item(water));
    EXPECT_EQ(o_list[water].k_idx, K_WATER);
    EXPECT_TRUE(pack_kinds().empty());
    keys("y");
    EXPECT_TRUE(auto_pickup_item(dagger));

    clear_pickup_rules();
    add_pickup_rule("狩りの矢");
    // Each dagger gets its own to_h, from 1 to PACK_SIZE, so no two are alike and every slot is
    // taken.
    for (int i = 0; i < PACK_SIZE; ++i) {
        object_type o = make(K_SWORD);
        o.ident = IDENT_KNOWN;
        o.to_h = static_cast<int16_t>(i + 1);
        put(i, o);
    }
    int arrow = on_floor(K_ARROW);
    // Confirms that the pack really has no room; otherwise the refusal below would prove nothing.
    ASSERT_FALSE(inven_carry_okay(&o_list[arrow]));
    EXPECT_FALSE(auto_pickup_item(arrow));
    EXPECT_EQ(o_list[arrow].k_idx, K_ARROW);
}

TEST_F(autopick_test, destroying_an_unknown_artifact_lets_it_appear_again_when_preserved) {
    set_option(OPT_adult_preserve, true);
    add_pickup_rule("!アイテム");
    object_type blade = make(K_SWORD);
    blade.name1 = A_BLADE;
    // The blade counts as already made. Destroying it while unidentified must set this back to 0,
    // or it could not be created again.
    artifacts[A_BLADE].cur_num = 1;
    int o_idx = floor_carry(player.py, player.px, &blade);
    EXPECT_TRUE(auto_pickup_item(o_idx));
    EXPECT_EQ(artifacts[A_BLADE].cur_num, 0);
    // The option is global, so it is switched off again by hand.
    set_option(OPT_adult_preserve, false);
}

TEST_F(autopick_test, loads_files_with_conditions_and_includes) {
    copy_bounded(dir_autopick, VELMIRE_FIXTURE_LIB "/user/autopick", sizeof(dir_autopick));
    // A file that cannot be opened gives -1 and adds no rules.
    EXPECT_EQ(load_pickup_rules("missing.prf"), -1);
    EXPECT_EQ(pickup_rule_count, 0);
    ASSERT_EQ(load_pickup_rules("autopick.prf"), 0);
    ASSERT_EQ(pickup_rule_count, 3);
    EXPECT_EQ(pickup_rules[0].name, "ダガー");
    EXPECT_EQ(pickup_rules[1].kind, 4);
    EXPECT_EQ(pickup_rules[1].action & AUTOPICK_LEAVE, AUTOPICK_LEAVE);
    EXPECT_EQ(pickup_rules[2].kind, 2);
    EXPECT_EQ(pickup_rules[2].tval, TV_POTION);
    // The self-include is reported and skipped, and the load as a whole still returns 0.
    EXPECT_TRUE(logged("/extra.prf'は自分自身を読み込んでいます。"));  // extra.prf includes itself
}

TEST_F(autopick_test, a_full_list_stops_the_file_with_its_line) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("autopick_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FILE *f = std::fopen((dir / "many.prf").c_str(), "w");
    ASSERT_TRUE(f);
    // The bound is inclusive, so the file holds one rule more than the list can take.
    for (int i = 0; i <= PICKUP_RULES_MAX; ++i) std::fprintf(f, "r%d\n", i);
    std::fclose(f);
    copy_bounded(dir_autopick, dir.c_str(), sizeof(dir_autopick));
    // The loader passes on the 1 that add_pickup_rule returns for a full list, and the rules read
    // before it are kept.
    EXPECT_EQ(load_pickup_rules("many.prf"), 1);
    EXPECT_EQ(pickup_rule_count, PICKUP_RULES_MAX);
    EXPECT_TRUE(logged("の2048行でエラー番号1のエラー."));
    std::filesystem::remove_all(dir);
}

TEST_F(autopick_test, reload_falls_back_to_the_shared_file) {
    copy_bounded(dir_autopick, VELMIRE_FIXTURE_LIB "/user/autopick", sizeof(dir_autopick));
    // No Nobody.prf exists in the fixture directory, which forces the fallback to autopick.prf.
    copy_bounded(op_ptr->base_name, "Nobody", sizeof(op_ptr->base_name));
    add_pickup_rule("old rule");
    // Answering no keeps the old rule. After yes the count is 3 and not 4, because the list is
    // cleared before the file is read.
    keys("n");
    do_cmd_reload_autopick();
    EXPECT_EQ(pickup_rule_count, 1);
    keys("y");
    do_cmd_reload_autopick();
    EXPECT_EQ(pickup_rule_count, 3);
    EXPECT_TRUE(logged("自動拾い設定ファイル'Nobody.prf'の読み込みに失敗しました。"));
    EXPECT_TRUE(logged("autopick.prfを読み込みました。"));
}

}  // namespace
