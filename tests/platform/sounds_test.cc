// The sound list: names by message type, "sound.cfg" read with the files that exist, and the
// shipped sounds as the sound maker makes them.
#include "platform/linux/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "term/message_types.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory that lives as long as the object, so a test that stops early at a failed
// ASSERT still has it removed.
struct sound_dir {
    std::string path;
    sound_dir() {
        std::string pattern = (fs::temp_directory_path() / "velmire-sound-XXXXXX").string();
        // mkdtemp writes over the six X's in place, which is why the pattern is a string variable
        // and not a temporary. The finished name is copied into path.
        path = mkdtemp(pattern.data());
    }
    ~sound_dir() {
        // Passing an error_code keeps remove_all from throwing file system errors out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void write(const std::string &name, const std::string &text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a test reads the directory.
        std::ofstream(path + "/" + name, std::ios::binary) << text;
    }
};

std::string read_all(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Sounds, EachMessageTypeHasItsName) {
    // MSG_GENERIC and MSG_MAX stand for the types without a sound: they give an empty string, not
    // null, as EXPECT_STREQ tells the two apart.
    struct {
        int type;
        const char *name;
    } cases[] = {
        {MSG_GENERIC, ""},        {MSG_HIT, "hit"},          {MSG_BELL, "bell"},
        {MSG_ZAP, "zap_rod"},     {MSG_BR_ELEC, "breathe_elec"}, {MSG_SUM_WRAITH, "summon_ringwraith"},
        {MSG_CREATE_TRAP, "mon_create_trap"}, {MSG_HITPOINT_WARN, "hitpoint_warn"}, {MSG_MAX, ""},
    };
    for (const auto &c : cases) EXPECT_STREQ(sound_name(c.type), c.name) << c.type;
}

TEST(Sounds, TheListKeepsFilesThatExistUnderKnownNames) {
    sound_dir dir;
    dir.write("a.wav", "x");
    dir.write("b.wav", "x");
    std::string many;
    // Twenty names must be more than SOUND_FILES_MAX, or at least as many, for the size check on
    // MSG_KILL to hold.
    for (int i = 0; i < 20; ++i) many += " a.wav";
    dir.write("sound.cfg",
              "; a comment\n"
              "[Other]\n"
              "miss = a.wav\n"
              "[sound]\n"
              "  HIT = a.wav missing.wav b.wav\n"
              "kill =" + many + "\n"
              "no_such_sound = a.wav\n"
              "# another comment\n");
    sound_list list;
    ASSERT_TRUE(read_sound_list(dir.path, list));
    // Of the three names on the HIT line, missing.wav is dropped and b.wav moves up to index 1.
    // This is an ASSERT because the next line reads that index.
    ASSERT_EQ(list.files[MSG_HIT].size(), 2u);
    EXPECT_EQ(list.files[MSG_HIT][1], dir.path + "/b.wav");
    EXPECT_TRUE(list.files[MSG_MISS].empty());  // outside [Sound]
    EXPECT_EQ(list.files[MSG_KILL].size(), static_cast<size_t>(SOUND_FILES_MAX));
    // A number past the end still gives a file: 3 with two files lands on index 1, as 3 % 2 does.
    EXPECT_EQ(*pick_sound(list, MSG_HIT, 3), dir.path + "/b.wav");
    EXPECT_EQ(pick_sound(list, MSG_MISS, 0), nullptr);
    EXPECT_EQ(pick_sound(list, -1, 0), nullptr);
}

TEST(Sounds, AMissingListReadsAsNone) {
    sound_dir dir;
    sound_list list;
    EXPECT_FALSE(read_sound_list(dir.path + "/nowhere", list));
    EXPECT_EQ(pick_sound(list, MSG_HIT, 0), nullptr);
}

TEST(Sounds, TheShippedListNamesKnownSoundsAndExistingFiles) {
    std::string dir = std::string(VELMIRE_SOURCE_DIR) + "/lib/xtra/sound";
    std::ifstream in(dir + "/sound.cfg");
    ASSERT_TRUE(in);
    int listed = 0;
    for (std::string line; std::getline(in, line);) {
        // Comments in the shipped list must start with '#'. A line starting with ';' would be read
        // here as a sound name and fail.
        if (line.empty() || line[0] == '#' || line[0] == '[') continue;
        std::istringstream words(line);
        std::string name, eq, file;
        words >> name >> eq;
        bool known = false;
        for (int t = 0; t < MSG_MAX; ++t) known |= name == sound_name(t);
        EXPECT_TRUE(known) << name;
        while (words >> file) EXPECT_TRUE(fs::is_regular_file(dir + "/" + file)) << file;
        ++listed;
    }
    // Without this, a list with no entries would pass, as the loop would have checked nothing.
    EXPECT_GT(listed, 0);
}

// The committed sounds are what the sound maker writes, give or take a level of rounding.
TEST(Sounds, TheShippedSoundsAreTheSoundMakers) {
    sound_dir made;
    ASSERT_EQ(std::system((std::string("'") + VELMIRE_MAKE_SOUNDS + "' '" + made.path + "'").c_str()), 0);
    std::string shipped = std::string(VELMIRE_SOURCE_DIR) + "/lib/xtra/sound";
    int files = 0;
    // The walk goes over the freshly made files, so an extra file among the shipped ones goes
    // unnoticed here.
    for (const auto &entry : fs::directory_iterator(made.path)) {
        ++files;
        std::string name = entry.path().filename().string();
        std::string ours = read_all(entry.path().string()), theirs = read_all(shipped + "/" + name);
        ASSERT_EQ(ours.size(), theirs.size()) << name;
        ASSERT_EQ(ours.substr(0, 44), theirs.substr(0, 44)) << name;  // the header
        int worst = 0;
        // The bytes are compared as unsigned. As signed values, neighbours 0x7F and 0x80 would be
        // 127 and -128, a difference of 255 instead of 1.
        for (size_t i = 44; i < ours.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<unsigned char>(ours[i]) - static_cast<unsigned char>(theirs[i])));
        EXPECT_LE(worst, 1) << name;
    }
    EXPECT_GT(files, 10);
}
