// Automatic dumps into pref files: the framing marks, removing an old block, and each block's writer.
#pragma once

#include <cstdio>

constexpr char DUMP_MARK[] = "#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#";

// The colour's Japanese name for 0-15, "未知" for any other.
const char *colour_japanese_name(int colour);

// Removes every complete block of that title; a malformed file is left as it is.
void remove_auto_dump(const char *path, const char *title);
void write_dump_begin(FILE *stream, const char *title);
void write_dump_end(FILE *stream, const char *title);

// Each replaces its block at the end of the file (a name in the user directory); 0, or -1
// when the file cannot be written.
int dump_macros(const char *file_name);
int dump_keymaps(const char *file_name);
int dump_monster_visuals(const char *file_name);
int dump_object_visuals(const char *file_name);
int dump_feature_visuals(const char *file_name);
int dump_flavor_visuals(const char *file_name);
int dump_colours(const char *file_name);
int dump_options(const char *file_name);
