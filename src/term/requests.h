// The request words: what the game has noticed (PN_), must update (PU_), redraw on the main screen
// (PR_) and show again in the sub-windows (PW_). Game code raises the bits in the player record's
// notice, update, redraw and window words; handle_stuff serves them in that order.
#pragma once

#include <cstdint>

constexpr uint32_t PN_COMBINE = 0x1, PN_REORDER = 0x2;
constexpr uint32_t PU_BONUS = 0x1, PU_TORCH = 0x2, PU_HP = 0x10, PU_MANA = 0x20, PU_SPELLS = 0x40;
constexpr uint32_t PU_FORGET_VIEW = 0x10000, PU_UPDATE_VIEW = 0x20000, PU_FORGET_FLOW = 0x100000,
                   PU_UPDATE_FLOW = 0x200000;
constexpr uint32_t PU_MONSTERS = 0x10000000, PU_DISTANCE = 0x20000000, PU_PANEL = 0x80000000;
constexpr uint32_t PR_MISC = 0x1, PR_TITLE = 0x2, PR_LEV = 0x4, PR_EXP = 0x8, PR_STATS = 0x10, PR_ARMOR = 0x20,
                   PR_HP = 0x40, PR_MANA = 0x80, PR_GOLD = 0x100, PR_DEPTH = 0x200, PR_EQUIPPY = 0x400,
                   PR_HEALTH = 0x800, PR_CUT = 0x1000, PR_STUN = 0x2000, PR_HUNGER = 0x4000, PR_BLIND = 0x10000,
                   PR_CONFUSED = 0x20000, PR_AFRAID = 0x40000, PR_POISONED = 0x80000, PR_STATE = 0x100000,
                   PR_SPEED = 0x200000, PR_STUDY = 0x400000, PR_MAP = 0x800000, PR_OPPOSE_ELEMENTS = 0x1000000;
constexpr uint32_t PW_INVEN = 0x1, PW_EQUIP = 0x2, PW_PLAYER_0 = 0x4, PW_PLAYER_1 = 0x8, PW_PLAYER_2 = 0x10,
                   PW_MAP = 0x20, PW_MESSAGE = 0x40, PW_OVERHEAD = 0x80, PW_MONSTER = 0x100, PW_OBJECT = 0x200,
                   PW_MONLIST = 0x400, PW_STATUS = 0x800, PW_SCRIPT_VARS = 0x1000, PW_SCRIPT_SOURCE = 0x2000;
