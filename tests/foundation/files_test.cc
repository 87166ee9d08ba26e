// Paths, line reading, temporary files, statuses of file operations, raw blocks and locks.
#include "foundation/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/dirs.h"
#include "foundation/strings.h"

namespace {

class Files : public testing::Test {
  protected:
    std::string dir;

    void SetUp() override {
        char name[] = "/tmp/velmire-files-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const char *name) const { return dir + "/" + name; }

    std::string make(const char *name, const std::string &content) const {
        std::string p = path(name);
        FILE *f = std::fopen(p.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        return p;
    }
};

std::string u8_string(const char8_t *text) { return reinterpret_cast<const char *>(text); }

bool exists(const std::string &p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

}  // namespace

TEST(Paths, JoinAndExpand) {
    struct {
        const char *directory, *file, *joined;
    } const cases[] = {
        {"lib", "edit/jp", "lib/edit/jp"},   {"/usr/lib/", "x", "/usr/lib//x"}, {"", "news.txt", "news.txt"},
        {nullptr, "news.txt", "news.txt"},   {"lib", "~/save", "~/save"},        {"lib", "/etc/x", "/etc/x"},
        {"lib", "", "lib/"},
    };
    char buffer[64];
    for (auto &c : cases) {
        join_path(buffer, sizeof(buffer), c.directory, c.file);
        EXPECT_STREQ(buffer, c.joined) << c.file;
    }
    join_path(buffer, 8, "abcdef", "ghij");
    EXPECT_STREQ(buffer, "abcdef/");
    join_path(buffer, 4, "", "ghij");
    EXPECT_STREQ(buffer, "ghi");

    EXPECT_EQ(expand_path(buffer, sizeof(buffer), "~/save/1000"), 0);
    EXPECT_STREQ(buffer, "~/save/1000");
}

// Names are the game's text, in Shift_JIS; on disk they are UTF-8. A file that an older version
// named in Shift_JIS is still read, but never preferred to one with the name of today.
TEST_F(Files, NamesAreUtf8OnDiskAndOldShiftJisNamesAreStillRead) {
    char joined[256];
    join_path(joined, sizeof(joined), dir.c_str(), "ガル.prf");
    EXPECT_EQ(std::string(joined), dir + "/" + reinterpret_cast<const char *>(u8"ガル.prf"));
    join_path(joined, sizeof(joined), "", "表示");
    EXPECT_STREQ(joined, reinterpret_cast<const char *>(u8"表示"));

    FILE *f = open_file(joined, "w");  // named by the caller: written under that name
    ASSERT_NE(f, nullptr);
    close_file(f);
    EXPECT_TRUE(exists(joined));
    remove_file(joined);

    join_path(joined, sizeof(joined), dir.c_str(), "ガル.prf");
    EXPECT_EQ(open_file(joined, "r"), nullptr);
    make("ガル.prf", "old");  // the Shift_JIS bytes of the name
    FILE *old = open_file(joined, "r");
    ASSERT_NE(old, nullptr);
    close_file(old);
    int fd = open_file_raw(joined, FILE_READ);
    EXPECT_GE(fd, 0);
    close_file_raw(fd);
    char legacy[256];
    ASSERT_TRUE(legacy_path(legacy, sizeof(legacy), joined));
    EXPECT_EQ(std::string(legacy), path("ガル.prf"));
    EXPECT_FALSE(legacy_path(legacy, sizeof(legacy), path("plain.prf").c_str()));

    std::string today = make(reinterpret_cast<const char *>(u8"ガル.prf"), "new");
    FILE *both = open_file(joined, "r");
    ASSERT_NE(both, nullptr);
    char line[16];
    EXPECT_EQ(read_text_line(both, line, sizeof(line)), 0);
    EXPECT_STREQ(line, "new");
    close_file(both);
}

TEST_F(Files, PathExistsCountsWhatCannotBeOpened) {
    std::string loop = path("loop");
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    EXPECT_EQ(open_file(loop.c_str(), "r"), nullptr);
    EXPECT_TRUE(path_exists(loop.c_str()));
    EXPECT_TRUE(path_exists(make("there", "x").c_str()));
    EXPECT_FALSE(path_exists(path("absent").c_str()));
    EXPECT_FALSE(path_exists(path("absent/below").c_str()));
    EXPECT_FALSE(path_exists(path("there/below").c_str()));
    EXPECT_FALSE(path_exists(nullptr));
}

TEST_F(Files, ReadTextLine) {
    std::string long_ok(1022, 'a'), long_bad(1023, 'b');
    std::string p = make("lines.txt", "a\tb\n" "x\r\n" "\tk\x01\x7f\x80ｱｲ\n" + long_ok + "\n" + long_bad +
                                          "\nあ漢\n" "last");
    FILE *f = open_file(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[1024];
    struct {
        int status;
        std::string text;
    } const expected[] = {
        {0, "a       b"}, {0, "x"}, {0, "        kｱｲ"}, {0, long_ok}, {1, ""},
        {0, ""},  // the newline of the line that did not fit
        {0, "あ漢"}, {0, "last"}, {1, ""}, {1, ""},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read_text_line(f, line, sizeof(line)), expected[i].status) << i;
        EXPECT_EQ(std::string(line), expected[i].text) << i;
    }
    EXPECT_EQ(close_file(f), 0);
    EXPECT_EQ(close_file(nullptr), -1);
}

TEST_F(Files, ReadTextLineInASmallBuffer) {
    std::string p = make("small.txt", "abcdあ\n" "a\tb\n" "abcde\n" "xy\x82");
    FILE *f = open_file(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[6] = "zzzzz";
    EXPECT_EQ(read_text_line(f, line, 0), 1);
    EXPECT_STREQ(line, "zzzzz");
    struct {
        int status;
        const char *text;
    } const expected[] = {
        {1, ""}, {0, "あ"},  // the character that would straddle the end is left for the next read
        {1, ""}, {0, "b"},   // a tab reaching column 8 of a 5-byte line fails; it is consumed
        {1, ""}, {0, ""},    // five bytes do not fit: at most four are returned
        {1, ""},             // a lead byte without its trail byte at the end of the file
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read_text_line(f, line, sizeof(line)), expected[i].status) << i;
        EXPECT_STREQ(line, expected[i].text) << i;
    }
    close_file(f);
}

// Bytes that are dropped still count toward the line's length, so a file that never ends a line
// (a device such as /dev/zero in place of a text file) is refused instead of read for ever.
TEST_F(Files, ReadTextLineCountsDroppedBytes) {
    std::string p = make("controls.txt", std::string(3000, '\0') + "abc\n" + std::string(1021, '\r') + "d\n");
    FILE *f = open_file(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[1024];
    struct {
        int status;
        const char *text;
        long position;
    } const expected[] = {
        {1, "", 1023}, {1, "", 2046}, {0, "abc", 3004},  // 954 dropped bytes and "abc" make a line
        {0, "d", 4027},                                   // 1022 bytes, dropped ones included, still fit
        {1, "", 4027},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read_text_line(f, line, sizeof(line)), expected[i].status) << i;
        EXPECT_STREQ(line, expected[i].text) << i;
        EXPECT_EQ(std::ftell(f), expected[i].position) << i;
    }
    close_file(f);

    FILE *zero = open_file("/dev/zero", "r");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(read_text_line(zero, line, sizeof(line)), 1);
    close_file(zero);
}

TEST_F(Files, StatusesOfRemoveAndRename) {
    std::string a = make("a", "1"), b = path("b");
    EXPECT_EQ(rename_file(a.c_str(), b.c_str()), 0);
    EXPECT_FALSE(exists(a));
    EXPECT_EQ(rename_file(a.c_str(), b.c_str()), 1);
    EXPECT_EQ(rename_file(b.c_str(), path("no/such/dir").c_str()), 1);
    EXPECT_TRUE(exists(b));
    EXPECT_EQ(remove_file(b.c_str()), 0);
    EXPECT_EQ(remove_file(b.c_str()), 1);
    EXPECT_EQ(remove_file(nullptr), -1);
    EXPECT_EQ(rename_file(nullptr, b.c_str()), -1);
    EXPECT_EQ(open_file(path("none").c_str(), "r"), nullptr);
}

TEST_F(Files, TemporaryFiles) {
    char name[1024];
    FILE *f = open_temp_file(name, sizeof(name));
    ASSERT_NE(f, nullptr);
    struct stat st;
    ASSERT_EQ(stat(name, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // private to the player
    std::fputs("knowledge\n", f);
    EXPECT_EQ(close_file(f), 0);
    FILE *again = open_file(name, "r");
    char line[64];
    EXPECT_EQ(read_text_line(again, line, sizeof(line)), 0);
    EXPECT_STREQ(line, "knowledge");
    close_file(again);
    EXPECT_EQ(remove_file(name), 0);

    char other[1024];
    ASSERT_EQ(make_temp_name(other, sizeof(other)), 0);
    EXPECT_FALSE(exists(other));
    int fd = create_file_new(other, 0600);
    EXPECT_GE(fd, 0);
    close_file_raw(fd);
    remove_file(other);

    char tiny[8];
    EXPECT_EQ(open_temp_file(tiny, sizeof(tiny)), nullptr);
    EXPECT_EQ(make_temp_name(tiny, sizeof(tiny)), -1);
}

// A temporary file the program did not get to remove (it ended while a list was shown) goes at exit.
TEST_F(Files, TemporaryFilesLeftOpenAreRemovedAtTheEnd) {
    char shown[1024], closed[1024], removed[1024];
    FILE *f = open_temp_file(shown, sizeof(shown));
    FILE *g = open_temp_file(closed, sizeof(closed));
    FILE *h = open_temp_file(removed, sizeof(removed));
    ASSERT_TRUE(f && g && h);
    close_file(g);
    close_file(h);
    EXPECT_EQ(remove_file(removed), 0);
    std::string other = make("not-temporary", "x");
    remove_temp_files();
    EXPECT_FALSE(exists(shown));
    EXPECT_FALSE(exists(closed));
    EXPECT_TRUE(exists(other));
    close_file(f);
}

// Text for people to read with other programs: the game's Shift_JIS reaches the disk as UTF-8,
// however the writes cut its characters.
TEST_F(Files, TextForPeopleIsWrittenAsUtf8) {
    std::string p = path("dump.txt");
    FILE *f = open_text_utf8(p.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("名前 Ilse ｱﾗﾝﾄ\n", f);
    setvbuf(f, nullptr, _IONBF, 0);  // each byte its own write from here on
    for (const char *c = "ソード"; *c; ++c) std::fputc(*c, f);
    EXPECT_EQ(close_file(f), 0);
    f = open_text_utf8(p.c_str(), "a");
    std::fputs("\n終\n", f);
    EXPECT_EQ(close_file(f), 0);
    std::ifstream in(p, std::ios::binary);
    std::string disk((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(disk, u8_string(u8"名前 Ilse ｱﾗﾝﾄ\nソード\n終\n"));
    EXPECT_EQ(open_text_utf8(path("no/dir/x").c_str(), "w"), nullptr);
}

// Files the game reads back may come from an editor in either encoding, line by line.
TEST_F(Files, TextReadBackMayBeUtf8OrShiftJis) {
    std::string p = make("user.prf", u8_string(u8"\uFEFF# 日本語の説明\n") + "# シフトJIS\n" + "A:plain\n" +
                                          u8_string(u8"K:ｱ\n") + "\xE6\x97\n" + u8_string(u8"最後"));
    FILE *f = open_text_either(p.c_str());
    ASSERT_NE(f, nullptr);
    char line[1024];
    // The last of these lines is not UTF-8, so it is kept as Shift_JIS.
    for (const char *want : {"# 日本語の説明", "# シフトJIS", "A:plain", "K:ｱ", "\xE6\x97"}) {
        EXPECT_EQ(read_text_line(f, line, sizeof(line)), 0) << want;
        EXPECT_STREQ(line, want);
    }
    EXPECT_EQ(read_text_line(f, line, sizeof(line)), 0);
    EXPECT_STREQ(line, "最後");
    EXPECT_EQ(read_text_line(f, line, sizeof(line)), 1);
    EXPECT_EQ(close_file(f), 0);
    EXPECT_EQ(open_text_either(path("none").c_str()), nullptr);
}

TEST_F(Files, RawBlocksInChunks) {
    std::string p = path("raw.dat");
    std::vector<unsigned char> data(RAW_CHUNK * 2 + 123);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);

    int fd = create_file_new(p.c_str(), 0644);
    ASSERT_GE(fd, 0);
    EXPECT_LT(create_file_new(p.c_str(), 0644), 0);  // never over an existing file
    EXPECT_EQ(write_file_raw(fd, data.data(), data.size()), 0);
    EXPECT_EQ(close_file_raw(fd), 0);

    fd = open_file_raw(p.c_str(), FILE_READ);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write_file_raw(fd, data.data(), 1), 1);  // read-only
    std::vector<unsigned char> back(data.size());
    EXPECT_EQ(seek_file_raw(fd, RAW_CHUNK - 1), 0);
    EXPECT_EQ(read_file_raw(fd, back.data(), data.size() - (RAW_CHUNK - 1)), 0);
    EXPECT_EQ(std::memcmp(back.data(), data.data() + RAW_CHUNK - 1, data.size() - (RAW_CHUNK - 1)), 0);
    EXPECT_EQ(read_file_raw(fd, back.data(), 1), 1);  // past the end
    EXPECT_EQ(seek_file_raw(fd, 0), 0);
    EXPECT_EQ(read_file_raw(fd, back.data(), data.size() + 1), 1);
    EXPECT_EQ(seek_file_raw(fd, -1), 1);
    EXPECT_EQ(read_file_raw(fd, nullptr, 4), -1);
    EXPECT_EQ(close_file_raw(fd), 0);
    EXPECT_EQ(close_file_raw(fd), 1);  // already closed

    for (int access : {FILE_WRITE, FILE_READ_WRITE}) {
        fd = open_file_raw(p.c_str(), access);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write_file_raw(fd, "xy", 2), 0);
        close_file_raw(fd);
    }
    EXPECT_EQ(open_file_raw(p.c_str(), 3), -1);
    EXPECT_LT(open_file_raw(path("missing").c_str(), FILE_READ), 0);

    char block[4];
    EXPECT_EQ(seek_file_raw(-1, 0), -1);
    EXPECT_EQ(read_file_raw(-1, block, 4), -1);
    EXPECT_EQ(write_file_raw(-1, block, 4), -1);
    EXPECT_EQ(lock_file_raw(-1, FILE_LOCK_SHARED), -1);
    EXPECT_EQ(close_file_raw(-1), -1);
}

TEST_F(Files, SyncingAndSecondNames) {
    std::string a = make("a", "the save");
    int fd = open_file_raw(a.c_str(), FILE_READ_WRITE);
    EXPECT_EQ(sync_file_raw(fd), 0);
    close_file_raw(fd);
    EXPECT_EQ(sync_file_raw(-1), -1);
    EXPECT_EQ(sync_directory_of(a.c_str()), 0);
    EXPECT_EQ(sync_directory_of(path("none/x").c_str()), 1);

    std::string b = path("b");
    ASSERT_EQ(link_or_copy_file(a.c_str(), b.c_str()), 0);
    struct stat sa, sb;
    ASSERT_EQ(stat(a.c_str(), &sa), 0);
    ASSERT_EQ(stat(b.c_str(), &sb), 0);
    EXPECT_EQ(sa.st_ino, sb.st_ino);  // a hard link where the file system has them
    EXPECT_EQ(link_or_copy_file(a.c_str(), b.c_str()), 1) << "an existing name is never replaced";
    EXPECT_EQ(link_or_copy_file(path("none").c_str(), path("c").c_str()), -1);

    // A directory has no hard links, and its copy fails without leaving a half-made file.
    std::filesystem::create_directory(path("d"));
    EXPECT_EQ(link_or_copy_file(path("d").c_str(), path("e").c_str()), 1);
    EXPECT_FALSE(exists(path("e")));

    // Across file systems the second name is a copy.
    struct stat shm;
    if (stat("/dev/shm", &shm) == 0 && shm.st_dev != sa.st_dev) {
        std::string far = "/dev/shm/" + std::filesystem::path(dir).filename().string();
        ASSERT_EQ(link_or_copy_file(a.c_str(), far.c_str()), 0);
        FILE *f = open_file(far.c_str(), "r");
        char line[32];
        EXPECT_EQ(read_text_line(f, line, sizeof(line)), 0);
        EXPECT_STREQ(line, "the save");
        close_file(f);
        remove_file(far.c_str());
    }
}

TEST_F(Files, LocksExcludeOtherOpeners) {
    std::string p = make("scores.raw", "0000");
    int holder = open_file_raw(p.c_str(), FILE_READ_WRITE);
    int other = open_file_raw(p.c_str(), FILE_READ_WRITE);
    ASSERT_GE(holder, 0);
    ASSERT_GE(other, 0);

    EXPECT_EQ(lock_file_raw(holder, FILE_LOCK_EXCLUSIVE), 0);
    EXPECT_NE(flock(other, LOCK_SH | LOCK_NB), 0);
    EXPECT_EQ(lock_file_raw(holder, FILE_UNLOCK), 0);
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    flock(other, LOCK_UN);

    EXPECT_EQ(lock_file_raw(holder, FILE_LOCK_SHARED), 0);
    EXPECT_EQ(flock(other, LOCK_SH | LOCK_NB), 0);  // readers share
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(lock_file_raw(holder, 7), -1);

    close_file_raw(other);
    close_file_raw(holder);
    EXPECT_EQ(lock_file_raw(holder, FILE_LOCK_EXCLUSIVE), 1);  // not an open descriptor
}

TEST_F(Files, TextIsNewerLooksInTheEditDirectory) {
    char saved[DIR_PATH_MAX];
    copy_bounded(saved, dir_edit, sizeof(saved));
    copy_bounded(dir_edit, dir.c_str(), sizeof(dir_edit));

    make("monster.txt", "N:1\n");
    int cache = create_file_new(path("monster.raw").c_str(), 0644);
    ASSERT_GE(cache, 0);
    auto set_times = [&](time_t text, time_t raw) {
        timespec t[2] = {{text, 0}, {text, 0}}, r[2] = {{raw, 0}, {raw, 0}};
        utimensat(AT_FDCWD, path("monster.txt").c_str(), t, 0);
        futimens(cache, r);
    };
    set_times(2000, 1000);
    EXPECT_EQ(text_is_newer(cache, "monster.txt"), -1);
    set_times(1000, 1000);
    EXPECT_EQ(text_is_newer(cache, "monster.txt"), 0);
    set_times(1000, 2000);
    EXPECT_EQ(text_is_newer(cache, "monster.txt"), 0);
    EXPECT_EQ(text_is_newer(cache, "absent.txt"), 0);
    close_file_raw(cache);

    copy_bounded(dir_edit, saved, sizeof(dir_edit));
}
