// The request words: what the game has noticed (PN_), must update (PU_), redraw on the main screen
// (PR_) and show again in the sub-windows (PW_). Game code raises the bits in the player record's
// notice, update, redraw and window words; handle_stuff serves them in that order.
#pragma once

#include <cstdint>

// One list per word, so that the script bridge builds its constants from the same lines.
#define REQUEST_PN_LIST(X) \
    X(COMBINE, 0x1) X(REORDER, 0x2)
#define REQUEST_PU_LIST(X) \
    X(BONUS, 0x1) X(TORCH, 0x2) X(HP, 0x10) X(MANA, 0x20) X(SPELLS, 0x40) X(FORGET_VIEW, 0x10000) \
    X(UPDATE_VIEW, 0x20000) X(FORGET_FLOW, 0x100000) X(UPDATE_FLOW, 0x200000) X(MONSTERS, 0x10000000) \
    X(DISTANCE, 0x20000000) X(PANEL, 0x80000000)
#define REQUEST_PR_LIST(X) \
    X(MISC, 0x1) X(TITLE, 0x2) X(LEV, 0x4) X(EXP, 0x8) X(STATS, 0x10) X(ARMOR, 0x20) X(HP, 0x40) X(MANA, 0x80) \
    X(GOLD, 0x100) X(DEPTH, 0x200) X(EQUIPPY, 0x400) X(HEALTH, 0x800) X(CUT, 0x1000) X(STUN, 0x2000) \
    X(HUNGER, 0x4000) X(BLIND, 0x10000) X(CONFUSED, 0x20000) X(AFRAID, 0x40000) X(POISONED, 0x80000) \
    X(STATE, 0x100000) X(SPEED, 0x200000) X(STUDY, 0x400000) X(MAP, 0x800000) X(OPPOSE_ELEMENTS, 0x1000000)
#define REQUEST_PW_LIST(X) \
    X(INVEN, 0x1) X(EQUIP, 0x2) X(PLAYER_0, 0x4) X(PLAYER_1, 0x8) X(PLAYER_2, 0x10) X(MAP, 0x20) \
    X(MESSAGE, 0x40) X(OVERHEAD, 0x80) X(MONSTER, 0x100) X(OBJECT, 0x200) X(MONLIST, 0x400) X(STATUS, 0x800) \
    X(SCRIPT_VARS, 0x1000) X(SCRIPT_SOURCE, 0x2000)

#define REQUEST_DEFINE_PN(name, bit) constexpr uint32_t PN_##name = bit;
#define REQUEST_DEFINE_PU(name, bit) constexpr uint32_t PU_##name = bit;
#define REQUEST_DEFINE_PR(name, bit) constexpr uint32_t PR_##name = bit;
#define REQUEST_DEFINE_PW(name, bit) constexpr uint32_t PW_##name = bit;
REQUEST_PN_LIST(REQUEST_DEFINE_PN)
REQUEST_PU_LIST(REQUEST_DEFINE_PU)
REQUEST_PR_LIST(REQUEST_DEFINE_PR)
REQUEST_PW_LIST(REQUEST_DEFINE_PW)
#undef REQUEST_DEFINE_PN
#undef REQUEST_DEFINE_PU
#undef REQUEST_DEFINE_PR
#undef REQUEST_DEFINE_PW

// Every redraw a full screen needs, and every sub-window content that handle_stuff draws (the script
// tracer draws its two windows itself): the bits handle_stuff serves, and no bit it would leave set.
#define REQUEST_ANY(name, bit) | bit
constexpr uint32_t PR_ALL = 0 REQUEST_PR_LIST(REQUEST_ANY);
constexpr uint32_t PW_ALL = (0 REQUEST_PW_LIST(REQUEST_ANY)) & ~(PW_SCRIPT_VARS | PW_SCRIPT_SOURCE);
#undef REQUEST_ANY
