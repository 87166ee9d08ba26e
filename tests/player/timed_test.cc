// Timed conditions, damage and healing: the messages, what counts as noticed, and death.
#include <gtest/gtest.h>

#include "player/player_fixture.h"
#include "player/timed.h"
#include "term/options.h"

namespace {

using timed_test = player_test;

// Drives the setters of timed conditions and food, then damage and healing, on the fixture's
// player, and compares the return value, the stored counter and the newest message. Most tests
// walk a table of cases, and those that check silence reset the message state first, so that an
// earlier text cannot count. Here a case ties a setter to the player_type field it writes through
// a member pointer, which lets one loop check unrelated conditions. Its update and redraw masks
// hold the bits that must be raised when the condition starts; 0 asks for none.
struct simple_case {
    bool (*set)(int);
    int16_t player_type::*field;
    const char *on, *off;
    uint32_t update, redraw;
};

const simple_case simple_cases[] = {
    {set_blind, &player_type::blind, "目が見えなくなってしまった！", "やっと目が見えるようになった！",
     PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS, PR_MAP | PR_BLIND},
    {set_fast, &player_type::fast, "素早く動けるようになった！", "動きの素早さがなくなったようだ。", 0, 0},
    {set_image, &player_type::image, "薬物に侵されてしまった！", "やっとはっきりと物が見えるようになった。", 0,
     PR_MAP},
    {set_oppose_pois, &player_type::oppose_pois, "毒への耐性がついた気がする！", "毒への耐性が薄れた気がする。", 0,
     PR_OPPOSE_ELEMENTS},
    {set_protevil, &player_type::protevil, "邪悪なる存在から守られているような感じがする！",
     "邪悪なる存在から守られている感じがなくなった。", 0, 0},
};

}  // namespace

TEST_F(timed_test, SimpleSettersSpeakOnlyWhenTheConditionStartsOrEnds) {
    for (const simple_case &c : simple_cases) {
        message_state_reset();
        EXPECT_FALSE(c.set(0)) << c.on;  // not on: nothing to say
        EXPECT_EQ(messages_count(), 0);
        EXPECT_TRUE(c.set(20));
        EXPECT_EQ(last_message(), c.on);
        EXPECT_EQ(player.*c.field, 20);
        // With no level, the view and redraw requests wait for one.
        EXPECT_EQ(player.update & c.update, c.update) << c.on;
        EXPECT_EQ(player.redraw & c.redraw, c.redraw) << c.on;
        // Going from 20 to 15 stores the new value but is no start or end, so it returns false and
        // the message count stays at the one from the start.
        EXPECT_FALSE(c.set(15));
        EXPECT_EQ(player.*c.field, 15);
        EXPECT_EQ(messages_count(), 1);
        EXPECT_TRUE(c.set(-4));  // clamped to 0
        EXPECT_EQ(player.*c.field, 0);
        EXPECT_EQ(last_message(), c.off);
        // The masks are tested with &, so bits left from this case would let the next one pass
        // without raising its own.
        player.update = player.redraw = 0;
    }
    // The upper end is clamped as well: the counter stops at TIMED_MAX instead of taking 20000.
    EXPECT_TRUE(set_fast(20000));
    EXPECT_EQ(player.fast, TIMED_MAX);
}

TEST_F(timed_test, AnImmunityKeepsTheElementTimerQuiet) {
    // With the immunity the timer still runs from 0 to 20 and back, but both calls return false
    // and say nothing. Cold, given no immunity here, speaks as usual.
    player.immune_fire = true;
    EXPECT_FALSE(set_oppose_fire(20));
    EXPECT_EQ(player.oppose_fire, 20);
    EXPECT_FALSE(set_oppose_fire(0));
    EXPECT_EQ(messages_count(), 0);
    EXPECT_TRUE(set_oppose_cold(20));
    EXPECT_EQ(last_message(), "冷気への耐性がついた気がする！");
}

TEST_F(timed_test, DisturbStateStopsRestingOnANotice) {
    op_ptr->opt[OPT_disturb_state] = true;
    player.resting = 50;
    // Confusion is already 0, so nothing is noticed and resting keeps its 50. The step from 0 to 5
    // is a notice and ends the rest.
    set_confused(0);
    EXPECT_EQ(player.resting, 50);
    set_confused(5);
    EXPECT_EQ(player.resting, 0);
}

TEST_F(timed_test, StunAndCutSpeakByTheirGrades) {
    // The counters are divided into grades. Stun 40 to 45 stays within one and goes unnoticed,
    // while 50 to 60 enters a worse one and speaks. A drop to a milder grade, such as 60 to 40, is
    // noticed but silent, and reaching 0 has a message again.
    struct {
        bool (*set)(int);
        int from, to;
        bool notice;
        const char *said;  // nullptr: silent
    } cases[] = {
        {set_stun, 0, 30, true, "意識がもうろうとしてきた。"},
        {set_stun, 50, 60, true, "意識がひどくもうろうとしてきた。"},
        {set_stun, 60, 40, true, nullptr},
        {set_stun, 40, 45, false, nullptr},
        {set_stun, 20, 150, true, "頭がクラクラして意識が遠のいてきた。"},
        {set_stun, 150, 0, true, "やっと朦朧状態から回復した。"},
        {set_cut, 0, 10, true, "かすり傷を負ってしまった。"},
        {set_cut, 10, 11, true, "軽い傷を負ってしまった。"},
        {set_cut, 5, 1001, true, "致命的な傷を負ってしまった。"},
        {set_cut, 300, 150, true, nullptr},
        {set_cut, 30, 0, true, "やっと出血が止まった。"},
    };
    for (const auto &c : cases) {
        message_state_reset();
        // Both counters get the starting value, because a row does not say which of them its
        // setter works on.
        player.stun = player.cut = static_cast<int16_t>(c.from);
        player.update = 0;
        EXPECT_EQ(c.set(c.to), c.notice) << c.from << "->" << c.to;
        // One of the two must now hold the new value. From and to differ in every row, so a setter
        // that stored nothing would fail here.
        EXPECT_EQ(player.stun == c.to || player.cut == c.to, true);
        if (c.said) {
            EXPECT_EQ(last_message(), c.said);
        } else {
            EXPECT_EQ(messages_count(), 0) << c.from << "->" << c.to;
        }
    }
}

