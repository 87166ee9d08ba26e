// Monster spells on a lit room: what each spell sends at the player and how hard, its messages seen and
// heard blind, the curses and conditions, the escapes, the summons, and how a monster chooses and fails.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

#include "dungeon/cave.h"
#include "foundation/format.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "monster/monster_fixture.h"
#include "monster/race_flags.h"
#include "monster/spells.h"
#include "object/object.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"

namespace {

// Casts monster spells at a player in a lit room and checks damage, messages, conditions and
// effects on the caster, then how a monster chooses a spell and when it may cast at all. The base
// fixture puts a level 30 caster with 90 hit points five grids east of the player, and its cast
// resets the player and the messages before calling cast_monster_spell directly. One derived
// fixture samples remove_useless_spells followed by choose_monster_spell. The other runs whole
// turns through make_attack_spell, where failure, held-back spells and lore come in.
constexpr int S4(uint32_t bit) { return SPELL_RF4_FIRST + std::countr_zero(bit); }
// A spell number is the first number of its flag word plus the position of the bit, so the
// argument must have exactly one bit set: bit 3 alone gives the first number plus 3.
constexpr int S5(uint32_t bit) { return SPELL_RF5_FIRST + std::countr_zero(bit); }
constexpr int S6(uint32_t bit) { return SPELL_RF6_FIRST + std::countr_zero(bit); }

// More than any single cast here takes away, so the drop in chp is the full damage. It still fits
// the 16 bits of player_hp.
constexpr int HARDY = 30000;

// Holds one caster ready in m_idx. Its race is a plain dragon without flags, and tests add the
// ones they need.
struct monster_spell_test : monster_test {
    int caster_race = 0;
    int m_idx = 0;

    void SetUp() override {
        monster_test::SetUp();
        caster_race = add_race("灰色の魔竜", 'd', 30);
        room(10, 10, 30, 60, true);
        // The room must be dug first, since fresh_player puts the player on a grid inside it.
        fresh_player();
        m_idx = add_caster(20, 25);
        for (object_type &o : pack_items) o = object_type{};
    }
    void TearDown() override {
        // The pack lies outside the player record that fresh_player resets, so it is emptied by
        // hand before and after each test.
        for (object_type &o : pack_items) o = object_type{};
        monster_test::TearDown();
    }

    // Writes the record by hand instead of placing the monster, so hit points and speed are fixed
    // and not rolled. It keeps grid_monster and mon_cnt in step with the list. The caller must
    // pick a free grid, since none is checked.
    int add_caster(int y, int x) {
        int i = mon_max++;
        monster_type &m = mon_list[i];
        m = monster_type{};
        m.r_idx = static_cast<int16_t>(caster_race);
        m.fy = static_cast<uint8_t>(y);
        m.fx = static_cast<uint8_t>(x);
        m.hp = m.maxhp = 90;
        m.mspeed = 110;
        m.ml = true;
        m.cdis = 5;
        grid_monster[y][x] = static_cast<int16_t>(i);
        ++mon_cnt;
        return i;
    }

    void fresh_player() {
        // Takes the player's mark off the old grid, and must do so before the reset below loses py
        // and px. Anything other than -1 there is left alone.
        if (grid_monster[player.py][player.px] == -1) grid_monster[player.py][player.px] = 0;
        // The depth outlives the reset, because summons and drawn races depend on it.
        int16_t depth = player.depth;
        player = player_type{};
        player.depth = depth;
        for (int16_t &hp : player.player_hp) hp = HARDY;  // what a change of level recomputes
        player.mhp = player.chp = HARDY;
        player.lev = player.max_lev = 22;
        player.exp = player.max_exp = 10000;
        player.expfact = 100;
        // With no saving skill the curses are expected to land; cases that want a curse resisted
        // raise it to 100.
        player.skill_sav = 0;
        for (int s = 0; s < STAT_COUNT; ++s) player.stat_cur[s] = player.stat_max[s] = player.stat_use[s] = 15;
        place_player(20, 20);
        term_list[0]->map_row_offset = term_list[0]->map_col_offset = 0;  // a teleport may have moved the map
    }

    // Looks through all messages since the last reset for one that is equal as a whole, so order
    // and other messages do not matter.
    static bool saw(const std::string &text) {
        for (int age = 0; age < messages_count(); ++age)
            if (message_text(age) == text) return true;
        return false;
    }

