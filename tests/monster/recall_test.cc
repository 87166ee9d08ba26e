// Monster recall: the paragraph told from what the player knows, the title line, and full knowledge.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "monster/lore.h"
#include "monster/monster_fixture.h"
#include "monster/race_flags.h"
#include "monster/recall.h"
#include "player/player.h"
#include "player/windows.h"
#include "term/options.h"
#include "term/term.h"
#include "term/text_out.h"

namespace {

// Builds the recall text from a race and what the lore says of it, and compares it with the
// expected Japanese sentences. During a test text_out_target is collect, so what
// describe_race_lore writes ends up in written as one string and in pieces with its colours. The
// fixture swaps in its own text heap and saves the options and the writer, and TearDown puts them
// back. The last test reads the screen instead, through roff_top, screen_roff and window_monster.
std::string written;
std::vector<std::pair<uint8_t, std::string>> pieces;

void collect(uint8_t colour, const char *text) {
    written += text;
    pieces.emplace_back(colour, text);
}

struct recall : monster_test {
    char text_heap[256] = {};
    // Starts at 1, so no text stored by describe has offset 0.
    int text_end = 1;
    text_out_fn saved_target = nullptr;
    char *saved_text = nullptr;
    bool saved_opts[4] = {};
    // SetUp and TearDown walk this list by index, so saved_opts must have the same length and
    // order. An option that a test changes belongs here, or its value would leak into later tests.
    static constexpr int opts[4] = {OPT_show_details, OPT_cheat_know, OPT_english_monster, OPT_depth_in_feet};