TEST_F(timed_test, FoodSpeaksWhenItsLevelChanges) {
    // A row with a text crosses a border between food levels, upwards or downwards, as 2000 to
    // 1999 does. The step from 3000 to 9999 stays inside one level, so nullptr there also means
    // that set_food returns false.
    struct {
        int from, to;
        const char *said;
    } cases[] = {
        {2000, 1999, "お腹が空いてきた。"},
        {600, 400, "あまりにも空腹で気を失ってしまった！"},
        {400, 600, "まだ空腹で倒れそうだ。"},
        {9000, 10000, "満腹だ！"},
        {14000, 15000, "食べ過ぎだ！"},
        {15000, 14999, "やっとお腹がきつくなくなった。"},
        {3000, 9999, nullptr},
    };
    for (const auto &c : cases) {
        message_state_reset();
        player.food = static_cast<int16_t>(c.from);
        EXPECT_EQ(set_food(c.to), c.said != nullptr) << c.from << "->" << c.to;
        EXPECT_EQ(player.food, c.to);
        if (c.said) {
            EXPECT_EQ(last_message(), c.said);
        }
    }
    // 25000 lies above the cap, so the stored value is the limit and not the argument.
    set_food(25000);
    EXPECT_EQ(player.food, PY_FOOD_LIMIT);
}

TEST_F(timed_test, TakeHitKillsOnlyBelowZero) {
    // The fixture's 100 hit points drop to exactly 0, which is still alive; the single point after
    // it brings death.
    take_hit(100, "罠");
    EXPECT_EQ(player.chp, 0);
    EXPECT_FALSE(player.is_dead);
    take_hit(1, "とても長い名前の怪物に背後から不意打ちされ、そのまま倒れ込んだところをもう一度踏みつけられた結果の死");
    EXPECT_TRUE(player.is_dead);
    EXPECT_TRUE(player.leaving);
    EXPECT_EQ(last_message(), "あなたは死にました。");
    // A length below the buffer's size shows that the long cause of death was ended inside
    // died_from.
    EXPECT_LT(std::strlen(player.died_from), sizeof(player.died_from));
    player.chp = 5;
    take_hit(10, "二度目");  // the dead take no more damage
    EXPECT_EQ(player.chp, 5);
}

TEST_F(timed_test, TakeHitHandlesHugeDamageAndInvulnerability) {
    // While the counter runs, 8999 points do nothing and 9000 go through in full, so the border
    // lies between these two.
    player.invuln = 10;
    take_hit(8999, "神");
    EXPECT_EQ(player.chp, 100);
    take_hit(9000, "神");
    EXPECT_TRUE(player.is_dead);
    // Starts over from the fixture's setup, since the blow above left the player dead.
    SetUp();
    take_hit(70000, "巨人");  // beyond the counter's range: still dead
    EXPECT_TRUE(player.is_dead);
}

TEST_F(timed_test, LowHitPointsWarnEachBlowBelowTheMark) {
    op_ptr->hitpoint_warn = 3;  // below 30 of 100
    op_ptr->opt[OPT_ring_bell] = true;
    // 60 points leave 40, above the mark. The next 15 leave 25 and cross it, and the last 5 leave
    // 20, which warns again without the bell.
    take_hit(60, "a");
    EXPECT_EQ(messages_count(), 0);
    take_hit(15, "b");
    EXPECT_EQ(last_message(), "*** 警告:低ヒット・ポイント！ ***");
    // Index 0 is the newest message, so index 1 shows that the bell's text was logged before the
    // warning.
    EXPECT_EQ(std::string(message_text(1)), "警告:低ヒット・ポイント！");  // the bell's reason
    EXPECT_EQ(k.noises, 1);
    message_state_reset();
    take_hit(5, "c");
    EXPECT_EQ(last_message(), "*** 警告:低ヒット・ポイント！ ***");
    EXPECT_EQ(k.noises, 1);  // the bell rings only when crossing the mark
}

TEST_F(timed_test, HealingSaysHowMuchAndStopsAtTheMaximum) {
    struct {
        int amount;
        const char *said;
    } cases[] = {{4, "少し気分が良くなった。"},
                 {14, "気分が良くなった。"},
                 {34, "とても気分が良くなった。"},
                 {35, "ひじょうに気分が良くなった。"}};
    for (const auto &c : cases) {
        // From 10, even the largest amount of 35 ends at 45, so no row is cut short by the maximum
        // of 100.
        player.chp = 10;
        EXPECT_TRUE(hp_player(c.amount));
        EXPECT_EQ(player.chp, 10 + c.amount);
        EXPECT_EQ(last_message(), c.said);
    }
    // The fraction is set so that its clearing can be seen: healing past the maximum must leave
    // exactly 100 and no remainder. A further call then changes nothing, returns false and stays
    // silent.
    player.chp_frac = 500;
    EXPECT_TRUE(hp_player(500));
    EXPECT_EQ(player.chp, 100);
    EXPECT_EQ(player.chp_frac, 0);
    int before = messages_count();
    EXPECT_FALSE(hp_player(5));
    EXPECT_EQ(messages_count(), before);
}
