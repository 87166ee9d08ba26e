// The bounds and rules every artifact keeps, whether it comes from the content file or from the
// random generator: the content check holds the fixed ones to them, the generator spends inside them.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

struct artifact_bound {
    const char *field;
    int (*get)(const artifact_type &a);
    int min, max;
};

// The bounded values, in the order of the bound table.
enum artifact_field {
    AF_PVAL, AF_TO_H, AF_TO_D, AF_TO_A, AF_AC, AF_DD, AF_DS, AF_WEIGHT, AF_COST, AF_LEVEL, AF_RARITY,
    AF_TIME, AF_RANDTIME, AF_COUNT
};

inline constexpr artifact_bound artifact_bounds[AF_COUNT] = {
    {"pval", [](const artifact_type &a) -> int { return a.pval; }, 0, 7},
    {"to-hit", [](const artifact_type &a) -> int { return a.to_h; }, -30, 30},
    {"to-dam", [](const artifact_type &a) -> int { return a.to_d; }, -30, 30},
    {"to-ac", [](const artifact_type &a) -> int { return a.to_a; }, -30, 30},
    {"ac", [](const artifact_type &a) -> int { return a.ac; }, 0, 80},
    {"dice", [](const artifact_type &a) -> int { return a.dd; }, 0, 10},
    {"sides", [](const artifact_type &a) -> int { return a.ds; }, 0, 10},
    {"weight", [](const artifact_type &a) -> int { return a.weight; }, 1, 1000},
    {"cost", [](const artifact_type &a) -> int { return a.cost; }, 1, 500000},
    {"level", [](const artifact_type &a) -> int { return a.level; }, 1, 100},
    {"rarity", [](const artifact_type &a) -> int { return a.rarity; }, 0, 100},
    {"recharge time", [](const artifact_type &a) -> int { return a.time; }, 0, 1000},
    {"random recharge time", [](const artifact_type &a) -> int { return a.randtime; }, 0, 1000},
};

// A value brought within its bound.
constexpr int artifact_bounded(artifact_field field, int v) {
    const artifact_bound &b = artifact_bounds[field];
    return v < b.min ? b.min : v > b.max ? b.max : v;
}

// Whether an artifact is one the game places by hand (the two guardians' drops), never by rarity.
bool artifact_is_chosen(int a);

// Every rule artifact a breaks, each a phrase to follow its label ("stands on no object kind");
// empty when it keeps them all. An unnamed record breaks none.
std::vector<std::string> artifact_broken_rules(int a);
