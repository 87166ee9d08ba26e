// The allocation tables: object kinds, monster races and ego items listed by the depth they appear at.
#pragma once

#include <cstdint>

constexpr int DEPTH_SLOTS = 128;

struct alloc_table_entry {
    int16_t index;  // object kind, monster race or ego item
    uint8_t level;
    uint8_t prob1;  // base probability
    uint8_t prob2;  // filtered copies written by the selection code
    uint8_t prob3;
    bool limited;   // races only: a unique or a race kept to its depth, that get_mon_num must look at
};

extern alloc_table_entry *kind_alloc;
extern int16_t kind_alloc_count;
extern alloc_table_entry *race_alloc;
extern int16_t race_alloc_count;
extern alloc_table_entry *ego_alloc;
extern int16_t ego_alloc_count;

// Fills the three tables from the loaded records, sorted by level and then by index; 0 on success.
// No object kind or no monster race at depth 0 ends the program.
int build_allocation_tables();

void release_allocation_tables();
