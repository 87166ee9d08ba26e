// Spoiler files: plain English lists of the content for players and maintainers, written into the
// user directory from the debug menu.
#pragma once

#include <cstdio>

struct spoiler_file {
    const char *file_name;
    const char *jp_title;  // the menu's name for it
    void (*write)(FILE *f);
};

void write_monster_spoilers(FILE *f);
void write_kind_spoilers(FILE *f);
void write_artifact_spoilers(FILE *f);
void write_ego_spoilers(FILE *f);

inline constexpr spoiler_file spoiler_files[] = {
    {"spoil_monsters.txt", "モンスターの種族", write_monster_spoilers},
    {"spoil_objects.txt", "アイテムの種類", write_kind_spoilers},
    {"spoil_artifacts.txt", "伝説のアイテム", write_artifact_spoilers},
    {"spoil_egos.txt", "名のあるアイテム", write_ego_spoilers},
};

// Writes the file into the user directory as UTF-8; 0, or -1 when it could not be written whole.
int write_spoiler(const spoiler_file &s);
// A name of the info files with its markers taken out: "& Rat Skull~" gives "Rat Skull".
void plain_info_name(char *buffer, size_t size, const char *name);
