// Loading the thirteen info files at start-up, each from its raw cache or its text file.
#pragma once

#include "data/alloc.h"
#include "data/info_header.h"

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

// The file's name without extension: "monster" for monster.txt and monster.raw.
const char *info_file_name(info_file_id id);

// Loads one file into the globals of its records; 0 on success. Files load in the order of
// the ids, limits first, since every later file takes its record count from it.
int init_info_file(info_file_id id);

// Loads name.raw from dir_data when it is current, else parses name.txt from dir_edit and
// writes the cache; 0 on success. A file that cannot be read or parsed ends the program.
int load_info_file(const char *name, info_header *header);

// Frees every loaded file, the last loaded first.
void release_info_files();

// The header a file was loaded through (its sizes and heap use).
const info_header *info_file_header(info_file_id id);