    void SetUp() override {
        monster_test::SetUp();
        saved_text = mr_text;
        mr_text = text_heap;
        for (int i = 0; i < 4; ++i) saved_opts[i] = op_ptr->opt[opts[i]];
        op_ptr->opt[OPT_show_details] = true;
        op_ptr->opt[OPT_cheat_know] = op_ptr->opt[OPT_english_monster] = op_ptr->opt[OPT_depth_in_feet] = false;
        // The experience sentence divides by this level, so the expected 2.10 below depends on it.
        player.lev = 10;
        saved_target = text_out_target;
        text_out_target = collect;
        written.clear();
        pieces.clear();
    }
    void TearDown() override {
        text_out_target = saved_target;
        mr_text = saved_text;
        for (int i = 0; i < 4; ++i) op_ptr->opt[opts[i]] = saved_opts[i];
        monster_test::TearDown();
    }
    // Appends the text to the heap and stores its offset in the race. text_end then moves past the
    // terminating zero, so the next text starts on a fresh byte. The texts of one test must fit
    // the heap together.
    void describe(int r, const char *text) {
        race_table[r].text = static_cast<uint32_t>(text_end);
        std::strcpy(text_heap + text_end, text);
        text_end += static_cast<int>(std::strlen(text)) + 1;
    }
    std::string told(int r, bool spoilers = false) {
        // Both records are emptied first, so the result and a later colour_of see this telling
        // alone.
        written.clear();
        pieces.clear();
        describe_race_lore(r, spoilers);
        return written;
    }
    // Finds the first piece equal to the whole string, not one that merely contains it. The result
    // is 0xFF when there is none, which fails a comparison with a real colour.
    uint8_t colour_of(const std::string &piece) const {
        for (const auto &[colour, text] : pieces)
            if (text == piece) return colour;
        return 0xFF;
    }
    static std::string trimmed(int y) {
        // Strips trailing blanks and zero bytes. The explicit length 2 is needed because a plain
        // literal would end at its zero and leave only the space.
        std::string s = wanted_row(y);
        return s.substr(0, s.find_last_not_of(std::string(" \0", 2)) + 1);
    }
};

TEST_F(recall, paragraphs_from_what_is_known) {
    struct recall_case {
        const char *name;
        std::function<void(monster_race &, monster_lore &)> setup;
        const char *expected;
    };
    const recall_case cases[] = {
        {"an unknown race", [](monster_race &, monster_lore &) {},
         "このモンスターを倒したことはない。\n苔むした灰色の獣。\n"
         "このモンスターは普通の速さで動いている。それの攻撃については何も知らない。\n"},
        {"a race hunted for a while",
         [](monster_race &r, monster_lore &l) {
             // RF1_FRIENDS and RF3_ANIMAL are set on the race but not in the lore, and the
             // expected text still tells of both.
             r.flags1 |= RF1_FRIENDS | RF1_RAND_25;
             r.flags3 |= RF3_ANIMAL | RF3_HURT_LITE;
             // Worth 7 times the race's level 3 over the player's level 10: 21 / 10, told as 2.10.
             r.mexp = 7;
             r.speed = 120;
             r.sleep = 30;
             // Told in feet at ten to a grid, so 12 becomes 120.
             r.aaf = 12;
             r.blow[0] = {1, 1, 1, 4};  // hit to hurt, 1d4
             r.blow[1] = {6, 0, 1, 2};  // bite, nothing more
             r.blow[2] = {2, 5, 0, 0};  // touch to steal gold, never seen
             l.tkills = 50;
             // The text says at least 3 were killed: it takes pkills, not the 50 of tkills.
             l.pkills = 3;
             l.wake = 6;
             l.flags1 = RF1_RAND_25;
             l.flags3 = RF3_HURT_LITE;
             l.blows[0] = 50;
             l.blows[1] = 1;
         },
         "あなたはこのモンスターを少なくとも 3 体は殺している。\n苔むした灰色の獣。\n"
         "この自然界のモンスターは通常地下 3 階で出現し、少々不規則に、かつ素早く動いている。"
         "このモンスターを倒すことは 10 レベルのキャラクタにとって 2.10 ポイントの経験となる。"
         "それは AC0 の防御力と 2d4 の体力がある。それには明るい光でダメージを与えられる。"
         "それは侵入者をほんの少しは見ており、 120 フィート先から侵入者に気付くことがある。"
         "それは通常集団で現れる。それは 1d4 のダメージで殴って攻撃し、噛む。\n"},
        {"a unique avenged after it killed two ancestors",
         [](monster_race &r, monster_lore &l) {
             r.flags1 |= RF1_UNIQUE | RF1_FEMALE | RF1_NEVER_BLOW | RF1_QUESTOR;
             // With none left to appear, the unique counts as dead, and the text says her two
             // victims are avenged.
             r.max_num = 0;
             r.speed = 100;
             l.deaths = 2;
             l.flags1 = RF1_NEVER_BLOW;
         },
         "彼女はあなたの先祖を 2 人葬っているが、すでに仇討ちは果たしている！\n苔むした灰色の獣。\n"
         "このモンスターはゆっくりと動いている。彼女は物理的な攻撃方法を持たない。"
         "あなたはこのモンスターを殺したいという強い欲望を感じている...\n"},
        {"a race that killed ancestors and was never killed",
         [](monster_race &r, monster_lore &l) {
             r.flags1 |= RF1_MALE;
             // Level 0 turns the depth sentence into one about living in the town, and it is told
             // although the race was never killed.
             r.level = 0;
             l.deaths = 4;
             l.flags2 = RF2_OPEN_DOOR | RF2_TAKE_ITEM | RF2_INVISIBLE;
             // The larger of the two counts sets the wording: 2 items against 1 gold reads as one
             // or two.
             l.drop_item = 2;
             l.drop_gold = 1;
             l.flags1 = RF1_DROP_GOOD;
         },
         "このモンスターはあなたの先祖を 4 人葬っているが、まだ彼を倒したことはない。\n苔むした灰色の獣。\n"
         "このモンスターは町に住み、普通の速さで動いている。"
         "彼はドアを開け、アイテムを拾うことができる。彼は透明で目に見えない。"
         "彼は一つか二つの上質なアイテムや財宝を持っていることがある。彼の攻撃については何も知らない。\n"},
    };
    for (const recall_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to one race, so that the beasts of earlier cases do not pile up in the table.
        race_count = 1;
        int r = add_race("灰色獣", 'q', 3);
        describe(r, "苔むした灰色の獣。");
        lore_table[r] = {};
        // Runs after the lore is cleared, so each case knows only what its own setup teaches.
        c.setup(race_table[r], lore_table[r]);
        EXPECT_EQ(told(r), c.expected);
    }
}

TEST_F(recall, breaths_and_spells_with_their_frequency) {
    int r = add_race("炎竜", 'd', 20);
    monster_race &race = race_table[r];
    race.freq_innate = 20;
    race.freq_spell = 30;
    race.flags4 = RF4_BR_FIRE | RF4_BR_POIS | RF4_SHRIEK | RF4_ARROW_1;
    race.flags5 = RF5_BO_FIRE;
    race.flags6 = RF6_S_HI_DEMON | RF6_S_KIN | RF6_S_DRAGON;
    monster_lore &l = lore_table[r];
    l.flags4 = race.flags4;
    l.flags5 = race.flags5;
    l.flags6 = race.flags6;
    l.flags2 = RF2_SMART;

    // The average of 20 and 30 is 25, or one turn in four. After 150 casts seen the text gives
    // exactly 1/4, after 50 only about 1/3, and after none no figure.
    struct {
        int innate, spell;
        const char *frequency;
    } seen[] = {{100, 50, "の呪文を唱えることがある(確率:1/4)。"},
                {20, 30, "の呪文を唱えることがある(確率:約1/3)。"},
                {0, 0, "の呪文を唱えることがある。"}};
    for (const auto &s : seen) {
        l.cast_innate = static_cast<uint8_t>(s.innate);
        l.cast_spell = static_cast<uint8_t>(s.spell);
        std::string text = told(r);
        EXPECT_NE(text.find(std::string("それは悲鳴で助けを求めたり、矢を撃つことがある。"
                                        "それは火炎や毒のブレスを吐くことがある、なおかつ的確に魔法を使うことができ、"
                                        "ファイア・ボルト、救援召喚、ドラゴン一体召喚、強力なデーモン召喚") +
                            s.frequency),
                  std::string::npos)
            << text;
    }
    EXPECT_EQ(colour_of("火炎"), TERM_L_RED);
    EXPECT_EQ(colour_of("的確に"), TERM_ORANGE);

    race.freq_innate = race.freq_spell = 0;  // damaged content: no frequency, no fault
    // So many casts would bring out the exact figure, but with both frequencies zero the sentence
    // must end without one.
    l.cast_spell = 200;
    EXPECT_NE(told(r).find("強力なデーモン召喚の呪文を唱えることがある。"), std::string::npos);

    // The 200 casts stay on record, yet with no spell known neither spells nor a frequency may be
    // mentioned.
    l.flags4 = l.flags5 = l.flags6 = 0;
    std::string quiet = told(r);
    EXPECT_EQ(quiet.find("呪文"), std::string::npos);
    EXPECT_EQ(quiet.find("確率"), std::string::npos);
}

TEST_F(recall, cheat_know_tells_everything_and_spoilers_leave_out_this_life) {
    int r = add_race("鉄の番人", 'g', 8, RF1_DROP_90 | RF1_ONLY_ITEM | RF1_FORCE_MAXHP | RF1_NEVER_MOVE,
                     RF2_BASH_DOOR, RF3_IM_FIRE | RF3_IM_POIS | RF3_RES_NETH | RF3_NO_SLEEP | RF3_NO_CONF);
    describe(r, "動かぬ鉄の像。");
    race_table[r].ac = 40;
    race_table[r].hdice = 10;
    race_table[r].hside = 10;
    race_table[r].blow[0] = {1, 11, 3, 6};
    // Told first with empty lore, so the resistances in the next telling can come only from the
    // option.
    std::string before = told(r);
    EXPECT_EQ(before.find("耐性"), std::string::npos);

    op_ptr->opt[OPT_cheat_know] = true;
    std::string all = told(r);
    for (const char *part : {"このモンスターは通常地下 8 階で出現し、普通の速さで動いている、しかし侵入者を追跡しない。",
                             "それは AC40 の防御力と 100 の体力がある。", "それはドアを打ち破ることができる。",
                             "それは火と毒の耐性を持っている。それは地獄の耐性を持っている。",
                             "それは混乱しないし、眠らされない。",
                             "それは侵入者をかなり警戒しており、 0 フィート先から侵入者に気付くことがある。",
                             "それは 22 個までのアイテムを持っていることがある。",
                             "それは 3d6 のダメージで殴って燃やす。\n"})
        EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
    EXPECT_EQ(lore_table[r].flags3, 0u);  // the lore itself is untouched

    op_ptr->opt[OPT_cheat_know] = false;
    // The option is off again, so the spoiler flag alone brings out the resistances. Kills, armour
    // and experience are left out of this form.
    std::string spoiler = told(r, true);
    EXPECT_EQ(spoiler.find("倒したことはない"), std::string::npos);
    EXPECT_EQ(spoiler.find("AC40"), std::string::npos);
    EXPECT_EQ(spoiler.find("経験"), std::string::npos);
    EXPECT_NE(spoiler.find("動かぬ鉄の像。\n"), std::string::npos);
    EXPECT_NE(spoiler.find("それは火と毒の耐性を持っている。"), std::string::npos);
}

TEST_F(recall, title_line_and_the_screen_forms) {
    // The unique keeps its bare name with the English option on, while the ordinary rat gains an
    // article.
    int unique = add_race("黒き王", 'K', 30, RF1_UNIQUE);
    int rat = add_race("Rat", 'r', 1);
    race_table[rat].x_char = 'R';
    describe(unique, "王。");
    describe(rat, "鼠。");

    roff_top(rat);
    EXPECT_EQ(trimmed(0), "Rat ('r')/('R'):");
    op_ptr->opt[OPT_english_monster] = true;
    roff_top(rat);
    EXPECT_EQ(trimmed(0), "The Rat ('r')/('R'):");
    roff_top(unique);
    EXPECT_EQ(trimmed(0), "黒き王 ('K')/('K'):");
    op_ptr->opt[OPT_english_monster] = false;

    // Row 6 lies below the short recall text. screen_roff must leave it alone, and window_monster,
    // which owns the whole window, must clear it.
    Term_put_text_at(0, 6, -1, TERM_WHITE, "old text");
    screen_roff(rat);
    EXPECT_EQ(trimmed(0), "Rat ('r')/('R'):");
    EXPECT_EQ(trimmed(1), "このモンスターを倒したことはない。");
    EXPECT_EQ(trimmed(2), "鼠。");
    EXPECT_EQ(trimmed(6), "old text");
    EXPECT_EQ(text_out_target, collect);  // the writer is put back

    player.monster_race_idx = static_cast<int16_t>(unique);
    window_monster();
    EXPECT_EQ(trimmed(0), "黒き王 ('K')/('K'):");
    EXPECT_EQ(trimmed(1), "王。");  // nothing to tell of kills
    EXPECT_EQ(trimmed(6), "");
}

}  // namespace
