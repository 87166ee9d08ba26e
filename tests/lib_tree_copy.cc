#include "lib_tree_copy.h"

namespace fs = std::filesystem;

// Each file's time is read before its bytes are copied: when another process replaces a file of
// the tree meanwhile (a game writing its caches), the copy can only come out looking older than
// its contents, which at worst makes the copy rebuild a cache. Files that go away meanwhile are
// left out.
void copy_lib_tree(const fs::path &from, const fs::path &to) {
    fs::create_directories(to);
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(from)) {
        fs::path target = to / fs::relative(entry.path(), from);
        std::error_code ec;
        if (entry.is_directory(ec)) {
            fs::create_directories(target);
            continue;
        }
        fs::file_time_type time = fs::last_write_time(entry.path(), ec);
        if (ec) continue;
        if (!fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec)) continue;
        fs::last_write_time(target, time, ec);
    }
}
