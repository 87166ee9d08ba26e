// The effects level for the area and utility spells: ego items with names, a main terminal whose map
// panel shows a known part of the level, keys the test types, and the grids and monsters a spell left.
#include "effects/area_fixture.h"

#include <cstring>

#include "object/object_constants.h"
#include "object/object_name.h"
#include "term/message.h"
#include "term/recording_frontend.h"
#include "term/term.h"

void area_test::SetUp() {
    effects_test::SetUp();
    struct named {
        int ego;
        const char *name;
    };
    size_t end = 1;
    for (named n : {named{EGO_BRAND_FIRE, "(炎)"}, named{EGO_BRAND_COLD, "(氷)"}, named{EGO_BRAND_POIS, "(毒)"},
                    named{EGO_AMMO_VENOM, "(毒矢)"}, named{EGO_FLAME, "(火矢)"}, named{EGO_FROST, "(氷矢)"},
                    named{EGO_SHATTERED, "(粉砕)"}, named{EGO_BLASTED, "(爆砕)"}, named{EGO_SLAY_EVIL, "(退魔)"}}) {
        size_t size = std::strlen(n.name) + 1;
        std::memcpy(ego_names + end, n.name, size);
        ego_table[n.ego].name = ego_table[n.ego].jp_name = static_cast<uint32_t>(end);
        end += size;
    }
    test_limits.max_egos = EGOS;
    saved_e_info = e_info;
    saved_e_name = e_name;
    e_info = ego_table;
    e_name = ego_names;
    recording_keys.clear();
}

void area_test::TearDown() {
    recording_keys.clear();
    e_info = saved_e_info;
    e_name = saved_e_name;
    effects_test::TearDown();
}

void area_test::keys(const std::string &typed) { recording_keys = typed; }

void area_test::panel_at(int row, int col) {
    term_list[0]->map_row_offset = static_cast<uint8_t>(row);
    term_list[0]->map_col_offset = static_cast<uint8_t>(col);
}

std::string area_test::name_of(const object_type &o, int mode) {
    char name[160];
    object_desc(name, sizeof(name), &o, false, mode);
    return name;
}

std::string area_test::said_since() {
    std::string out = said();
    message_state_reset();  // a repeated message would otherwise fold into the last one
    return out;
}
