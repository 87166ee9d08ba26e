// The directories of the lib tree, and the check that they and the title screen exist.
#include "foundation/dirs.h"

#include <sys/stat.h>

#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/report.h"

// Holds the paths of the lib tree in fixed global buffers and ends the program when a needed part
// is absent. init_directories has to run first: it copies the lib path into dir_lib and joins the
// table's relative names to it. check_directories then walks the same table, so a row added there
// is both built and checked.
char dir_lib[DIR_PATH_MAX];
char dir_edit[DIR_PATH_MAX];
char dir_file[DIR_PATH_MAX];
char dir_help[DIR_PATH_MAX];
char dir_info[DIR_PATH_MAX];
char dir_pref[DIR_PATH_MAX];
char dir_user[DIR_PATH_MAX];
char dir_apex[DIR_PATH_MAX];
char dir_bone[DIR_PATH_MAX];
char dir_data[DIR_PATH_MAX];
char dir_save[DIR_PATH_MAX];
char dir_xtra[DIR_PATH_MAX];
char dir_script[DIR_PATH_MAX];
char dir_autopick[DIR_PATH_MAX];

const char *system_name = "linux";

namespace {

struct lib_directory {
    char *path;
    const char *relative;
};

// In the order they are checked.
constexpr int LIB_DIRECTORY_COUNT = 12;
// The rows point at the global buffers themselves, so writing through d.path fills dir_apex and
// the others.
const lib_directory lib_directories[LIB_DIRECTORY_COUNT] = {
    {dir_apex, "apex"},   {dir_bone, "bone"}, {dir_data, "data/jp"}, {dir_edit, "edit/jp"},
    {dir_script, "script/jp"}, {dir_file, "file/jp"}, {dir_help, "help/jp"}, {dir_info, "info"},
    {dir_save, "save"},   {dir_pref, "pref"}, {dir_user, "user"},    {dir_xtra, "xtra"},
};

constexpr const char *XTRA_DIRECTORIES[] = {"graf", "sound", "help"};

bool is_directory(const char *path) {
    // stat follows symbolic links, so a link to a directory passes too.
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

[[noreturn]] void missing_directory(const char *path) {
    quit_program_fmt("必要なディレクトリ[%s]が見あたりません。", utf8_to_sjis(path).c_str());  // paths are UTF-8
}

}  // namespace

void init_directories(const char *lib_path) {
    {
        size_t n = 0;
        // Stops one byte early to leave room for the terminator: at most 1023 bytes are kept.
        for (; lib_path[n] && n + 1 < DIR_PATH_MAX; ++n) dir_lib[n] = lib_path[n];
        dir_lib[n] = '\0';
        while (n > 1 && dir_lib[n - 1] == '/') dir_lib[--n] = '\0';  // no doubled separators
    }
    for (const lib_directory &d : lib_directories) join_path(d.path, DIR_PATH_MAX, dir_lib, d.relative);
    // Needs dir_user, which the loop above has just filled. The path is not in the table, so
    // check_directories does not look for it.
    join_path(dir_autopick, DIR_PATH_MAX, dir_user, "autopick");
}

void check_directories() {
    // lib goes first, so that a wrong lib path is reported itself and not as a missing apex.
    if (!is_directory(dir_lib)) missing_directory(dir_lib);
    for (const lib_directory &d : lib_directories) {
        if (!is_directory(d.path)) missing_directory(d.path);
    }
    char path[DIR_PATH_MAX];
    join_path(path, sizeof(path), dir_file, "news.txt");
    if (!is_file(path)) quit_program_fmt("必要なファイル[%s]が見あたりません。", utf8_to_sjis(path).c_str());
    for (const char *name : XTRA_DIRECTORIES) {
        join_path(path, sizeof(path), dir_xtra, name);
        if (!is_directory(path)) missing_directory(path);
    }
}
