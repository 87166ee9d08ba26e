// The random artifact birth option through the headless front end: a new character with it gets
// artifacts of its own, the spoiler file and the debug menu show them, and they last through a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/headless_run.h"

namespace {

// From the sex menu into the birth options (page 6), down to the random artifact line, on.
const std::string RANDOM_ARTIFACTS_ON = "n=6" + std::string("2222222") + "y\\e\\e" + "aaa\\rTester\\r\\r";
const std::string FIRST_DEBUG = "^A\\r\\ry";  // Ctrl-A, its two warning lines and yes
const std::string WRITE_SPOILERS = "f\\r\\r\\r\\r\\e";  // and out of the command menu the last Return opens

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The artifact names of a spoiler file: the lines that do not start with a space, after the heading.
std::vector<std::string> spoiler_names(const std::string &text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != ' ') names.push_back(line);
    }
    return names;
}

}  // namespace

TEST(RandomArtifacts, ANewCharacterGetsItsOwnAndKeepsThemThroughASave) {
    headless_game fixed, random;
    std::string spoilers = "/user/spoil_artifacts.txt";
    ASSERT_EQ(fixed.run(new_character_keys() + FIRST_DEBUG + WRITE_SPOILERS, "--seed=5").status, 0);
    std::vector<std::string> fixed_names = spoiler_names(read_file(fixed.lib + spoilers));
    ASSERT_GT(fixed_names.size(), 100u);

    headless_result made = random.run(RANDOM_ARTIFACTS_ON + FIRST_DEBUG + WRITE_SPOILERS + "^X", "--seed=5");
    ASSERT_EQ(made.status, 0) << made.errors;
    std::string first = read_file(random.lib + spoilers);
    std::vector<std::string> names = spoiler_names(first);
    ASSERT_EQ(names.size(), fixed_names.size()) << first.substr(0, 300);
    std::string remade;  // an artifact the fixed set does not have
    int kept = 0;
    for (const std::string &name : names) {
        bool is_fixed = std::find(fixed_names.begin(), fixed_names.end(), name) != fixed_names.end();
        if (is_fixed) ++kept;
        if (!is_fixed && remade.empty()) remade = name;
    }
    EXPECT_FALSE(remade.empty());
    EXPECT_GE(kept, 15);   // the lights, amulets and rings and the guardians' drops stay
    EXPECT_LT(kept, 30);
    EXPECT_NE(first.find("of Velmire\n"), std::string::npos);

    // Loaded again, the same artifacts, and the debug menu makes one by its new name.
    std::filesystem::remove(random.lib + spoilers);
    headless_result loaded =
        random.run("^A" + WRITE_SPOILERS + "^Aa" + remade + "\\r^Aii", "--seed=9 Tester");  // marked: no warning
    ASSERT_EQ(loaded.status, 0) << loaded.errors;
    EXPECT_EQ(read_file(random.lib + spoilers), first);
    EXPECT_FALSE(screen_has(loaded, u8"その名前の伝説のアイテムはない。")) << loaded.screen;
    std::string row;
    for (const std::string &r : loaded.rows) {
        if (r.find(utf8(u8"★")) != std::string::npos) row = r;
    }
    ASSERT_FALSE(row.empty()) << loaded.screen;
    // Its Japanese name is a new one too: no name of a remade record of the content file is in it.
    std::istringstream content(read_file(std::string(VELMIRE_SOURCE_DIR) + "/lib/edit/jp/artifact.txt"));
    std::string line;
    int number = 0, tval = 0;
    while (std::getline(content, line)) {
        if (line.rfind("N:", 0) == 0) number = std::stoi(line.substr(2));
        if (line.rfind("I:", 0) == 0) tval = std::stoi(line.substr(2));
        bool remade_record = number >= 16 && number != 34 && number != 111 && tval != 39 && tval != 40 && tval != 45;
        if (remade_record && line.rfind("J:N:", 0) == 0) {
            EXPECT_EQ(row.find(line.substr(4)), std::string::npos) << row;
        }
    }
}
