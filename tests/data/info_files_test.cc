// Loading the info files of a lib tree: caches written and trusted, rebuilt when stale or damaged, and the
// reports of files that cannot be loaded.
#include "data/info_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/load_lib.h"
#include "data/records.h"
#include "foundation/report.h"
#include "lib_tree_copy.h"

namespace fs = std::filesystem;

namespace {

// Tests run the loader on a private copy of the fixture lib and look at the tables, the caches
// under data/jp and the notes it leaves. The quit hook throws quit_called and load() turns that
// into a returned text, so a fatal start-up error is just a string to compare, and an empty one
// means no quit. Notes gather in a vector through the note hook. Whether a cache was rebuilt is
// judged by inode numbers, and file times are set by hand so that no test has to wait.
struct quit_called {
    std::string text;
};

// Shared by the whole file because the hook lambdas capture nothing. SetUp empties it, but loads
// within one test add to the same list.
std::vector<std::string> notes;

// Binary mode keeps the bytes exact for comparing caches. A file that cannot be opened reads as an
// empty string.
std::string read_file(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Truncates an existing file in place, so its inode stays the same. The temporary stream closes at
// the end of the statement, so a caller can set the file's time right after.
void write_file(const fs::path &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// Each test loads a private copy of the fixture lib.
struct InfoFilesTest : testing::Test {
    fs::path dir;
    fs::path lib;

    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "velmire-data-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        lib = dir / "lib";
        fs::copy(VELMIRE_FIXTURE_LIB, lib, fs::copy_options::recursive);
        // A cache copied along with the fixture could be read in place of the text, and the first
        // load of a test is meant to parse.
        for (const auto &entry : fs::directory_iterator(lib / "data/jp")) {
            if (entry.path().extension() == ".raw") fs::remove(entry.path());  // left by a run on the fixture
        }
        notes.clear();
        show_note_hook = [](const char *text) { notes.emplace_back(text); };
        // Throwing leaves the loader at the point where the program would have ended, so no loader
        // code after the quit runs.
        quit_hook = [](const char *text) { throw quit_called{text}; };
    }
    void TearDown() override {
        show_note_hook = nullptr;
        quit_hook = nullptr;
        // The tables are globals that outlive the fixture object; releasing them keeps one test's
        // data out of the next.
        release_info_files();
        release_allocation_tables();
        fs::remove_all(dir);
    }

    fs::path raw(const char *name) const { return lib / "data/jp" / (std::string(name) + ".raw"); }
    fs::path text(const char *name) const { return lib / "edit/jp" / (std::string(name) + ".txt"); }

    // Loads the tree; the quit text when the program would have ended, else "".
    std::string load() {
        // A nonzero return without a quit is recorded as a failure here but still gives the empty
        // text, so callers compare only the quit text.
        try {
            EXPECT_EQ(load_lib_tree(lib.c_str()), 0);
        } catch (const quit_called &q) {
            return q.text;
        }
        return "";
    }

    // Maps each info file name to its cache's inode, 0 when there is no cache. This shows a
    // replaced file even when its bytes and time are unchanged, and relies on a rebuilt cache
    // being a new file instead of the old one rewritten.
    std::map<std::string, ino_t> cache_inodes() const {
        std::map<std::string, ino_t> inodes;
        for (int id = 0; id < INFO_FILE_COUNT; ++id) {
            const char *name = info_file_name(static_cast<info_file_id>(id));
            struct stat st;
            inodes[name] = stat(raw(name).c_str(), &st) == 0 ? st.st_ino : 0;
        }
        return inodes;
    }

    // The names whose cache was replaced since the inodes were taken.
    std::vector<std::string> rebuilt_since(const std::map<std::string, ino_t> &before) const {
        std::vector<std::string> changed;
        // The map is walked in name order, so expected lists must be alphabetical. A cache that
        // appeared or vanished counts as changed too, since its 0 differs from a real inode.
        for (const auto &[name, inode] : cache_inodes()) {
            if (before.at(name) != inode) changed.push_back(name);
        }
        return changed;
    }

    // Dates the file ten seconds after the limits cache instead of after the present moment.
    // Caches of one load are written close together, so this is meant to pass the others as well.
    void make_newer(const fs::path &path) {
        fs::last_write_time(path, fs::last_write_time(raw("limits")) + std::chrono::seconds(10));
    }
};

TEST_F(InfoFilesTest, LoadsTheFixtureAndReadsItBackFromTheCaches) {
    ASSERT_EQ(load(), "");
    EXPECT_TRUE(notes.empty());
    // The same expectations run twice: first on tables filled by parsing, then on tables read back
    // from the caches that the first load wrote.
    for (bool from_cache : {false, true}) {
        SCOPED_TRACE(from_cache ? "from the caches" : "after parsing");
        if (from_cache) {
            ASSERT_EQ(load(), "");
        }
        EXPECT_EQ(limits->max_kinds, 8);
        EXPECT_STREQ(k_name + k_info[1].jp_name, "大麦の焼き菓子");
        EXPECT_STREQ(k_text + k_info[3].text, "黒く濁った重い油。一晩は長く燃える。");
        EXPECT_STREQ(k_name + k_info[2].jp_name, "Bone Knife") << "no J:N line: the N name serves both";
        EXPECT_STREQ(k_name + k_info[4].name, "") << "an unused record reads as no text";
        EXPECT_STREQ(mr_name + mr_info[2].name, "Pell the Lamplighter");
        EXPECT_EQ(mr_info[2].freq_spell, 20);
        EXPECT_EQ(mr_info[2].blow[1].effect, 5);
        EXPECT_STREQ(vault_text + vault_info[2].text, "#~~##..#");
        EXPECT_STREQ(hist_text + hist_info[3].text, "一人娘です。");
        EXPECT_STREQ(pc_text + pc_info[0].jp_title[1], "Herder");
        // Owners lie store by store, two to a store in the fixture, so store 3, owner 1 is entry 3
        // * 2 + 1 = 7. The price table below is flat in the same way, with three columns to a row.
        EXPECT_STREQ(owner_name + owner_info[3 * 2 + 1].jp_name, "鍛冶屋オディール");
        EXPECT_EQ(price_adj[1 * 3 + 2], 120);
        EXPECT_EQ(flavor_info[3].sval, 1);
        EXPECT_EQ(terrain_info[2].shown_as, 1);
        EXPECT_EQ(a_info[2].flags3 >> 16 & 0xF, 0xFu);
    }
}

TEST_F(InfoFilesTest, LimitsCacheLayout) {
    ASSERT_EQ(load(), "");
    std::string bytes = read_file(raw("limits"));
    // 40 bytes of header and one record of 36 bytes.
    ASSERT_EQ(bytes.size(), 76u);
    // Little-endian: the version bytes 3, 0, 5, then 16-bit 1 for the record count and 36 for the
    // record size, then 32-bit 40 and 36, which add up to the file size.
    const unsigned char head[] = {3, 0, 5, 0, 1, 0, 0x24, 0, 0x28, 0, 0, 0, 0x24, 0, 0, 0};
    EXPECT_EQ(bytes.substr(0, 16), std::string(reinterpret_cast<const char *>(head), 16));
    EXPECT_EQ(bytes.substr(16, 24), std::string(24, '\0')) << "no heaps, and the pointer slots are zeros";
    // Two 32-bit heap sizes take 8 bytes and fourteen 16-bit values take 28, which makes the 36
    // bytes of the record. A changed field order or width in info_limits shows up here.
    const unsigned char values[] = {0x00, 0x20, 0, 0, 0x00, 0x10, 0, 0,  // text and name heaps 8192, 4096
                                    64, 0, 8, 0, 3, 0, 3, 0, 5, 0, 3, 0, 3, 0, 6, 0, 2, 0, 3, 0, 4, 0, 64, 0, 64, 0, 0, 0};
    EXPECT_EQ(bytes.substr(40), std::string(reinterpret_cast<const char *>(values), 36));

    // A cache body holds the records and then each heap, exactly as long as the header says.
    std::string objects = read_file(raw("object"));
    const info_header *h = info_file_header(INFO_OBJECT);
    EXPECT_EQ(objects.size(), 40u + 8 * 64 + h->name_heap_used + h->text_heap_used);
    EXPECT_EQ(objects[40 + 64 + 12], 80) << "tval of kind 1 at offset 12 of its record";
}

TEST_F(InfoFilesTest, OnlyStaleCachesAreRebuilt) {
    ASSERT_EQ(load(), "");
    auto before = cache_inodes();
    ASSERT_EQ(load(), "");
    EXPECT_TRUE(rebuilt_since(before).empty());

    // The text's bytes stay the same; its newer time alone must cause the rebuild.
    make_newer(text("monster"));
    ASSERT_EQ(load(), "");
    EXPECT_EQ(rebuilt_since(before), std::vector<std::string>{"monster"});

    // More monster races: limits and the monster cache, and nothing else.
    before = cache_inodes();
    std::string limits_text = read_file(text("limits"));
    // If the fixture no longer has this line, find gives npos and replace throws, so the test
    // cannot go on with an unedited file.
    limits_text.replace(limits_text.find("M:R:5"), 5, "M:R:7");
    write_file(text("limits"), limits_text);
    make_newer(text("limits"));
    ASSERT_EQ(load(), "");
    EXPECT_EQ(rebuilt_since(before), (std::vector<std::string>{"limits", "monster"}));
    EXPECT_EQ(limits->max_monster_races, 7);
    EXPECT_STREQ(mr_name + mr_info[3].jp_name, "地下室の鬼火");
}

TEST_F(InfoFilesTest, DamagedCachesAreRebuilt) {
    ASSERT_EQ(load(), "");
    const info_header *h = info_file_header(INFO_MONSTER);
    // Five records of 76 bytes after the 40-byte header end at 420, where the name heap begins.
    uint32_t records_end = 40 + 5 * 76;
    // Each case breaks one thing the loader must check before using a cache. The bad name offset
    // equals the heap's used size, one past its last byte, and is written into record 1, at 40 +
    // 76 + 4 = 120. Setting byte 19, the top byte of a 32-bit size, adds 16777216 to it.
    const struct {
        const char *what;
        void (*damage)(std::string &bytes, uint32_t records_end, uint32_t names_used);
    } cases[] = {
        {"cut short", [](std::string &b, uint32_t, uint32_t) { b.resize(b.size() - 3); }},
        {"cut in the records", [](std::string &b, uint32_t end, uint32_t) { b.resize(end - 10); }},
        {"other version", [](std::string &b, uint32_t, uint32_t) { b[2] = 6; }},
        {"other record size", [](std::string &b, uint32_t, uint32_t) { b[6] = 77; }},
        {"name offset past the heap",
         [](std::string &b, uint32_t, uint32_t names) { std::memcpy(&b[40 + 76 + 4], &names, 4); }},
        {"heap without its last NUL", [](std::string &b, uint32_t end, uint32_t names) { b[end + names - 1] = 'x'; }},
        {"heap size beyond the limit", [](std::string &b, uint32_t, uint32_t) { b[19] = 1; }},
    };
    // Copied out now, since the loads in the loop work on the same header again.
    uint32_t names_used = h->name_heap_used;
    const std::string good = read_file(raw("monster"));
    for (const auto &c : cases) {
        std::string bytes = good;
        c.damage(bytes, records_end, names_used);
        write_file(raw("monster"), bytes);
        // The damaged cache is made newer than its text, so age cannot be the reason for the
        // rebuild and the damage has to be noticed.
        fs::last_write_time(raw("monster"), fs::last_write_time(text("monster")) + std::chrono::seconds(5));
        // Taken after the damage is written, so that a changed inode can only come from the load.
        auto before = cache_inodes();
        ASSERT_EQ(load(), "") << c.what;
        EXPECT_EQ(rebuilt_since(before), std::vector<std::string>{"monster"}) << c.what;
        // A rebuild must give the same bytes as the first build, which also means that nothing
        // particular to one load, such as a heap address, may reach the file.
        EXPECT_EQ(read_file(raw("monster")), good) << c.what;
        EXPECT_STREQ(mr_name + mr_info[1].jp_name, "どぶ鼠") << c.what;
    }
}

// A test's copy of a tree keeps the files' times: a cache older than its text is rebuilt in the copy
// too, where a plain copy would stamp the stale cache newer and trust it.
TEST_F(InfoFilesTest, ACopiedTreeStillSeesAStaleCache) {
    ASSERT_EQ(load(), "");
    std::string monsters = read_file(text("monster"));
    size_t at = monsters.find("Pell the Lamplighter");
    ASSERT_NE(at, std::string::npos);
    // Both names have four letters, so the file keeps its size and the load cannot tell the edit
    // by length.
    monsters.replace(at, 4, "Nell");
    write_file(text("monster"), monsters);
    make_newer(text("monster"));

    fs::path copy = dir / "copy";
    copy_lib_tree(lib, copy);
    // Drops the first tree's tables, so the name checked below has to come from the copy.
    release_info_files();
    release_allocation_tables();
    ASSERT_EQ(load_lib_tree(copy.c_str()), 0);
    EXPECT_STREQ(mr_name + mr_info[2].name, "Nell the Lamplighter");
}

TEST_F(InfoFilesTest, CacheServesWhenTheTextIsGone) {
    ASSERT_EQ(load(), "");
    fs::remove(text("monster"));
    ASSERT_EQ(load(), "");
    EXPECT_STREQ(mr_name + mr_info[2].jp_name, "点灯夫ペル");

    // With neither text nor cache there is nothing to load from, and start-up ends.
    fs::remove(raw("monster"));
    EXPECT_EQ(load(), "'monster.txt'ファイルをオープンできません。");
}

TEST_F(InfoFilesTest, UnwritableCacheKeepsTheParsedData) {
    // A plain file where the directory should be makes creating a cache fail even for root, whom
    // permission bits would not stop.
    fs::remove_all(lib / "data/jp");
    write_file(lib / "data/jp", "not a directory");
    ASSERT_EQ(load(), "");
    // One note for each info file: a failed write is reported and loading goes on to the next.
    ASSERT_EQ(notes.size(), size_t{INFO_FILE_COUNT});
    EXPECT_EQ(notes[0], "'" + (lib / "data/jp/limits.raw").string() + "'ファイルを作成できません！");
    EXPECT_STREQ(k_name + k_info[5].jp_name, "青鷺の指輪");
    EXPECT_STREQ(pc_text + pc_info[1].jp_title[0], "薬草摘み");
}

// Notes are the game's text: a lib tree under a Japanese name is named in the game's characters, which
// standard error then shows as the same UTF-8 the path has on disk.
TEST_F(InfoFilesTest, NotesNameAJapanesePathInTheGamesCharacters) {
    // The u8 literal fixes the bytes as UTF-8 whatever the compiler's own character set; the cast
    // is for C++20, where such literals have a character type of their own.
    fs::path japanese = dir / reinterpret_cast<const char *>(u8"資料");
    fs::rename(lib, japanese);
    // load() and the path helpers build on lib, so it has to follow the rename.
    lib = japanese;
    fs::remove_all(lib / "data/jp");
    write_file(lib / "data/jp", "not a directory");
    ASSERT_EQ(load(), "");
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0], "'" + dir.string() + "/資料/data/jp/limits.raw'ファイルを作成できません！");
}

