// The allocation tables: object kinds, monster races and ego items listed by the depth they appear at.
#include "data/alloc.h"

#include "data/names.h"
#include "data/records.h"
#include "foundation/memory.h"
#include "foundation/report.h"

alloc_table_entry *kind_alloc;
int16_t kind_alloc_count;
alloc_table_entry *race_alloc;
int16_t race_alloc_count;
alloc_table_entry *ego_alloc;
int16_t ego_alloc_count;

namespace {

// One candidate entry: a record index, its depth, the divisor of its probability and whether the
// choice must look at the record itself.
struct alloc_source {
    int16_t index;
    int depth;
    int rarity;
    bool limited = false;
};

// Races that may be left out however likely they are: uniques while one lives, and races that never
// come shallower than their own depth.
constexpr uint32_t LIMITED_RACES = flag_bit(rf1_names, "UNIQUE") | flag_bit(rf1_names, "FORCE_DEPTH");

// Calls each(source) for every entry of a table, in record order.
template <class Each> void for_kind_entries(Each each) {
    for (int i = 1; i < limits->max_kinds; ++i) {
        for (int slot = 0; slot < KIND_ALLOC_SLOTS; ++slot) {
            if (k_info[i].chance[slot]) each(alloc_source{static_cast<int16_t>(i), k_info[i].locale[slot], k_info[i].chance[slot]});
        }
    }
}

template <class Each> void for_race_entries(Each each) {
    for (int i = 1; i < limits->max_monster_races - 1; ++i) {  // the last race is never placed
        const monster_race &race = mr_info[i];
        if (race.rarity) each(alloc_source{static_cast<int16_t>(i), race.level, race.rarity, (race.flags1 & LIMITED_RACES) != 0});
    }
}

template <class Each> void for_ego_entries(Each each) {
    for (int i = 1; i < limits->max_egos; ++i) {
        if (e_info[i].rarity) each(alloc_source{static_cast<int16_t>(i), e_info[i].level, e_info[i].rarity});
    }
}

// A counting sort over the depth slots: entries by depth, within a depth in record order.
// Depths past the last slot never come from a parsed file and are left out.
template <class ForEach>
alloc_table_entry *build_table(ForEach for_each, int16_t *count_out, const char *no_town_message) {
    int count[DEPTH_SLOTS] = {};
    for_each([&](const alloc_source &s) {
        if (s.depth < DEPTH_SLOTS) ++count[s.depth];
    });
    if (no_town_message && count[0] == 0) quit_program(no_town_message);
    for (int d = 1; d < DEPTH_SLOTS; ++d) count[d] += count[d - 1];
    int total = count[DEPTH_SLOTS - 1];
    if (total > INT16_MAX) quit_program("アロケーション・テーブルの項目が多すぎます。");

    auto *table = alloc_array<alloc_table_entry>(static_cast<size_t>(total));
    int placed[DEPTH_SLOTS] = {};
    for_each([&](const alloc_source &s) {
        if (s.depth >= DEPTH_SLOTS) return;
        alloc_table_entry &e = table[(s.depth > 0 ? count[s.depth - 1] : 0) + placed[s.depth]++];
        e.index = s.index;
        e.level = static_cast<uint8_t>(s.depth);
        e.prob1 = e.prob2 = e.prob3 = static_cast<uint8_t>(100 / s.rarity);
        e.limited = s.limited;
    });
    *count_out = static_cast<int16_t>(total);
    return table;
}

}  // namespace

int build_allocation_tables() {
    release_allocation_tables();
    kind_alloc = build_table([](auto each) { for_kind_entries(each); }, &kind_alloc_count, "町のアイテムがない！");
    race_alloc = build_table([](auto each) { for_race_entries(each); }, &race_alloc_count, "町のモンスターがない！");
    ego_alloc = build_table([](auto each) { for_ego_entries(each); }, &ego_alloc_count, nullptr);
    return 0;
}

void release_allocation_tables() {
    kind_alloc = static_cast<alloc_table_entry *>(free_block(kind_alloc));
    race_alloc = static_cast<alloc_table_entry *>(free_block(race_alloc));
    ego_alloc = static_cast<alloc_table_entry *>(free_block(ego_alloc));
    kind_alloc_count = race_alloc_count = ego_alloc_count = 0;
}
