// The content check on damaged copies of the run tree: each fault is reported on its own line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Plants one fault at a time in a private copy of the run tree and runs the built check_content
// program on it as a separate process. Each row of DAMAGES gets a new lib_copy; replace or append
// makes the edit, and check hands back the exit status and the printed text. The test then finds
// the expected report and looks at the line around it. read_all serves both the edit and the
// captured output; it reads raw bytes, so the Japanese text passes through unchanged, and a file
// that cannot be opened reads as empty.
std::string read_all(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A private copy of the run tree, without its caches, so that edits to the text files are read.
struct lib_copy {
    // The temporary root: it holds the copied lib folder and, beside it, the captured output, so
    // the output never lies inside the tree being checked.
    fs::path dir;
    lib_copy() {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "velmire-check-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        fs::copy(VELMIRE_RUN_LIB, dir / "lib", fs::copy_options::recursive);
        // The caches are listed first and removed after the walk, because it is unspecified
        // whether a directory iterator notices files removed while it runs.
        std::vector<fs::path> caches;
        for (const auto &entry : fs::recursive_directory_iterator(dir / "lib" / "data")) {
            if (entry.path().extension() == ".raw") caches.push_back(entry.path());
        }
        for (const fs::path &cache : caches) fs::remove(cache);
    }
    ~lib_copy() {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor, which would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Replaces the one occurrence of a text in edit/jp/<file> (a relative path may leave that folder); false when it is not there once.
    bool replace(const std::string &file, const std::string &from, const std::string &to) const {
        // Paths start from edit/jp, so "../../script/jp/store.lua" leads to
        // lib/script/jp/store.lua.
        fs::path path = dir / "lib" / "edit" / "jp" / file;
        std::string text = read_all(path);
        size_t at = text.find(from);
        // The second search starts one byte after the first match, so overlapping matches count as
        // well. When the text is absent or ambiguous the file stays as it was. An empty "from"
        // matches at 0 and again at 1 in a file with text, which is why such rows go to append
        // instead.
        if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) return false;
        text.replace(at, from.size(), to);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the check can read the file.
        std::ofstream(path, std::ios::binary) << text;
        return true;
    }
    // Adds a text at the end of edit/jp/<file>.
    void append(const std::string &file, const std::string &text) const {
        // The newline in front keeps the added text off a last line that may lack its own line
        // end.
        std::ofstream(dir / "lib" / "edit" / "jp" / file, std::ios::binary | std::ios::app) << "\n" << text << "\n";
    }
    // Runs the check; its exit status and what it printed.
    std::pair<int, std::string> check() const {
        // The tool is looked for in the folder of the game binary, so both have to be built into
        // the same place.
        fs::path tool = fs::path(VELMIRE_BINARY).parent_path() / "check_content";
        fs::path out = dir / "out.txt";
        // The variable applies to this one command and keeps a leak report from changing the exit
        // status or the output. Standard error joins the same file, and input from /dev/null means
        // the tool cannot wait for the keyboard.
        std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + tool.string() + "' '" + (dir / "lib").string() +
                              "' >'" + out.string() + "' 2>&1 </dev/null";
        // system returns a wait status, not an exit code, so it is unpacked below; -1, which no
        // exit code can be, stands for a command that did not end normally.
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_all(out)};
    }
};

// An empty "from" adds "to" at the end of the file.
struct damage {
    // "report" is a piece of the expected line, not the whole of it, and also labels the row when
    // a check fails.
    const char *file, *from, *to, *report;
};