TEST_F(InfoFilesTest, ParseErrorReport) {
    // Line 12 of object.txt holds the A line of record 3; give it a fifth entry.
    std::string objects = read_file(text("object"));
    std::istringstream lines(objects);
    std::string rebuilt, line;
    for (int n = 1; std::getline(lines, line); ++n) {
        if (n == 12) {
            ASSERT_EQ(line.substr(0, 2), "A:");
            // A kind has room for four allocation entries, so 40/1 is the one too many.
            line = "A:0/1:5/1:10/1:20/1:40/1";
        }
        rebuilt += line + "\n";
    }
    write_file(text("object"), rebuilt);
    EXPECT_EQ(load(), "'object.txt'ファイルにエラー。");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], "'object.txt'ファイルの 12 行目にエラー");
    EXPECT_EQ(notes[1], "レコード 3 に '配置エントリ過剰' のエラーがあります。");
    EXPECT_EQ(notes[2], "構文 'A:0/1:5/1:10/1:20/1:40/1'。");
    // A failed parse must not leave a cache behind, or the next start could load half a table.
    EXPECT_FALSE(fs::exists(raw("object")));
}

// The rules draw the town's shop entrances and the level's walls by their numbers: a terrain table too
// short to hold them is refused before anything reads past its end.
TEST_F(InfoFilesTest, TooFewTerrainsEndStartUp) {
    std::string limits_text = read_file(text("limits"));
    limits_text.replace(limits_text.find("M:F:64"), 6, "M:F:6");
    write_file(text("limits"), limits_text);
    EXPECT_EQ(load(), "'limits.txt'ファイルにエラー。");
    // The range note comes first, followed by the three notes of the usual error report, so the
    // offending line is at index 3.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0], "最大数 6 が範囲 (64-256) の外です。");
    EXPECT_EQ(notes[3], "構文 'M:F:6'。");
}

