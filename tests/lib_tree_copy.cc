#include "lib_tree_copy.h"

namespace fs = std::filesystem;

void copy_lib_tree(const fs::path &from, const fs::path &to) {
    fs::copy(from, to, fs::copy_options::recursive);
    for (const auto &entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
    }
}
