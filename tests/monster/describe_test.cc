// Monsters in messages: names, pronouns and hidden forms by mode, the panel note, and pain by what is left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/race_flags.h"
#include "term/options.h"

namespace {

// Checks the exact text that monster_desc and message_pain produce. SetUp makes three races after
// the base fixture has reset the tables, and him, her and it keep the indices add_race returned,
// so they mean nothing before that. The naming tests go through desc(), whose monster is a local
// that never enters mon_table. The pain test has to fill mon_table[1] instead, because
// message_pain takes an index and leaves its result in the message log.
struct describe : monster_test {
    int him = 0, her = 0, it = 0;
    void SetUp() override {
        monster_test::SetUp();
        him = add_race("騎士", 'p', 1, RF1_MALE);
        her = add_race("魔女", 'p', 1, RF1_FEMALE);
        it = add_race("粘液", 'j', 1);
        // The race gets a second, English name here; it shows only once OPT_english_monster is on.
        race_table[it].name = add_english("slime");
    }
    // Copies the name to the end of name_heap and returns the offset of its first byte, which is
    // what a race's name field holds. name_end moves past the terminator too: "slime" takes six
    // bytes.
    uint32_t add_english(const char *name) {
        uint32_t at = static_cast<uint32_t>(name_end);
        std::strcpy(name_heap + name_end, name);
        name_end += static_cast<int>(std::strlen(name)) + 1;
        return at;
    }
    // The default place, row 5 and column 5, lies inside the shown map, so no off-screen mark
    // creeps into tests about names. Rows and columns are stored in a byte and must stay below
    // 256.
    std::string desc(int r_idx, bool visible, int mode, int y = 5, int x = 5) {
        monster_type m{};
        m.r_idx = static_cast<int16_t>(r_idx);
        m.ml = visible;
        m.fy = static_cast<uint8_t>(y);
        m.fx = static_cast<uint8_t>(x);
        char buffer[80];
        monster_desc(buffer, sizeof(buffer), &m, mode);
        return buffer;
    }
};

// The mode is a set of bits, so neighbouring rows differ by little: for the unseen witch 0x16
// gives 誰かの, and adding 0x01 gives 彼女自身, because 0x01 and 0x02 together make the reflexive, which
// wins over 0x04.
TEST_F(describe, names_and_pronouns_by_mode) {
    struct row {
        int race;  // 0 him, 1 her, 2 it
        bool visible;
        int mode;
        const char *text;
    } const rows[] = {
        {2, true, 0x00, "粘液"},
        {2, true, 0x88, "粘液"},         // no articles
        {0, true, 0x02, "騎士の"},
        {0, true, 0x03, "彼自身"},       // reflexive
        {1, true, 0x03, "彼女自身"},
        {2, true, 0x03, "それ自身"},
        {0, true, 0x21, "彼"},           // pronoun forced when seen
        {1, true, 0x22, "彼女の"},
        {0, true, 0x40, "何か"},         // treated as hidden
        {2, false, 0x80, "粘液"},        // treated as visible
        {1, false, 0x02, "何かの"},      // unseen, no pronouns allowed
        {1, false, 0x12, "彼女の"},
        {1, false, 0x10, "彼女"},
        {0, false, 0x13, "彼自身"},
        {0, false, 0x14, "誰か"},
        {1, false, 0x16, "誰かの"},
        {1, false, 0x17, "彼女自身"},
        {2, false, 0x12, "何かの"},      // neuter pronouns are the hidden forms
        {2, false, 0x17, "それ自身"},
        {2, false, 0x07, "それ自身"},
        {0, false, 0x07, "それ自身"},    // without 0x10 the sex stays unknown
        {0, false, 0x00, "何か"},
    };
    // A row's race is a position in this array, not a race index, so the order must stay him, her,
    // it.
    int races_by_row[] = {him, her, it};
    for (const row &r : rows) {
        // The mode is printed in decimal on failure: 0x88 appears as 136.
        EXPECT_EQ(desc(races_by_row[r.race], r.visible, r.mode), r.text) << r.race << " mode " << r.mode;
    }
    // Switched on only after the loop, whose rows expect the Japanese names.
    set_option(OPT_english_monster, true);
    EXPECT_EQ(desc(it, true, 0x02), "slimeの");
}

TEST_F(describe, a_monster_outside_the_main_map_is_marked) {
    // 80 by 24: rows 0-21 and columns 0-65 of the level are shown.
    EXPECT_EQ(desc(it, true, 0, 21, 65), "粘液");
    // Row 22 is the first one below the map while column 10 is well inside, so the row alone
    // brings the mark.
    EXPECT_EQ(desc(it, true, 0, 22, 10), "粘液 (画面外)");
    EXPECT_EQ(desc(it, true, 0x02, 10, 66), "粘液の (画面外)");
    // With these offsets the map shows rows 11-32 and columns 33-98.
    term_list[0]->map_row_offset = 11;
    term_list[0]->map_col_offset = 33;
    EXPECT_EQ(desc(it, true, 0, 10, 40), "粘液 (画面外)");  // above the panel
    EXPECT_EQ(desc(it, true, 0, 20, 32), "粘液 (画面外)");  // left of it
    EXPECT_EQ(desc(it, true, 0, 20, 40), "粘液");
    EXPECT_EQ(desc(it, false, 0, 10, 40), "何か");  // the hidden forms say nothing of where
}

// In UTF-8 騎士 takes six bytes and の three more, so the text cannot fit in eight even before the
// mark that row 30 calls for.
TEST_F(describe, names_never_overrun_the_buffer) {
    monster_type m{};
    m.r_idx = static_cast<int16_t>(him);
    m.ml = true;
    m.fy = 30;
    char small[8];
    monster_desc(small, sizeof(small), &m, 0x02);
    EXPECT_LT(std::strlen(small), sizeof(small));
    // Searching backwards from position 0 can match only at the very start, so the name itself
    // must survive the cut.
    EXPECT_EQ(std::string(small).rfind("騎士", 0), 0u);
}

// hp is what remains after the blow, so the share is hp out of hp + damage: 35 left after 65 is 35
// per cent. The race's letter picks the wording, as the spider and the man show at 99 per cent.
TEST_F(describe, pain_by_the_share_of_hit_points_left) {
    int dog = add_race("犬", 'C', 1);
    int spider = add_race("蜘蛛", 'S', 1);
    int man = add_race("男", 'p', 1);
    struct row {
        int race, hp, damage;
        const char *text;
    } const rows[] = {
        {it, 10, 0, "粘液はダメージを受けていない。"},
        {it, 96, 4, "粘液はほとんど気にとめていない。"},  // 96 per cent
        {it, 95, 5, "粘液はしり込みした。"},
        {it, 50, 50, "粘液は痛みに震えた。"},              // damage equal to what is left: 50
        {it, 51, 49, "粘液は縮こまった。"},
        {it, 1, 99, "粘液はぐにゃぐにゃと痙攣した。"},
        {dog, 50, 50, "犬は痛みで鳴きわめいた。"},
        {dog, 20, 80, "犬は苦痛でもだえ苦しんだ。"},
        {spider, 99, 1, "蜘蛛は攻撃を気にとめていない。"},
        {spider, 35, 65, "蜘蛛は苦痛のあまり絶叫した。"},
        {man, 99, 1, "男は攻撃に肩をすくめた。"},
        {man, 10, 90, "男は弱々しく叫んだ。"},
        {dog, 0, 90, "犬は弱々しく吠えた。"},
    };
    for (const row &r : rows) {
        mon_table[1] = monster_type{};
        mon_table[1].r_idx = static_cast<int16_t>(r.race);
        mon_table[1].hp = static_cast<int16_t>(r.hp);
        mon_table[1].ml = true;
        message_pain(1, r.damage);
        EXPECT_EQ(last_message(), r.text) << r.hp << "/" << r.damage;
    }
}

}  // namespace