TEST_F(InfoFilesTest, AllocationTables) {
    ASSERT_EQ(load(), "");
    // Kinds by depth, then by index: 1@0, 2@0, 3@5, 1@10, 3@20, 5@30, 5@60, 5@90.
    const int kinds[][3] = {{1, 0, 100}, {2, 0, 100}, {3, 5, 100}, {1, 10, 25}, {3, 20, 33}, {5, 30, 20},
                            {5, 60, 50}, {5, 90, 100}};
    ASSERT_EQ(kind_alloc_count, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(kind_alloc[i].index, kinds[i][0]) << i;
        EXPECT_EQ(kind_alloc[i].level, kinds[i][1]) << i;
        EXPECT_EQ(kind_alloc[i].prob1, kinds[i][2]) << i;
        EXPECT_EQ(kind_alloc[i].prob3, kinds[i][2]) << i;
    }
    // Race 3 has rarity 0; race 4, the last record, is never entered.
    ASSERT_EQ(race_alloc_count, 2);
    EXPECT_EQ(race_alloc[0].index, 1);
    EXPECT_EQ(race_alloc[1].index, 2);
    EXPECT_EQ(race_alloc[1].level, 3);
    EXPECT_EQ(race_alloc[1].prob1, 50);
    ASSERT_EQ(ego_alloc_count, 1) << "an ego of rarity 0 is left out";
    EXPECT_EQ(ego_alloc[0].index, 1);

    // Kinds 1 and 2 are the two entries at depth 0. Without a chance there, the rebuilt table has
    // nothing for the town.
    for (int slot = 0; slot < KIND_ALLOC_SLOTS; ++slot) k_info[1].chance[slot] = k_info[2].chance[slot] = 0;
    // The first call checks that it quits, the second fetches the text, which EXPECT_THROW does
    // not hand over.
    EXPECT_THROW(build_allocation_tables(), quit_called);
    try {
        build_allocation_tables();
    } catch (const quit_called &q) {
        EXPECT_EQ(q.text, "町のアイテムがない！");
    }
}

