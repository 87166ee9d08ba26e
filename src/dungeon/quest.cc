// The quest list: the dungeon levels whose guardians the player must defeat.
#include "dungeon/quest.h"

quest_entry quest_list[QUEST_COUNT];

bool is_quest_level(int depth) {
    if (depth == 0) return false;
    for (const quest_entry &q : quest_list) {
        if (q.level == depth) return true;
    }
    return false;
}
