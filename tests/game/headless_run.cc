// Runs the game through its headless front end: keys in, screen out, on a private copy of a lib tree.
#include "game/headless_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib_tree_copy.h"

namespace fs = std::filesystem;

// Plays the real program as a child process on throwaway files. The constructor makes a fresh
// directory with a copied lib tree; run writes the keys there, starts the binary through the shell
// and reads back screen, errors and exit status; the destructor removes it all. Runs of one object
// share the tree, so files that one run leaves in it are there for the next. A file that cannot be
// opened reads as an empty string.
std::string read_whole_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

headless_game::headless_game(const std::string &source_lib) {
    std::string pattern = (fs::temp_directory_path() / "velmire-game-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the writable buffer.
    dir = mkdtemp(pattern.data());
    lib = dir + "/lib";
    tmp = dir + "/tmp";
    copy_lib_tree(source_lib, lib);
    fs::create_directory(tmp);
}

headless_game::~headless_game() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir, ec);
}

void headless_game::without_shop_stock() const {
    // An empty file: init.lua still loads it, and no shop hook is answered.
    std::ofstream(lib + "/script/jp/store.lua", std::ios::trunc);
}

headless_result headless_game::run(const std::string &keys, const std::string &extra_args) const {
    std::string key_file = dir + "/keys.txt";
    std::string screen_file = dir + "/screen.txt";
    std::string error_file = dir + "/stderr.txt";
    std::ofstream(key_file, std::ios::binary) << keys;
    // Otherwise a run that writes no screen would return the previous one's.
    fs::remove(screen_file);
    std::string command = environment + " ASAN_OPTIONS=detect_leaks=0 TMPDIR='" + tmp + "' '" VELMIRE_BINARY "' --frontend=headless --keys='" +
                          key_file + "' --screen='" + screen_file + "' --lib='" + lib + "' --seed=1 " +
                          extra_args + " 2>'" + error_file + "' </dev/null";
    headless_result r;
    int raw = std::system(command.c_str());
    // A shell ended by a signal has no exit status and gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.screen = read_whole_file(screen_file);
    r.errors = read_whole_file(error_file);
    std::stringstream lines(r.screen);
    for (std::string line; std::getline(lines, line);) r.rows.push_back(line);
    return r;
}

bool screen_has(const headless_result &r, const std::string &text) {
    for (const std::string &row : r.rows) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}