    // Casts with a fresh player, the caster in sight when seen; the hit points the player lost.
    int cast(int spell, bool seen = true, bool blind = false) {
        fresh_player();
        mon_list[m_idx].ml = seen;
        // Forgets the messages of earlier casts, so a later saw answers for this cast alone.
        message_state_reset();
        EXPECT_TRUE(cast_monster_spell(m_idx, spell, seen, blind));
        return HARDY - player.chp;
    }
};

struct projection_case {
    int spell;
    // A null blind text means that the blind player gets the seen sentence, with the caster's name
    // replaced.
    const char *seen, *blind;  // the caster is 灰色の魔竜
    int lo, hi;                // damage from a level 30 caster with 90 hit points
};

// Breaths carry a third or a sixth of the caster's 90 hit points.
const projection_case projection_cases[] = {
    {S4(RF4_ARROW_1), "灰色の魔竜が矢を放った。", "灰色の魔竜が奇妙な音を発した。", 1, 6},
    {S4(RF4_ARROW_2), "灰色の魔竜が矢を放った！", "灰色の魔竜が奇妙な音を発した。", 3, 18},
    {S4(RF4_ARROW_3), "灰色の魔竜が武器を放った。", "灰色の魔竜が奇妙な音を発した。", 5, 30},
    {S4(RF4_ARROW_4), "灰色の魔竜が武器を放った。", "灰色の魔竜が奇妙な音を発した。", 7, 42},
    {S4(RF4_BR_ACID), "灰色の魔竜が酸のブレスを吐いた。", nullptr, 30, 30},
    {S4(RF4_BR_ELEC), "灰色の魔竜が稲妻のブレスを吐いた。", nullptr, 30, 30},
    {S4(RF4_BR_FIRE), "灰色の魔竜が火炎のブレスを吐いた。", nullptr, 30, 30},
    {S4(RF4_BR_COLD), "灰色の魔竜が冷気のブレスを吐いた。", nullptr, 30, 30},
    {S4(RF4_BR_POIS), "灰色の魔竜がガスのブレスを吐いた。", nullptr, 30, 30},
    {S4(RF4_BR_NETH), "灰色の魔竜が地獄のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_LITE), "灰色の魔竜が閃光のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_DARK), "灰色の魔竜が暗黒のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_CONF), "灰色の魔竜が混乱のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_SOUN), "灰色の魔竜が轟音のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_CHAO), "灰色の魔竜がカオスのブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_DISE), "灰色の魔竜が劣化のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_NEXU), "灰色の魔竜が因果混乱のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_TIME), "灰色の魔竜が時間逆転のブレスを吐いた。", nullptr, 30, 30},
    {S4(RF4_BR_INER), "灰色の魔竜が遅鈍のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_GRAV), "灰色の魔竜が重力のブレスを吐いた。", nullptr, 30, 30},
    {S4(RF4_BR_SHAR), "灰色の魔竜が破片のブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_PLAS), "灰色の魔竜がプラズマのブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BR_WALL), "灰色の魔竜がフォースのブレスを吐いた。", nullptr, 15, 15},
    {S4(RF4_BOULDER), "灰色の魔竜があなたに石を投げた。", "何かが力を込めたうなり声をあげるのが聞こえた。", 5, 60},
    {S5(RF5_BA_ACID), "灰色の魔竜がアシッド・ボールの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 16, 105},
    {S5(RF5_BA_ELEC), "灰色の魔竜がサンダー・ボールの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 9, 53},
    {S5(RF5_BA_FIRE), "灰色の魔竜がファイア・ボールの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 11, 115},
    {S5(RF5_BA_COLD), "灰色の魔竜がアイス・ボールの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 11, 55},
    {S5(RF5_BA_POIS), "灰色の魔竜が悪臭雲の呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 12, 24},
    {S5(RF5_BA_NETH), "灰色の魔竜が地獄球の呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 90, 180},
    {S5(RF5_BA_WATE), "灰色の魔竜が流れるような身振りをした。", "灰色の魔竜が何かをつぶやいた。", 51, 125},
    {S5(RF5_BA_MANA), "灰色の魔竜が魔力の嵐の呪文を念じた。", "灰色の魔竜が何かを力強くつぶやいた。", 160, 250},
    {S5(RF5_BA_DARK), "灰色の魔竜が暗黒の嵐の呪文を念じた。", "灰色の魔竜が何かを力強くつぶやいた。", 160, 250},
    {S5(RF5_BO_ACID), "灰色の魔竜がアシッド・ボルトの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 17, 66},
    {S5(RF5_BO_ELEC), "灰色の魔竜がサンダー・ボルトの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 14, 42},
    {S5(RF5_BO_FIRE), "灰色の魔竜がファイア・ボルトの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 19, 82},
    {S5(RF5_BO_COLD), "灰色の魔竜がアイス・ボルトの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 16, 58},
    {S5(RF5_BO_NETH), "灰色の魔竜が地獄の矢の呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 80, 100},
    {S5(RF5_BO_WATE), "灰色の魔竜がウォーター・ボルトの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 40, 130},
    {S5(RF5_BO_MANA), "灰色の魔竜が魔力の矢の呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 51, 155},
    {S5(RF5_BO_PLAS), "灰色の魔竜がプラズマ・ボルトの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 48, 96},
    {S5(RF5_BO_ICEE), "灰色の魔竜が極寒の矢の呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 36, 66},
    {S5(RF5_MISSILE), "灰色の魔竜がマジック・ミサイルの呪文を唱えた。", "灰色の魔竜が何かをつぶやいた。", 12, 22},
};

TEST_F(monster_spell_test, every_bolt_breath_and_ball_hits_with_its_damage_and_its_messages) {
    for (const projection_case &c : projection_cases) {
        SCOPED_TRACE(c.seen);
        // Damage is rolled, so each spell is tried eight times, and both limits must hold on every
        // try.
        for (int trial = 0; trial < 8; ++trial) {
            int lost = cast(c.spell);
            EXPECT_GE(lost, c.lo);
            EXPECT_LE(lost, c.hi);
            EXPECT_TRUE(saw(c.seen));
        }
        cast(c.spell, false, true);  // a blind player sees no caster
        std::string heard = c.blind ? c.blind : c.seen;
        // Only a name at the very start is replaced by the word for something. The boulder's blind
        // text does not begin with the name and is compared as it stands.
        if (heard.rfind("灰色の魔竜", 0) == 0) heard.replace(0, std::string("灰色の魔竜").size(), "何か");
        EXPECT_TRUE(saw(heard));
    }
    const monster_lore &l = lore_list[caster_race];  // casting alone teaches nothing
    EXPECT_EQ(l.flags4 | l.flags5 | l.flags6, 0u);
    EXPECT_EQ(l.cast_innate + l.cast_spell, 0);
}

TEST_F(monster_spell_test, the_element_of_each_projection_is_what_the_player_is_immune_to) {
    struct element_case {
        int spell;
        // A pointer to member lets one loop switch on a different immunity for each case.
        bool player_type::*immune;
    } cases[] = {
        {S4(RF4_BR_FIRE), &player_type::immune_fire}, {S5(RF5_BO_ACID), &player_type::immune_acid},
        {S5(RF5_BA_ELEC), &player_type::immune_elec}, {S5(RF5_BO_ICEE), &player_type::immune_cold},
    };
    for (const element_case &c : cases) {
        fresh_player();
        player.*c.immune = true;
        int before = player.chp;
        // Called directly, because cast would run fresh_player again and wipe out the immunity
        // just set.
        cast_monster_spell(m_idx, c.spell, true, false);
        EXPECT_EQ(player.chp, before) << c.spell;
    }
}

TEST_F(monster_spell_test, breaths_are_capped_by_element) {
    // A third of 30000 is 10000, cut to 1600 for fire and 800 for poison; a sixth is 5000, cut to
    // 550 for nether and 150 for plasma.
    mon_list[m_idx].hp = mon_list[m_idx].maxhp = 30000;
    EXPECT_EQ(cast(S4(RF4_BR_FIRE)), 1600);
    EXPECT_EQ(cast(S4(RF4_BR_POIS)), 800);
    EXPECT_EQ(cast(S4(RF4_BR_NETH)), 550);
    EXPECT_EQ(cast(S4(RF4_BR_PLAS)), 150);
    mon_list[m_idx].hp = 60;  // a hurt breather breathes weaker
    // A third of the current 60 is 20. The maximum is still 30000, so it plays no part in the
    // damage.
    EXPECT_EQ(cast(S4(RF4_BR_FIRE)), 20);
}

TEST_F(monster_spell_test, an_unseen_caster_is_named_something) {
    // Not blind, but the caster is out of sight: the spell is still named in full and only the
    // caster's name is hidden.
    cast(S5(RF5_BO_FIRE), false, false);
    EXPECT_TRUE(saw("何かがファイア・ボルトの呪文を唱えた。"));
}

TEST_F(monster_spell_test, curses_and_conditions_land_or_are_resisted) {
    struct condition_case {
        int spell;
        // Sets up a defence or an existing condition. In the first case blindness stands at 50 and
        // must end between 12 and 15, so the spell sets the counter and does not add to it.
        std::function<void()> prepare;
        const char *message;
        std::function<bool()> holds;
    } cases[] = {
        {S5(RF5_BLIND), [] { player.blind = 50; }, "灰色の魔竜が呪文を唱えてあなたの目をくらました！",
         [] { return player.blind >= 12 && player.blind <= 15; }},
        {S5(RF5_BLIND), [] { player.resist_blind = true; }, "しかし効果がなかった！", [] { return !player.blind; }},
        {S5(RF5_SCARE), [] {}, "灰色の魔竜が恐ろしげな幻覚を作り出した。",
         [] { return player.afraid >= 4 && player.afraid <= 7; }},
        {S5(RF5_SCARE), [] { player.resist_fear = true; }, "しかし恐怖に侵されなかった。", [] { return !player.afraid; }},
        {S5(RF5_CONF), [] {}, "灰色の魔竜が誘惑的な幻覚を作り出した。", [] { return player.confused >= 4; }},
        {S5(RF5_CONF), [] { player.skill_sav = 100; }, "しかし幻覚にはだまされなかった。",
         [] { return !player.confused; }},
        {S5(RF5_SLOW), [] {}, "灰色の魔竜があなたの筋力を吸い取ろうとした！", [] { return player.slow >= 4; }},
        {S5(RF5_SLOW), [] { player.free_act = true; }, "しかし効果がなかった！", [] { return !player.slow; }},
        {S5(RF5_SLOW), [] { player.skill_sav = 100; }, "しかし効力を跳ね返した！", [] { return !player.slow; }},
        {S5(RF5_HOLD), [] {}, "灰色の魔竜があなたの目をじっと見つめた！", [] { return player.paralyzed >= 4; }},
        {S5(RF5_HOLD), [] { player.skill_sav = 100; }, "しかし念を跳ね返した！", [] { return !player.paralyzed; }},
        {S5(RF5_CAUSE_1), [] {}, "灰色の魔竜があなたを指さして呪った。",
         [] { return HARDY - player.chp >= 3 && HARDY - player.chp <= 24; }},
        {S5(RF5_CAUSE_2), [] { player.skill_sav = 100; }, "しかし呪いを跳ね返した！", [] { return player.chp == HARDY; }},
        {S5(RF5_CAUSE_3), [] {}, "灰色の魔竜があなたを指さして恐ろしげに呪文を唱えた！",
         [] { return HARDY - player.chp >= 10 && HARDY - player.chp <= 150; }},
        {S5(RF5_CAUSE_4), [] {}, "灰色の魔竜があなたを指さして「死ね！」と叫んだ。",
         [] { return HARDY - player.chp >= 15 && player.cut >= 10; }},
        {S5(RF5_MIND_BLAST), [] {}, "霊的エネルギーで精神が攻撃された。",
         [] { return HARDY - player.chp >= 8 && player.confused >= 4; }},
        {S5(RF5_MIND_BLAST), [] { player.skill_sav = 100; }, "しかし念を跳ね返した！",
         [] { return player.chp == HARDY; }},
        {S5(RF5_BRAIN_SMASH), [] {}, "灰色の魔竜があなたの瞳をじっと見ている。",
         [] { return HARDY - player.chp >= 12 && player.blind && player.paralyzed && player.slow; }},
        {S6(RF6_TELE_LEVEL), [] { player.resist_nexus = true; }, "しかし効果がなかった！",
         [] { return !player.leaving; }},
        {S6(RF6_FORGET), [] {}, "記憶が薄れてしまった。", [] { return true; }},
        {S6(RF6_FORGET), [] { player.skill_sav = 100; }, "しかし念を跳ね返した！", [] { return true; }},
    };
    for (const condition_case &c : cases) {
        SCOPED_TRACE(c.message);
        fresh_player();
        mon_list[m_idx].ml = true;
        // Must come after fresh_player, which would undo it, and before the cast that it is meant
        // to influence.
        c.prepare();
        message_state_reset();
        cast_monster_spell(m_idx, c.spell, true, false);
        EXPECT_TRUE(saw(c.message));
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(monster_spell_test, a_blind_player_hears_the_other_spells_by_their_own_words) {
    struct heard_case {
        int spell;
        const char *heard;
    } cases[] = {
        {S5(RF5_MIND_BLAST), "何かがあなたの精神に念を放っているようだ。"},
        {S5(RF5_CAUSE_1), "何かが何かをつぶやいた。"},
        {S5(RF5_CAUSE_3), "何かが何かを大声で叫んだ。"},
        {S5(RF5_CAUSE_4), "何かが「死ね！」と叫んだ。"},
        {S5(RF5_SCARE), "何かが何かをつぶやくと、恐ろしげな音が聞こえた。"},
        {S5(RF5_CONF), "何かが何かをつぶやくと、頭を悩ます音がした。"},
        {S5(RF5_SLOW), "何かがあなたの筋力を吸い取ろうとした！"},
        {S5(RF5_HOLD), "何かが何かをつぶやいた。"},
        {S6(RF6_HEAL), "何かが何かをつぶやいた。"},
        {S6(RF6_TELE_LEVEL), "何かが何か奇妙な言葉をつぶやいた。"},
        {S6(RF6_TRAPS), "何かが何かをつぶやいて邪悪に笑った。"},
        {S6(RF6_S_ANGEL), "何かが何かをつぶやいた。"},
    };
    for (const heard_case &c : cases) {
        // Both flags matter: blindness picks these words, and the unseen caster supplies the
        // nameless subject.
        cast(c.spell, false, true);
        EXPECT_TRUE(saw(c.heard)) << c.heard;
    }
}

TEST_F(monster_spell_test, drained_mana_heals_the_caster) {
    monster_type &m = mon_list[m_idx];
    m.hp = 10;
    player.msp = player.csp = 3;  // less than any drain of a level 30 caster but one
    player.csp_frac = 500;
    cast_monster_spell(m_idx, S5(RF5_DRAIN_MANA), true, false);
    EXPECT_TRUE(player.csp < 3);
    int drained = 3 - player.csp;
    // Each point drained heals six. Losing all three would bring the caster from 10 to 28, well
    // short of its maximum of 90, so no cap blurs the sum.
    EXPECT_EQ(m.hp, 10 + 6 * drained);
    EXPECT_TRUE(saw("灰色の魔竜に精神エネルギーを吸い取られてしまった！"));
    EXPECT_TRUE(saw("灰色の魔竜は気分が良さそうだ。"));

    message_state_reset();
    // fresh_player is not run between the two casts, so the mana is set to zero by hand and the
    // messages are reset separately.
    player.csp = 0;
    cast_monster_spell(m_idx, S5(RF5_DRAIN_MANA), true, false);
    EXPECT_EQ(messages_count(), 0);  // nothing to drain, nothing said
}

TEST_F(monster_spell_test, healing_hasting_and_escapes_act_on_the_caster) {
    monster_type &m = mon_list[m_idx];
    m.hp = 10;
    // Leaves room for the full cure of six times level 30, which takes the caster from 10 to 190
    // without meeting the maximum.
    m.maxhp = 1000;
    m.monfear = 5;
    cast(S6(RF6_HEAL));
    EXPECT_EQ(m.hp, 10 + 6 * 30);
    EXPECT_TRUE(saw("灰色の魔竜は体力を回復したようだ。"));
    EXPECT_TRUE(saw("灰色の魔竜は勇気を取り戻した。"));
    EXPECT_EQ(m.monfear, 0);
    // Now the maximum lies below the hit points already held, so the next heal must end at exactly
    // 100 and use the wording for a full recovery.
    m.maxhp = 100;
    cast(S6(RF6_HEAL));
    EXPECT_EQ(m.hp, 100);
    EXPECT_TRUE(saw("灰色の魔竜は大幅に体力を回復したようだ。"));
    cast(S6(RF6_HEAL), false, false);
    EXPECT_TRUE(saw("何かは元気になったようだ。"));

    // From 110 the first haste adds 10 and later ones 2 each, up to 130, where the last cast
    // changes nothing.
    for (int expected : {120, 122, 124, 126, 128, 130, 130}) {
        cast(S6(RF6_HASTE));
        EXPECT_EQ(m.mspeed, expected);
    }

    cast(S6(RF6_BLINK), false, true);
    EXPECT_TRUE(saw("何かが瞬時に消えた。"));
    // m refers to the live record, so it shows the new place. The grid there must name the
    // caster's slot as well, or list and map would disagree.
    EXPECT_FALSE(m.fy == 20 && m.fx == 25);
    EXPECT_EQ(grid_monster[m.fy][m.fx], m_idx);
}

TEST_F(monster_spell_test, the_caster_moves_the_player) {
    monster_type &m = mon_list[m_idx];
    cast(S6(RF6_TELE_TO));
    EXPECT_TRUE(saw("灰色の魔竜があなたを引き戻した。"));
    // The larger of the row and column gaps is the distance in steps. It was five before the cast
    // and may now be two at most.
    EXPECT_LE(std::max(std::abs(player.py - m.fy), std::abs(player.px - m.fx)), 2);
    EXPECT_FALSE(player.py == 20 && player.px == 20);
}

TEST_F(monster_spell_test, traps_appear_round_the_player) {
    cast(S6(RF6_TRAPS));
    EXPECT_TRUE(saw("灰色の魔竜が呪文を唱えて邪悪に笑った。"));
    int traps = 0;
    // The nine grids round and including the player's. The expected eight are the neighbours; the
    // grid the player stands on gets no trap.
    for (int y = 19; y <= 21; ++y)
        for (int x = 19; x <= 21; ++x)
            if (grid_terrain[y][x] == TERRAIN_HIDDEN_TRAP) ++traps;
    EXPECT_EQ(traps, 8);
}

TEST_F(monster_spell_test, darkness_unlights_the_room_round_the_player) {
    // Guards the checks below, which would pass for nothing in a room that was dark from the
    // start.
    ASSERT_TRUE(grid_flags[20][20] & GRID_GLOW);
    cast(S6(RF6_DARKNESS));
    EXPECT_TRUE(saw("灰色の魔竜が暗闇の中で手を振った。"));
    EXPECT_FALSE(grid_flags[20][20] & GRID_GLOW);
    EXPECT_FALSE(grid_flags[12][50] & GRID_GLOW);  // the whole room, beyond the ball
}

TEST_F(monster_spell_test, a_shriek_wakes_the_sleepers) {
    // Stands away from both player and caster, so the noise has to carry through the room.
    int sleeper = add_caster(22, 30);
    mon_list[sleeper].csleep = 100;
    cast(S4(RF4_SHRIEK));
    EXPECT_TRUE(saw("灰色の魔竜がかん高い金切り声をあげた。"));
    EXPECT_EQ(mon_list[sleeper].csleep, 0);
}

TEST_F(monster_spell_test, summons_arrive_near_the_player_and_are_heard_when_blind) {
    // Shares the caster's symbol, which makes it kin. The race is added before build_alloc so that
    // it can be drawn.
    int kin = add_race("灰色の子竜", 'd', 5);
    build_alloc();
    cast(S6(RF6_S_KIN));
    EXPECT_TRUE(saw("灰色の魔竜が魔法で仲間を召喚した！"));
    // The caster is one of those counted, so more than one means that somebody arrived. Both races
    // are added up because either may answer the call.
    EXPECT_GT(count_on_grid(kin) + count_on_grid(caster_race), 1);

    // Seen and blind are separate arguments: the caster keeps its name here while the words are
    // those for a blind player.
    cast(S6(RF6_S_MONSTER), true, true);
    EXPECT_TRUE(saw("灰色の魔竜が何かをつぶやいた。"));
    EXPECT_TRUE(saw("何かが間近に現れた音がする。"));
}

TEST_F(monster_spell_test, summon_room_needs_a_free_grid_in_sight_within_two) {
    EXPECT_TRUE(summon_space_near(20, 25));
    // Walls up every grid within three of the caster. Reopening its own grid gives no room, since
    // the caster stands on it.
    fill(17, 22, 23, 28, TERRAIN_GRANITE);
    set_terrain(20, 25, TERRAIN_FLOOR);
    EXPECT_FALSE(summon_space_near(20, 25));
    // A glyph is open ground but no place for a summoned monster; the same grid turned to floor is
    // enough.
    set_terrain(21, 26, TERRAIN_GLYPH);
    EXPECT_FALSE(summon_space_near(20, 25));
    set_terrain(21, 26, TERRAIN_FLOOR);
    EXPECT_TRUE(summon_space_near(20, 25));
}

// Samples the choice of spell without casting, so that rates over thousands of draws can be
// compared with the expected chances.
struct monster_choice_test : monster_spell_test {
    // How often the monster picks one of the spells over draws with the given knowledge.
    double rate_of(uint32_t known, uint32_t f4, uint32_t f5, uint32_t wanted4, int draws,
                   bool *chose_while_knowing = nullptr) {
        monster_type &m = mon_list[m_idx];
        int hits = 0;
        for (int i = 0; i < draws; ++i) {
            // Set again for every draw, because the monster may forget what it knows while sorting
            // out its spells.
            m.sm_flags = known;
            // Fresh copies, since remove_useless_spells clears bits in the masks it is given.
            uint32_t w4 = f4, w5 = f5, w6 = 0;
            remove_useless_spells(m_idx, &w4, &w5, &w6);
            int spell = choose_monster_spell(m_idx, w4, w5, w6);
            // Zero means that no spell was chosen. The shift undoes S4, turning the number back
            // into its flag, and spells of the other two words are not counted.
            bool wanted = spell && spell < SPELL_RF5_FIRST && (wanted4 & (1u << (spell - SPELL_RF4_FIRST)));
            if (wanted) ++hits;
            // Knowledge still present after a wanted pick means that the monster chose it
            // knowingly and not after forgetting.
            if (wanted && m.sm_flags && chose_while_knowing) *chose_while_knowing = true;
        }
        return static_cast<double>(hits) / draws;
    }
};

TEST_F(monster_choice_test, a_smart_monster_that_knows_the_player_immune_to_fire_never_uses_fire) {
    race_table[caster_race].flags2 = RF2_SMART;
    set_option(OPT_smart_learn, true);
    set_option(OPT_smart_monsters, true);
    bool chose = false;
    // More fire among the spells, and one of cold, though only the fire breath counts towards the
    // rate.
    uint32_t f5 = RF5_BO_FIRE | RF5_BA_FIRE | RF5_BO_COLD;
    double rate = rate_of(SM_IMM_FIRE, RF4_BR_FIRE | RF4_ARROW_1, f5, RF4_BR_FIRE, 4000, &chose);
    EXPECT_FALSE(chose);
    EXPECT_LT(rate, 0.01);  // only in the draws where it forgot all it knew
}

TEST_F(monster_choice_test, a_known_resistance_makes_fire_rarer_by_the_learned_chances) {
    set_option(OPT_smart_learn, true);
    const uint32_t f4 = RF4_BR_FIRE | RF4_ARROW_1;
    constexpr int DRAWS = 6000;
    race_table[caster_race].flags2 = RF2_SMART;
    // With breath and arrow equally likely the base rate is one half. Over 6000 draws chance alone
    // moves it by less than 0.01 as a rule, so 0.03 is a wide margin.
    EXPECT_NEAR(rate_of(0, f4, 0, RF4_BR_FIRE, DRAWS), 0.5, 0.03);
    // One known resistance strikes the breath out 30 times in 100, leaving 0.5 * 0.7 = 0.35. With
    // the temporary one known too, 80 in 100 go and 0.10 is left.
    EXPECT_NEAR(rate_of(SM_RES_FIRE, f4, 0, RF4_BR_FIRE, DRAWS), 0.5 * 0.7, 0.03);
    EXPECT_NEAR(rate_of(SM_RES_FIRE | SM_OPP_FIRE, f4, 0, RF4_BR_FIRE, DRAWS), 0.5 * 0.2, 0.03);
    race_table[caster_race].flags2 = 0;  // others drop spells half as often
    // Without RF2_SMART the 30 in 100 is halved to 15, so the rate is 0.5 * 0.85 = 0.425.
    EXPECT_NEAR(rate_of(SM_RES_FIRE, f4, 0, RF4_BR_FIRE, DRAWS), 0.5 * 0.85, 0.03);
    race_table[caster_race].flags2 = RF2_STUPID;
    EXPECT_NEAR(rate_of(SM_IMM_FIRE, f4, 0, RF4_BR_FIRE, DRAWS), 0.5, 0.03);
    set_option(OPT_smart_learn, false);  // what the monster learned is not used
    race_table[caster_race].flags2 = RF2_SMART;
    EXPECT_NEAR(rate_of(SM_IMM_FIRE, f4, 0, RF4_BR_FIRE, DRAWS), 0.5, 0.03);
}

TEST_F(monster_choice_test, cheating_monsters_see_the_player_as_is) {
    race_table[caster_race].flags2 = RF2_SMART;
    set_option(OPT_smart_cheat, true);
    player.immune_fire = true;
    // The monster is given no knowledge at all, so a rate of exactly zero can come only from
    // reading the player's own immunity.
    EXPECT_EQ(rate_of(0, RF4_BR_FIRE | RF4_ARROW_1, 0, RF4_BR_FIRE, 500), 0.0);
}

// Runs whole monster turns from the same starting position, so the counts depend on the race's
// flags and the options and not on earlier turns.
struct monster_casting_test : monster_spell_test {
    // Turns with the monster trying to cast; how many of them it spent on a spell, and how many failed.
    int casts(int turns, int *failed = nullptr) {
        int used = 0;
        for (int i = 0; i < turns; ++i) {
            fresh_player();
            message_state_reset();
            monster_type &m = mon_list[m_idx];
            // The old grid is cleared before the coordinates change; otherwise a caster that had
            // moved would leave a second mark on the map.
            grid_monster[m.fy][m.fx] = 0;
            m.fy = 20;
            m.fx = 25;
            grid_monster[20][25] = static_cast<int16_t>(m_idx);
            if (make_attack_spell(m_idx)) ++used;
            // Adds to the caller's counter without clearing it, so tests set it to zero before
            // each run.
            if (failed && saw("灰色の魔竜は呪文を唱えようとしたが失敗した。")) ++*failed;
        }
        return used;
    }
};

TEST_F(monster_casting_test, confused_or_nice_monsters_never_cast) {
    monster_race &r = race_table[caster_race];
    // At 100 the frequency roll cannot hold a spell back, so a turn without one has another cause.
    r.freq_innate = r.freq_spell = 100;
    r.flags5 = RF5_BO_FIRE;
    // casts resets only the caster's position, so confusion and the flag set further down last
    // through all fifty turns.
    mon_list[m_idx].confused = 3;
    EXPECT_EQ(casts(50), 0);
    mon_list[m_idx].confused = 0;
    mon_list[m_idx].mflag = MFLAG_NICE;
    EXPECT_EQ(casts(50), 0);
    mon_list[m_idx].mflag = 0;
    EXPECT_EQ(casts(50), 50);
}

TEST_F(monster_casting_test, spells_fail_only_for_smart_casting_monsters) {
    monster_race &r = race_table[caster_race];
    r.freq_innate = r.freq_spell = 100;
    r.level = 1;  // fails 24 times in 100
    r.flags5 = RF5_BO_FIRE;
    int failed = 0;
    EXPECT_EQ(casts(1000, &failed), 1000);
    EXPECT_EQ(failed, 0);

    set_option(OPT_smart_monsters, true);  // now it also holds back when its attack roll says so
    failed = 0;
    int used = casts(2000, &failed);
    // Measured against the turns spent on a spell, not all 2000, because a smart monster also lets
    // some turns pass without trying.
    EXPECT_NEAR(static_cast<double>(failed) / used, 0.24, 0.03);

    r.flags2 = RF2_STUPID;
    failed = 0;
    casts(500, &failed);
    EXPECT_EQ(failed, 0);

    r.flags2 = 0;
    r.flags5 = 0;
    r.flags4 = RF4_ARROW_1;  // innate attacks never fail
    failed = 0;
    casts(500, &failed);
    EXPECT_EQ(failed, 0);
}

TEST_F(monster_casting_test, a_bolt_needs_a_clear_shot_only_for_smart_monsters) {
    monster_race &r = race_table[caster_race];
    r.freq_innate = r.freq_spell = 100;
    r.level = 90;  // never fails
    r.flags5 = RF5_BO_FIRE;
    int blocker = add_caster(20, 22);  // stands in the line of fire
    // Enough hit points to stand through all the bolts that strike it, so the line stays blocked
    // to the end.
    mon_list[blocker].hp = mon_list[blocker].maxhp = HARDY;
    EXPECT_EQ(casts(100), 100);
    set_option(OPT_smart_monsters, true);
    // The bolt is the only spell it has, and with the shot blocked nothing is left to cast.
    EXPECT_EQ(casts(100), 0);
    r.flags6 = RF6_S_MONSTER;  // summons are still open to it
    build_alloc();
    EXPECT_GT(casts(20), 0);
}

TEST_F(monster_casting_test, a_summoner_needs_room_only_when_smart) {
    monster_race &r = race_table[caster_race];
    r.freq_innate = r.freq_spell = 100;
    r.level = 90;
    r.flags6 = RF6_S_HOUND;  // no hound races: nothing ever arrives
    build_alloc();
    fill(17, 22, 23, 28, TERRAIN_GRANITE);
    set_terrain(20, 25, TERRAIN_FLOOR);
    set_terrain(20, 21, TERRAIN_FLOOR);  // a window towards the player, no room beside the caster
    for (int x = 22; x <= 24; ++x) set_terrain(20, x, TERRAIN_FLOOR);
    // Monsters fill the opened grids within two of the caster. The free one at column 21 is four
    // away, so sight reaches the player but there is no room to summon.
    for (int x = 22; x <= 24; ++x) add_caster(20, x);
    // An ordinary monster does not look for room first: it spends each turn on the spell although
    // nobody comes.
    EXPECT_EQ(casts(30), 30);
    set_option(OPT_smart_monsters, true);
    EXPECT_EQ(casts(30), 0);
}

TEST_F(monster_casting_test, a_seen_spell_is_learned_and_counted) {
    monster_race &r = race_table[caster_race];
    r.freq_innate = r.freq_spell = 100;
    r.flags4 = RF4_BR_FIRE;
    r.flags5 = RF5_BO_COLD;
    r.level = 90;
    casts(40);
    const monster_lore &l = lore_list[caster_race];
    EXPECT_EQ(l.flags4, RF4_BR_FIRE);
    EXPECT_EQ(l.flags5, RF5_BO_COLD);
    // Each of the forty turns counts once, under either the breath or the bolt, and no failed cast
    // is missing at this level.
    EXPECT_EQ(l.cast_innate + l.cast_spell, 40);
    EXPECT_GT(l.cast_innate, 0);
    EXPECT_GT(l.cast_spell, 0);

    player.blind = 0;
    mon_list[m_idx].ml = false;  // unseen casting teaches nothing
    // A copy, because l refers to the live record and would change along with it.
    monster_lore before = l;
    casts(10);
    EXPECT_EQ(lore_list[caster_race], before);
}

TEST_F(monster_casting_test, a_desperate_smart_monster_with_only_bolts_holds_back_half_the_time) {
    monster_race &r = race_table[caster_race];
    r.freq_innate = r.freq_spell = 100;
    r.level = 90;
    r.flags2 = RF2_SMART;
    r.flags5 = RF5_BO_FIRE;
    mon_list[m_idx].maxhp = 1000;
    int used = 0;
    for (int i = 0; i < 1000; ++i) {
        // Keeps the caster at a twentieth of its maximum at the start of each turn; casts is run
        // one turn at a time so that this can be set before every one.
        mon_list[m_idx].hp = 50;
        used += casts(1);
    }
    // About 500 of the 1000 turns should bring a bolt. Chance alone moves the share by some 0.016,
    // so 0.06 leaves ample room.
    EXPECT_NEAR(used / 1000.0, 0.5, 0.06);
}

}  // namespace
