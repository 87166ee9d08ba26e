// The layer check: check_layers SRC-DIR reads the #include lines of every file below SRC-DIR and names,
// by file and line, each include by which a folder reaches into a higher layer. Exit status 1 if any.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. A folder may include its own headers and those of any folder of its rank or
// below; the rules of the game share one rank and include one another. The script bridge sits
// below the engine, which starts it, and above everything else.
struct layer {
    std::string_view folder;
    int rank;
};
constexpr layer LAYERS[] = {
    {"foundation", 0}, {"term", 1},   {"data", 2},   {"dungeon", 3}, {"player", 3},
    {"monster", 3},    {"object", 3}, {"effects", 3}, {"ui", 4},     {"script", 5},
    {"engine", 6},     {"platform", 7},
};

int rank_of(std::string_view folder) {
    for (const layer &l : LAYERS)
        if (l.folder == folder) return l.rank;
    return -1;
}

// The target of an #include "..." line; empty for any other line, <...> includes too.
std::string quoted_include(std::string_view line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string_view::npos || line.substr(at, 7) != "include") return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string_view::npos || line[at] != '"') return {};
    size_t end = line.find('"', at + 1);
    return end == std::string_view::npos ? std::string() : std::string(line.substr(at + 1, end - at - 1));
}

bool is_source(const fs::path &p) {
    std::string ext = p.extension().string();
    return ext == ".cc" || ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".inc";
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_layers SRC-DIR\n");
        return 2;
    }
    fs::path root = argv[1];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "check_layers: %s is not a directory\n", argv[1]);
        return 2;
    }
    std::string shown_root = fs::weakly_canonical(root).filename().string();  // "src"
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && is_source(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    int faults = 0;
    for (const fs::path &file : files) {
        fs::path relative = fs::relative(file, root);
        std::string shown = (fs::path(shown_root) / relative).string();
        std::string folder = relative.begin()->string();
        if (!relative.has_parent_path() || rank_of(folder) < 0) {
            std::printf("%s: lies in no layer folder\n", shown.c_str());
            ++faults;
            continue;
        }
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::string target = quoted_include(text);
            if (target.empty()) continue;
            size_t slash = target.find('/');
            if (slash == std::string::npos) continue;  // beside the including file
            std::string to = target.substr(0, slash);
            int to_rank = rank_of(to);
            if (to_rank < 0) {
                std::printf("%s:%d: includes \"%s\" from folder \"%s\", which has no place in the layers\n",
                            shown.c_str(), line, target.c_str(), to.c_str());
                ++faults;
            } else if (to_rank > rank_of(folder)) {
                std::printf("%s:%d: %s includes \"%s\", but %s is a higher layer than %s\n", shown.c_str(), line,
                            folder.c_str(), target.c_str(), to.c_str(), folder.c_str());
                ++faults;
            }
        }
    }
    if (faults) std::printf("%d fault%s against the layers\n", faults, faults == 1 ? "" : "s");
    return faults ? 1 : 0;
}