// Faults that load cleanly but break a rule the game relies on.
constexpr damage DAMAGES[] = {
    {"monster.txt", "S:1_IN_12 | BR_POIS\n", "S:BR_POIS\n", "has spells but no frequency"},
    {"monster.txt", "F:UNIQUE | QUESTOR | FEMALE", "F:UNIQUE | FEMALE", "0 quest monsters at level 99"},
    {"monster.txt", "N:699:Reserved echo", "N:698:Reserved echo", "the last record, must be the reserved placeholder"},
    {"monster.txt", "Scuttling copper pennies", "Scuttling copperpennies", "named with \" copper \""},
    {"vault.txt", "D:%..X.X.XXXXXXX+XXXXXXX.X.X..%", "D:%..X.X.XXXXXXXXXXXXXXX.X.X..%",
     "walls part of its map in with permanent rock"},
    {"../../script/jp/store.lua", "{ TV_FOOD, SV_FOOD_RATION, 8 }", "{ TV_FOOD, 99, 8 }",
     "names a kind that does not exist"},
    {"../../script/jp/store.lua", "{ TV_SWORD, SV_DAGGER, 4 }", "{ TV_RING, SV_RING_PROTECTION, 4 }",
     "is stocked but not bought back by the shop"},
    {"../../script/jp/store.lua", "{ TV_LITE, SV_LITE_TORCH, 7 }", "{ TV_LITE, SV_LITE_GLASS_ORB, 7 }",
     "names a kind made only as an artifact"},
    {"../../script/jp/store.lua", "{ TV_FLASK, SV_FLASK_OIL, 6 }", "{ TV_FLASK, SV_FLASK_OIL, 0 }",
     "has no positive weight"},
    {"vault.txt", "D:%.+.#9&.......&9#.+.%", "D:%.+.#8&.......&9#.+.%", "forty levels deep"},
    {"artifact.txt", "P:0:0d0:12:20:0\n", "P:0:0d0:12:45:0\n", "has to-dam 45, outside -30 to 30"},
    {"../../script/jp/magic.lua", "", "local r = realm_of(TV_MAGIC_BOOK)\ntable.insert(r.books[0], r.books[1][1])",
     "sits in more than one place"},
    {"../../script/jp/magic.lua", "", "table.remove(realm_of(TV_MAGIC_BOOK).books[0], 1)", "sits in no book"},
    {"../../script/jp/magic.lua", "",
     "local r = realm_of(TV_MAGIC_BOOK)\nr.spells[r.books[0][2]].name = r.spells[r.books[0][1]].name", "share a name"},
    {"../../script/jp/prayer.lua", "", "local r = realm_of(TV_PRAYER_BOOK)\nr.spells[r.books[0][1]].name = ''",
     "has no name"},
    {"../../script/jp/prayer.lua", "", "local r = realm_of(TV_PRAYER_BOOK)\nr.spells[r.books[0][1]].cast = nil",
     "has no effect"},
    {"../../script/jp/prayer.lua", "", "table.insert(realm_of(TV_PRAYER_BOOK).books[1], 64)", "outside 0-63"},
    {"../../script/jp/potion.lua", "potion[SV_POTION_WATER] = function(o)", "local unused = function(o)",
     "75:0 (kind 355) has no use in the scripts"},
    {"../../script/jp/scroll.lua", "local scroll = item_family(TV_SCROLL)\n",
     "local scroll = item_family(TV_SCROLL)\nscroll[SV_SCROLL_SELF_KNOWLEDGE + 1] = function(o) return true, true end\n",
     "item_use[70][45] is the use of no kind of object.txt"},
    {"../../help/jp/birth.txt", "カトラス", "曲刀", "(Sellsword) does not name the kind"},
    {"../../script/jp/activation.lua", "\nactivations = {\n", "\nactivations = {\n    [ACT_MAX] = {},\n",
     "is not an ACT_ number"},
    {"../../script/jp/activation.lua", "[ACT_ACID1] = bolt(", "[ACT_ACID1] = nil and bolt(",
     "has no entry in activations"},
    {"object.txt", "F:RES_ACID | IGNORE_ACID | ACTIVATE", "F:RES_ACID | IGNORE_ACID",
     "names a kind that does not activate"},
    {"object.txt", "F:RES_BLIND | EASY_KNOW", "F:RES_BLIND | EASY_KNOW | ACTIVATE", "has no entry in kind_activations"},
    {"../../script/jp/wand.lua", "[SV_WAND_HEAL_MONSTER] = heal_monster,", "", "wand 65:0 (kind 255) has no use"},
    {"../../script/jp/rod.lua", "    [SV_ROD_DETECT_TRAPS] = around(detect_traps),",
     "    [SV_ROD_DETECT_TRAPS] = around(detect_traps),\n    [99] = around(detect_traps),",
     "item_use[66][99] is the use of no kind of object.txt"},
};

}  // namespace

TEST(CheckContent, EachDamageIsOneClearLine) {
    for (const damage &d : DAMAGES) {
        SCOPED_TRACE(d.report);
        // A new copy for each row keeps the faults from adding up; the one before it is removed at
        // the end of its turn.
        lib_copy lib;
        // A failed assertion leaves the whole test, so a "from" text that no longer matches the
        // run tree also stops the rows after it.
        if (d.from[0])
            ASSERT_TRUE(lib.replace(d.file, d.from, d.to)) << "the run tree no longer holds: " << d.from;
        else
            lib.append(d.file, d.to);
        auto [status, out] = lib.check();
        EXPECT_EQ(status, 1) << out;
        size_t at = out.find(d.report);
        ASSERT_NE(at, std::string::npos) << out;
        // Steps back to the start of the line holding the report. With a newline at 30 and the
        // report at 50 the line starts at 31; on the first line rfind gives npos, and adding 1
        // wraps it to 0.
        size_t line = out.rfind('\n', at) + 1;
        EXPECT_EQ(out.compare(line, 6, "FAIL: "), 0) << out;
        EXPECT_NE(out.find("1 broken rule(s)"), std::string::npos) << out;
    }
}
