// The info tables and level lists a fixture lends the game in place of the loaded ones, given back as the
// fixture found them. Make it the fixture's first member, so that it is given back after TearDown.
#pragma once

#include "data/records.h"
#include "monster/lore.h"
#include "monster/monster.h"
#include "object/object.h"

struct lent_tables {
    info_limits *found_limits = limits;
    terrain_type *found_terrain = terrain_info;
    char *found_terrain_name = terrain_name;
    object_kind *found_kinds = k_info;
    char *found_kind_name = k_name;
    artifact_type *found_artifacts = a_info;
    char *found_artifact_name = a_name;
    ego_item_type *found_egos = e_info;
    char *found_ego_name = e_name;
    monster_race *found_races = mr_info;
    char *found_race_name = mr_name;
    flavor_type *found_flavors = flavor_info;
    char *found_flavor_name = flavor_name;
    object_type *found_objects = o_list;
    monster_type *found_monsters = mon_list;
    monster_lore *found_lore = lore_list;

    lent_tables() = default;
    lent_tables(const lent_tables &) = delete;
    lent_tables &operator=(const lent_tables &) = delete;
    ~lent_tables() {
        limits = found_limits;
        terrain_info = found_terrain;
        terrain_name = found_terrain_name;
        k_info = found_kinds;
        k_name = found_kind_name;
        a_info = found_artifacts;
        a_name = found_artifact_name;
        e_info = found_egos;
        e_name = found_ego_name;
        mr_info = found_races;
        mr_name = found_race_name;
        flavor_info = found_flavors;
        flavor_name = found_flavor_name;
        o_list = found_objects;
        mon_list = found_monsters;
        lore_list = found_lore;
    }
};
