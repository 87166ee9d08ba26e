// Loading the thirteen info files at start-up, each from its raw cache or its text file.
#pragma once

enum info_file_id {
    INFO_LIMITS,
    INFO_TERRAIN,
    INFO_OBJECT,
    INFO_ARTIFACT,
    INFO_EGO_ITEM,
    INFO_MONSTER,
    INFO_VAULT,
    INFO_HISTORY,
    INFO_PLAYER_RACE,
    INFO_PLAYER_CLASS,
    INFO_SHOP_OWNER,
    INFO_COST_ADJ,
    INFO_FLAVOR,
    INFO_FILE_COUNT
};

// Loads one file into the globals of its records; 0 on success.
int init_info_file(info_file_id id);

// Fills the allocation tables once every info file is loaded; 0 on success.
int build_allocation_tables();