TEST_F(InfoFilesTest, NoTownMonstersEndsStartUp) {
    std::string monsters = read_file(text("monster"));
    // The second number of a W line is the rarity. Setting it to 0 drops the level 0 race from the
    // allocation table, leaving no monster for the town.
    monsters.replace(monsters.find("W:0:1:0:1"), 9, "W:0:0:0:1");
    write_file(text("monster"), monsters);
    EXPECT_EQ(load(), "町のモンスターがない！");
}

}  // namespace

// Several games starting at once on a tree without caches all write them; none may read another's
// half-written cache or lose its own.
TEST_F(InfoFilesTest, GamesStartingTogetherAllLoad) {
    constexpr int GAMES = 8;
    // Whether the processes really collide depends on timing, so the race is run several times.
    for (int round = 0; round < 6; ++round) {
        // Emptying the directory makes the children of each round parse the texts and write the
        // caches again.
        for (const auto &entry : fs::directory_iterator(lib / "data/jp")) fs::remove(entry.path());
        std::vector<pid_t> games;
        for (int g = 0; g < GAMES; ++g) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            // _exit skips the test framework and TearDown in the child, which would otherwise
            // remove the tree its siblings are using. A note counts as failure too, since a cache
            // that could not be written is reported that way.
            if (pid == 0) _exit(load() == "" && notes.empty() ? 0 : 1);
            games.push_back(pid);
        }
        int failed = 0;
        for (pid_t pid : games) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A child killed by a signal has no exit code, so it is counted separately from one
            // that exits with 1.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        EXPECT_EQ(failed, 0) << "round " << round;
        // Another extension here would be a working file that some process left behind.
        for (const auto &entry : fs::directory_iterator(lib / "data/jp")) {
            EXPECT_EQ(entry.path().extension(), ".raw") << entry.path();
        }
    }
}
