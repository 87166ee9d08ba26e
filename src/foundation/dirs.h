// The directories of the lib tree, and the check that they and the title screen exist.
#pragma once

#include <cstddef>

constexpr size_t DIR_PATH_MAX = 1024;

extern char dir_lib[DIR_PATH_MAX];
extern char dir_edit[DIR_PATH_MAX];
extern char dir_file[DIR_PATH_MAX];
extern char dir_help[DIR_PATH_MAX];
extern char dir_info[DIR_PATH_MAX];
extern char dir_pref[DIR_PATH_MAX];
extern char dir_user[DIR_PATH_MAX];
extern char dir_apex[DIR_PATH_MAX];
extern char dir_bone[DIR_PATH_MAX];
extern char dir_data[DIR_PATH_MAX];
extern char dir_save[DIR_PATH_MAX];
extern char dir_xtra[DIR_PATH_MAX];
extern char dir_script[DIR_PATH_MAX];
extern char dir_autopick[DIR_PATH_MAX];

// Preference-file conditions compare against this ("SYS").
extern const char *system_name;

// Builds every directory path below the given lib directory.
void init_directories(const char *lib_path);

// Checks lib, each directory, news.txt and the front end's xtra directories in
// their fixed order; the first one missing ends the program with its message.
void check_directories();
