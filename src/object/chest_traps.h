// The traps of a chest by its pval: one byte of CHEST_* bits for each trap and lock level 0-63.
#pragma once

#include <cstdint>

// Turns a chest's pval into the set of traps on it. Each trap is one bit, so a table entry can
// combine several, and chest_trap_set is the lookup that keeps any pval within the table.
constexpr uint8_t CHEST_LOSE_STR = 0x01, CHEST_LOSE_CON = 0x02, CHEST_POISON = 0x04, CHEST_PARALYZE = 0x08,
                  CHEST_EXPLODE = 0x10, CHEST_SUMMON = 0x20;
constexpr int CHEST_TRAP_LEVELS = 64;

namespace chest_detail {
// Short names that keep the table readable, held in a namespace of their own so that single
// letters do not spill into the files including this one.
constexpr uint8_t S = CHEST_LOSE_STR, C = CHEST_LOSE_CON, P = CHEST_POISON, Z = CHEST_PARALYZE,
                  X = CHEST_EXPLODE, M = CHEST_SUMMON;
}

// Level 12, for example, is 0x01 | 0x02 = 0x03 and drains both strength and constitution. Levels
// 0, 6, 16, 26, 36 and 46 hold no trap.
inline constexpr uint8_t chest_traps[CHEST_TRAP_LEVELS] = {
    // 0-9
    0, chest_detail::P, chest_detail::S, chest_detail::C, chest_detail::S, chest_detail::C, 0,
    chest_detail::P, chest_detail::P, chest_detail::S,
    // 10-19
    chest_detail::C, chest_detail::P, chest_detail::S | chest_detail::C, chest_detail::S | chest_detail::C,
    chest_detail::S | chest_detail::C, chest_detail::M, 0, chest_detail::S, chest_detail::C, chest_detail::Z,
    // 20-29
    chest_detail::S | chest_detail::C, chest_detail::M, chest_detail::Z, chest_detail::S, chest_detail::C,
    chest_detail::X, 0, chest_detail::S | chest_detail::P, chest_detail::C | chest_detail::P,
    chest_detail::S | chest_detail::C,
    // 30-39
    chest_detail::X | chest_detail::M, chest_detail::Z, chest_detail::P | chest_detail::M, chest_detail::M,
    chest_detail::X, chest_detail::X | chest_detail::M, 0, chest_detail::M, chest_detail::X,
    chest_detail::X | chest_detail::M,
    // 40-49
    chest_detail::X | chest_detail::M, chest_detail::P | chest_detail::Z, chest_detail::X,
    chest_detail::X | chest_detail::M, chest_detail::X | chest_detail::M, chest_detail::P | chest_detail::Z, 0,
    chest_detail::S | chest_detail::C, chest_detail::S | chest_detail::C,
    chest_detail::S | chest_detail::P | chest_detail::Z,
    // 50-59
    chest_detail::C | chest_detail::P | chest_detail::Z, chest_detail::S | chest_detail::C | chest_detail::P,
    chest_detail::S | chest_detail::C | chest_detail::P,
    chest_detail::S | chest_detail::C | chest_detail::P | chest_detail::Z, chest_detail::P | chest_detail::Z,
    chest_detail::P | chest_detail::Z, chest_detail::X | chest_detail::M, chest_detail::X | chest_detail::M,
    chest_detail::X | chest_detail::M, chest_detail::X | chest_detail::M,
    // 60-63
    chest_detail::X | chest_detail::M, chest_detail::X | chest_detail::M, chest_detail::X | chest_detail::M,
    chest_detail::X | chest_detail::M,
};

// The trap set of a chest pval; levels past the table count as the last.
constexpr uint8_t chest_trap_set(int pval) {
    // The sign is dropped, so -12 and 12 give the same set.
    int level = pval < 0 ? -pval : pval;
    // A level of 100 reads entry 63, which is 0x10 | 0x20 = 0x30.
    return chest_traps[level < CHEST_TRAP_LEVELS ? level : CHEST_TRAP_LEVELS - 1];
}
