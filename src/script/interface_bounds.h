// What the generated bindings need beyond the game's own headers: the current lengths of the global
// arrays that scripts index, the direction tables under their script names, and the functions whose
// script form differs from the game's (a name handed back rather than written into a buffer).
#pragma once

#include <array>

#include "data/records.h"
#include "dungeon/directions.h"

struct lua_State;
struct monster_type;

// The record of the type at the first argument, or nullptr when it is not such a record (the field
// accessors then raise their "invalid 'self'" error).
void *script_self(lua_State *L, const char *type);

#define KIND_RECORDS (limits ? limits->max_kinds : 0)
#define ARTIFACT_RECORDS (limits ? limits->max_artifacts : 0)
#define EGO_RECORDS (limits ? limits->max_egos : 0)
#define FLAVOR_RECORDS (limits ? limits->max_flavors : 0)

namespace script_directions {
// The eight moving directions, and the row and column steps of each of them.
constexpr std::array<int, 8> steps(const std::array<int, 10> &step) {
    std::array<int, 8> s{};
    for (size_t i = 0; i < s.size(); ++i) s[i] = step[moving_dirs[i]];
    return s;
}
}  // namespace script_directions

inline constexpr const std::array<int, 8> &ddd = moving_dirs;
inline constexpr const std::array<int, 10> &ddx = dir_col_step;
inline constexpr const std::array<int, 10> &ddy = dir_row_step;
inline constexpr std::array<int, 8> ddx_ddd = script_directions::steps(dir_col_step);
inline constexpr std::array<int, 8> ddy_ddd = script_directions::steps(dir_row_step);

// The monster's name as monster_desc builds it; lives until the next call.
const char *script_monster_desc(const monster_type *m, int mode);
