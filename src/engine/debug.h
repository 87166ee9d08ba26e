// The debug commands: a menu reached by Ctrl-A once the character is marked for using it, with
// commands that make objects and monsters, move the character and write the spoiler files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

void do_cmd_debug();

// The menu's prompts and listings share these.
bool debug_ask_number(const char *prompt, int *value, int min, int max);

// The object commands (debug_items.cc).
void debug_make_object();
void debug_make_artifact();
void debug_change_object();
void debug_item_statistics();

// What count objects made at a depth came out as.
struct item_statistics {
    int count = 0, depth = 0;
    int failed = 0;  // tries that made nothing
    int good = 0;    // positive enchantments or better, egos and artifacts aside
    int cursed = 0;
    int egos = 0, artifacts = 0;
    std::array<int, 256> by_tval{};
    std::vector<int> by_ego, by_artifact;
};
// Makes count objects as the level's floor gets them, then puts back every artifact, the level's
// rating and the depth, so that the game goes on as it was.
item_statistics collect_item_statistics(int count, int depth, bool good, bool great);
