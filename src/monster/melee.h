// Monsters fighting the player hand to hand: the blows, their messages and their effects.
#pragma once

// Blow methods.
enum : int {
    RBM_HIT = 1, RBM_TOUCH, RBM_PUNCH, RBM_KICK, RBM_CLAW, RBM_BITE, RBM_STING, RBM_XXX1, RBM_BUTT, RBM_CRUSH,
    RBM_ENGULF, RBM_XXX2, RBM_CRAWL, RBM_DROOL, RBM_SPIT, RBM_XXX3, RBM_GAZE, RBM_WAIL, RBM_SPORE, RBM_XXX4,
    RBM_BEG, RBM_INSULT, RBM_MOAN, RBM_XXX5, RBM_MAX
};

// Blow effects.
enum : int {
    RBE_HURT = 1, RBE_POISON, RBE_UN_BONUS, RBE_UN_POWER, RBE_EAT_GOLD, RBE_EAT_ITEM, RBE_EAT_FOOD, RBE_EAT_LITE,
    RBE_ACID, RBE_ELEC, RBE_FIRE, RBE_COLD, RBE_BLIND, RBE_CONFUSE, RBE_TERRIFY, RBE_PARALYZE, RBE_LOSE_STR,
    RBE_LOSE_INT, RBE_LOSE_WIS, RBE_LOSE_DEX, RBE_LOSE_CON, RBE_LOSE_CHR, RBE_LOSE_ALL, RBE_SHATTER, RBE_EXP_10,
    RBE_EXP_20, RBE_EXP_40, RBE_EXP_80, RBE_HALLU, RBE_MAX
};

// The monster attacks the player with all its blows; false only for a race that never strikes.
bool make_attack_normal(int m_idx);
// How hard a blow of dice d sides landed for this damage: 0 for an ordinary blow, higher for worse.
int monster_critical(int dice, int sides, int damage);
