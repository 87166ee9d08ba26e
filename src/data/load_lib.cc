// Loading a whole lib tree's data the way start-up does, for tools and tests.
#include "data/load_lib.h"

#include "data/alloc.h"
#include "data/info_files.h"
#include "foundation/dirs.h"

int load_lib_tree(const char *lib_path) {
    init_directories(lib_path);
    for (int id = 0; id < INFO_FILE_COUNT; ++id) {
        if (int result = init_info_file(static_cast<info_file_id>(id))) return result;
    }
    return build_allocation_tables();
}
