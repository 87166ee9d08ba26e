// The layer check on small source trees: a lower folder that includes a higher one is named with its
// file and line; includes down the layers, within a folder and among the rules pass.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes small source trees into a temporary directory, runs the built check_layers program on
// them and compares its exit status and full output. BASE passes without printing anything, so a
// case that adds one planted file to it can expect just that file's report and the closing count.
// A source_file holds a path relative to the src folder and the text to write there; source_tree
// creates the files, runs the check and removes them.
struct source_file {
    const char *path, *text;
};

// A tree of the given files below a temporary "src" directory, removed afterwards.
struct source_tree {
    // The src folder itself, not the temporary directory: its parent is what gets removed, and
    // also where the output is captured.
    fs::path dir;
    explicit source_tree(const std::vector<source_file> &files) {
        std::string pattern = (fs::temp_directory_path() / "velmire-layers-XXXXXX").string();
        // The last folder has to be called "src", since the expected reports begin with that name.
        dir = fs::path(mkdtemp(pattern.data())) / "src";
        for (const source_file &f : files) {
            // Creates the missing levels, two for platform/linux/main.cc, and accepts folders that
            // an earlier file has already made.
            fs::create_directories((dir / f.path).parent_path());
            std::ofstream(dir / f.path) << f.text;
        }
    }
    ~source_tree() {
        std::error_code ec;
        fs::remove_all(dir.parent_path(), ec);
    }
    // The check's exit status and what it printed.
    std::pair<int, std::string> check() const {
        fs::path tool = fs::path(VELMIRE_BINARY).parent_path() / "check_layers";
        // Kept beside src, so the check does not come across its own output in the tree it walks.
        fs::path out = dir.parent_path() / "out.txt";
        std::string command = "'" + tool.string() + "' '" + dir.string() + "' >'" + out.string() + "' 2>&1";
        int raw = std::system(command.c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        // A command that did not exit normally gives -1, which matches neither the 0 nor the 1 the
        // tests expect.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }
};

// Headers that the planted includes below can name.
const std::vector<source_file> BASE = {
    {"foundation/strings.h", "#pragma once\n"},
    {"term/term.h", "#pragma once\n#include \"foundation/strings.h\"\n"},
    {"data/records.h", "#pragma once\n#include \"term/term.h\"\n"},
    {"player/player.h", "#pragma once\n#include \"monster/monster.h\"\n"},
    {"monster/monster.h", "#pragma once\n#include \"data/records.h\"\n"},
    {"ui/help.h", "#pragma once\n#include <cstdio>\n"},
    {"script/script.h", "#pragma once\n#include \"ui/help.h\"\n"},
    {"engine/game.h", "#pragma once\n#include \"script/script.h\"\n"},
    {"platform/linux/main.cc", "#include \"engine/game.h\"\n#include \"frontend.h\"\n"},
};

}  // namespace

TEST(CheckLayers, IncludesDownTheLayersPass) {
    source_tree tree(BASE);
    auto [status, out] = tree.check();
    EXPECT_EQ(status, 0) << out;
    // A passing tree must print nothing at all; this also covers "frontend.h", an include that
    // names no folder.
    EXPECT_EQ(out, "");
}

TEST(CheckLayers, EachUpwardIncludeIsNamedWithItsFileAndLine) {
    struct {
        source_file planted;
        const char *report;
    } cases[] = {
        {{"term/inkey.cc", "// keys\n#include <cstring>\n#include \"player/player.h\"\n"},
         "src/term/inkey.cc:3: term includes \"player/player.h\", but player is a higher layer than term\n"},
        {{"foundation/files.cc", "#include \"engine/game.h\"\n"},
         "src/foundation/files.cc:1: foundation includes \"engine/game.h\", but engine is a higher layer than foundation\n"},
        {{"monster/turn.cc", "#include \"player/player.h\"\n  #  include \"ui/help.h\"\n"},
         "src/monster/turn.cc:2: monster includes \"ui/help.h\", but ui is a higher layer than monster\n"},
        {{"script/hooks.cc", "#include \"engine/game.h\"\n"},
         "src/script/hooks.cc:1: script includes \"engine/game.h\", but engine is a higher layer than script\n"},
        {{"data/parse.cc", "#include \"tools/helper.h\"\n"},
         "src/data/parse.cc:1: includes \"tools/helper.h\" from folder \"tools\", which has no place in the layers\n"},
        {{"extra/thing.h", "#pragma once\n"}, "src/extra/thing.h: lies in no layer folder\n"},
    };
    for (const auto &c : cases) {
        // The planted file goes into a copy, so BASE stays the same for the following cases.
        std::vector<source_file> files = BASE;
        files.push_back(c.planted);
        source_tree tree(files);
        auto [status, out] = tree.check();
        EXPECT_EQ(status, 1) << c.planted.path;
        // Comparing the whole output, not a part of it, also catches extra reports about the files
        // of BASE.
        EXPECT_EQ(out, std::string(c.report) + "1 fault against the layers\n") << c.planted.path;
    }
}
