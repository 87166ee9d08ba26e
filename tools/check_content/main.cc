// The content check: usage check_content LIB-DIR
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "check.h"
#include "data/info_files.h"
#include "data/load_lib.h"
#include "data/records.h"
#include "foundation/dirs.h"

static int failures = 0;

void content_fail(const std::string &what) {
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
}

void content_pass(const std::string &what) { std::printf("ok:   %s\n", what.c_str()); }

static bool loaded[INFO_FILE_COUNT];

bool content_loaded(info_file_id id) { return loaded[id]; }

int content_kind(int tval, int sval) {
    for (int k = 1; k < limits->max_kinds; ++k)
        if (k_info[k].name && k_info[k].tval == tval && k_info[k].sval == sval) return k;
    return 0;
}

static bool file_exists(const char *dir, const char *name, const char *extension) {
    std::string path = std::string(dir) + "/" + name + extension;
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Loads every info file that exists with the game's own loaders; a damaged one ends the
// program with the loader's message, a missing one is skipped with a note.
static int load_present_files(const char *lib_path) {
    init_directories(lib_path);
    int present = 0;
    for (int i = 0; i < INFO_FILE_COUNT; ++i) {
        auto id = static_cast<info_file_id>(i);
        const char *name = info_file_name(id);
        if (id != INFO_LIMITS && !file_exists(dir_edit, name, ".txt") && !file_exists(dir_data, name, ".raw")) {
            std::printf("skip: %s.txt is not written yet\n", name);
            continue;
        }
        loaded[id] = init_info_file(id) == 0;
        if (!loaded[id]) content_fail(std::string(name) + ".txt does not load");
        ++present;
    }
    return present;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_content LIB-DIR\n");
        return 2;
    }
    // A whole tree loads as start-up loads it, allocation tables included; while content is
    // still being written, the files there are loaded one by one.
    if (load_present_files(argv[1]) == INFO_FILE_COUNT) {
        if (load_lib_tree(argv[1]) != 0) content_fail("the lib tree does not load");
    }
    check_world();
    check_objects();
    check_monsters();
    check_shops();
    check_spells();
    check_item_scripts();
    check_activations();
    std::printf("%d broken rule(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
