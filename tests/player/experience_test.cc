// Experience and levels: the level table scaled by the experience factor, drains and restoring.
#include <gtest/gtest.h>

#include "player/experience.h"
#include "player/player_fixture.h"

namespace {

using experience_test = player_test;

}  // namespace

TEST_F(experience_test, LevelFollowsExperienceBothWays) {
    player.expfact = 100;
    player.lev = player.max_lev = 30;
    player.exp = player.max_exp = 90000;
    check_experience();
    EXPECT_EQ(player.lev, 30);
    lose_exp(15001);  // 74,999 is below the 75,000 of level 30
    EXPECT_EQ(player.lev, 29);
    EXPECT_EQ(player.max_lev, 30);
    EXPECT_EQ(player.max_exp, 90000);
    EXPECT_TRUE(restore_level());
    EXPECT_EQ(player.lev, 30);
    EXPECT_EQ(player.exp, 90000);
    EXPECT_FALSE(restore_level());
}

TEST_F(experience_test, GainingWelcomesEachNewLevelScaledByTheFactor) {
    player.expfact = 150;  // level 2 needs 15, level 3 needs 37
    gain_exp(14);
    EXPECT_EQ(player.lev, 1);
    gain_exp(30);
    EXPECT_EQ(player.lev, 3);
    EXPECT_EQ(player.max_lev, 3);
    std::string log;
    for (int age = messages_count() - 1; age >= 0; --age) log += std::string(message_text(age)) + "|";
    EXPECT_NE(log.find("レベル 2 にようこそ。|"), std::string::npos) << log;
    EXPECT_NE(log.find("レベル 3 にようこそ。|"), std::string::npos) << log;
    EXPECT_LT(log.find("レベル 2"), log.find("レベル 3"));
}

TEST_F(experience_test, DrainedExperienceStillRaisesTheMaximum) {
    player.expfact = 100;
    player.lev = player.max_lev = 5;
    player.exp = 50;
    player.max_exp = 120;
    gain_exp(100);
    EXPECT_EQ(player.exp, 150);
    EXPECT_EQ(player.max_exp, 150);  // raised to the experience itself
    EXPECT_EQ(player.lev, 7);
    EXPECT_EQ(player.max_lev, 7);
    player.exp = 10;
    player.max_exp = 199;
    gain_exp(20);  // the maximum gains a tenth while the experience is below it
    EXPECT_EQ(player.max_exp, 201);
    EXPECT_EQ(player.max_lev, 8);  // 200 reached by the maximum alone
    EXPECT_EQ(player.lev, 3);
}

TEST_F(experience_test, ExperienceIsClampedToItsRange) {
    player.expfact = 100;
    player.exp = player.max_exp = PY_MAX_EXP - 5;
    player.lev = player.max_lev = PY_MAX_LEVEL;
    gain_exp(2000000000);
    EXPECT_EQ(player.exp, PY_MAX_EXP);
    EXPECT_EQ(player.lev, PY_MAX_LEVEL);
    lose_exp(PY_MAX_EXP + 10);
    EXPECT_EQ(player.exp, 0);
    EXPECT_EQ(player.lev, 1);
}
