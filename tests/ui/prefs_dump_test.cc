// Automatic dumps: one block per title however often it is written, and damaged files left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/dirs.h"
#include "foundation/encoding.h"
#include "foundation/strings.h"
#include "term/key_fixture.h"
#include "ui/pref_dump.h"
#include "ui/prefs.h"

namespace {

// Tests the dumpers, which write settings into a pref file as a block between a begin and an end
// mark carrying a title. Writing a dump again removes the old block of that title and appends a
// new one, leaving the other lines as they were; a file whose marks do not pair up is not touched.
// Each test works in a directory of its own, set as both the user and the pref directory, and
// inspects the files with read and count. read gives an empty string for a file that is not there.
struct dump_dir : ::testing::Test {
    key_terminal k;
    std::filesystem::path root;
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("velmire_dump_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));  // runs of other checkouts may share the machine
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        copy_bounded(dir_user, root.c_str(), sizeof(dir_user));
        copy_bounded(dir_pref, root.c_str(), sizeof(dir_pref));
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::string read(const char *name) {
        std::ifstream in(root / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static int count(const std::string &text, const std::string &part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(dump_dir, WritingADumpTwiceLeavesOneBlockAndKeepsTheRest) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the first dump.
    std::ofstream(root / "user.prf") << "# mine\nA:q\nC:0:Q\n";
    keymap_set(0, 'x', ";6");
    macro_define("\x1F" "x48\r", "8");
    // The second round meets all three blocks, so each dumper has to find its own among the
    // others.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(dump_keymaps("user.prf"), 0);
        ASSERT_EQ(dump_macros("user.prf"), 0);
        ASSERT_EQ(dump_options("user.prf"), 0);
    }
    std::string text = read("user.prf");
    for (const char *title : {"Keymap Dump", "Macro Dump", "Options Dump"}) {
        EXPECT_EQ(count(text, std::string(DUMP_MARK) + " begin " + title + "\n"), 1) << title;
        EXPECT_EQ(count(text, std::string(DUMP_MARK) + " end " + title + "\n"), 1) << title;
    }
    EXPECT_EQ(text.rfind("# mine\nA:q\nC:0:Q\n", 0), 0u);
    // The action comes first and the C line then binds it to keyset 0 and key x; the other order
    // would bind whatever action was read before.
    EXPECT_NE(text.find("A:;6\nC:0:x\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root / "user.prf.new"));

    // What was dumped reads back.
    keymaps_clear();
    // With the tables emptied, the lookups below can only succeed through the loaded file.
    macros_clear();
    EXPECT_EQ(load_pref_file_path((root / "user.prf").c_str()), 0);
    EXPECT_STREQ(keymap_action(0, 'x'), ";6");
    EXPECT_GE(macro_lookup_exact("\x1F" "x48\r"), 0);
}

TEST_F(dump_dir, LinesAroundTheBlockAreKeptByteForByte) {
    // A tab, a carriage return and a line of over 3000 characters would each be altered by code
    // that reformats lines or reads them into a short buffer.
    std::string mine = "#\ttabbed\r\n# " + std::string(3000, 'L') + "\n";
    std::ofstream(root / "long.prf") << mine;
    ASSERT_EQ(dump_macros("long.prf"), 0);
    std::ofstream(root / "long.prf", std::ios::app) << "# after\n";
    ASSERT_EQ(dump_macros("long.prf"), 0);
    std::string text = read("long.prf");
    // The second dump took the old block out from between the two parts and put the new one at the
    // end, so they are now adjacent.
    EXPECT_EQ(text.rfind(mine + "# after\n", 0), 0u);
    EXPECT_EQ(count(text, "begin Macro Dump"), 1);
}

// A player edits his pref files in UTF-8, as every other text file: a dump appended to one keeps it so.
TEST_F(dump_dir, DumpsAreWrittenInUtf8LikeTheFileAroundThem) {
    // Plain literals here are Shift-JIS, so UTF-8 text needs the u8 prefix, and the cast turns its
    // type back into plain char.
    std::string mine = reinterpret_cast<const char *>(u8"# 私の設定\nA:q\nC:0:Q\n");
    std::ofstream(root / "mine.prf") << mine;
    ASSERT_EQ(dump_colours("mine.prf"), 0);
    ASSERT_EQ(dump_options("mine.prf"), 0);
    std::string text = read("mine.prf");
    // Checks the file as a whole: a Shift-JIS block appended to UTF-8 lines would make it invalid.
    EXPECT_TRUE(is_utf8(text.data(), text.size()));
    EXPECT_EQ(text.rfind(mine, 0), 0u);
    EXPECT_NE(text.find(reinterpret_cast<const char *>(u8"# カラー '白'\n")), std::string::npos);
}

TEST_F(dump_dir, ACopyThatCannotBeMadeIsReportedInReadableCharacters) {
    std::ofstream(root / reinterpret_cast<const char *>(u8"太郎.prf")) << "# mine\n";
    std::filesystem::path in_the_way = root / reinterpret_cast<const char *>(u8"太郎.prf.new");
    std::filesystem::create_directory(in_the_way);
    std::ofstream(in_the_way / "kept");  // a directory that cannot be removed stands where the copy goes
    // The name is passed in Shift-JIS although the file on disk is named in UTF-8, and the report
    // must show it in Shift-JIS again.
    dump_colours("太郎.prf");
    std::string shown;  // the report is long and comes in more than one line
    for (const std::string &row : k.top_rows_at_waits) shown += row;
    EXPECT_NE(shown.find("Failed to create temporary file"), std::string::npos) << shown;
    EXPECT_NE(shown.find("/太郎.prf.new."), std::string::npos) << shown;
}

TEST_F(dump_dir, ABlockWithoutItsEndIsNeverRewritten) {
    std::string damaged = std::string("keep\n") + DUMP_MARK + " begin Colors\nV:1:0:1:2:3\n";
    std::ofstream(root / "c.prf") << damaged;
    // Without an end mark there is no telling where the block stops, so removing it could take the
    // player's own lines along.
    remove_auto_dump((root / "c.prf").c_str(), "Colors");
    EXPECT_EQ(read("c.prf"), damaged);
    std::string odd = damaged + DUMP_MARK + " end Keymap Dump\n" + DUMP_MARK + " end Colors\n";
    std::ofstream(root / "d.prf") << odd;
    remove_auto_dump((root / "d.prf").c_str(), "Colors");
    EXPECT_EQ(read("d.prf"), odd);  // a foreign mark inside the block
    // Removing a block from a file that does not exist must not create the file.
    remove_auto_dump((root / "none.prf").c_str(), "Colors");
    EXPECT_FALSE(std::filesystem::exists(root / "none.prf"));
}

TEST_F(dump_dir, ColoursDumpOnlySetEntries) {
    uint8_t saved[4];
    std::memcpy(saved, colour_table[200], 4);
    // Index 2 is the third of the four values, so the changed number appears third on the V line.
    colour_table[200][2] = 0x40;
    ASSERT_EQ(dump_colours("col.prf"), 0);
    // colour_table is global, so the entry is put back before any of the checks.
    std::memcpy(colour_table[200], saved, 4);
    std::string text = utf8_to_sjis(read("col.prf"));
    EXPECT_NE(text.find("# カラー '未知'\nV:200:0x00:0x00:0x40:0x00\n"), std::string::npos);
    EXPECT_EQ(count(text, "V:"), 16);  // the fifteen default colours other than dark, and entry 200
    EXPECT_EQ(dump_colours("no/such/dir/col.prf"), -1);
}

// A typed name never leads out of the user directory: not up, not from the root, not from home.
TEST_F(dump_dir, TypedNamesStayInTheUserDirectory) {
    // sub has to exist so that the path through it really resolves and is refused for where it
    // leads, not for a missing directory.
    std::filesystem::create_directories(root / "sub");
    std::string mine = "velmire_out_" + std::to_string(getpid()) + ".prf";
    std::string outside = (root / "sub" / mine).string();
    std::filesystem::path above = root.parent_path() / mine;
    std::string home = "~" + mine;
    // The absolute path is refused even though it points inside the user directory, and sub/../../
    // even though it starts out going down.
    for (const std::string &name : {outside, "../" + mine, "sub/../../" + mine, home, std::string(".hidden.prf"),
                                    std::string("")}) {
        EXPECT_EQ(dump_options(name.c_str()), -1) << name;
        EXPECT_EQ(dump_colours(name.c_str()), -1) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(above));
    EXPECT_FALSE(std::filesystem::exists(home));
    std::filesystem::remove(above);  // what a failure would have left
    std::filesystem::remove(home);
    // In Shift-JIS the second byte of ソ is 0x5C, the code of the backslash, so the check has to
    // step over whole characters.
    EXPECT_EQ(dump_options("ソード.prf"), 0) << "a trail byte 0x5C is no separator";
    // Two, because the title is on both the begin and the end mark.
    EXPECT_EQ(count(read(reinterpret_cast<const char *>(u8"ソード.prf")), "Options Dump"), 2);  // named in UTF-8 on disk
}
