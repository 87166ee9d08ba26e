// A breathing monster through the headless front end: the lib tree is a copy of the game's own, changed
// so that the town holds one inhabitant, a quick fire-breather that hunts the character, and the first
// race is hardy. It breathes at the character, and the monster recall then tells of the breath.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/headless_run.h"
#include "game/info_lines.h"

namespace fs = std::filesystem;

namespace {

using lines = info_lines;

// The first level-0 race other than the player's becomes the town's only inhabitant: a fast unique with
// plenty of hit points that sees the whole town, never sleeps, has no blows and breathes fire every turn;
// the other level-0 races move one level down.
void one_fire_breather(const std::string &path) {
    lines in = read_lines(path), out;
    std::vector<lines> blocks(1);
    for (const std::string &line : in) {
        if (line.rfind("N:", 0) == 0) blocks.emplace_back();
        blocks.back().push_back(line);
    }
    bool chosen = false;
    for (lines &block : blocks) {
        bool town = false, player_race = false;
        for (const std::string &line : block) {
            if (line.rfind("N:0:", 0) == 0) player_race = true;
            if (line.rfind("W:0:", 0) == 0) town = true;
        }
        if (!town || player_race) {
            out.insert(out.end(), block.begin(), block.end());
            continue;
        }
        for (std::string &line : block) {
            if (chosen && line.rfind("W:0:", 0) == 0) line[2] = '1';
        }
        if (chosen) {
            out.insert(out.end(), block.begin(), block.end());
            continue;
        }
        chosen = true;
        for (const std::string &line : block) {
            if (line.rfind("B:", 0) == 0 || line.rfind("S:", 0) == 0 || line.rfind("F:", 0) == 0) continue;
            if (line.rfind("I:", 0) == 0) {
                std::vector<std::string> f = fields(line);
                f[1] = "120", f[2] = "3d3", f[3] = "100", f[5] = "0";  // speed, hit dice, sight, sleep
                out.push_back(joined(f));
                continue;
            }
            out.push_back(line);
        }
        out.push_back("S:1_IN_1 | BR_FIRE");
        out.push_back("F:UNIQUE | FORCE_MAXHP | NEVER_BLOW");
    }
    ASSERT_TRUE(chosen);
    write_lines(path, out);
}

// The first race takes a huge hit die, so that the character outlasts the breaths.
void hardy_first_race(const std::string &path) {
    lines text = read_lines(path);
    for (std::string &line : text) {
        if (line.rfind("X:", 0) != 0) continue;
        std::vector<std::string> f = fields(line);
        f[1] = "200";
        line = joined(f);
        break;
    }
    write_lines(path, text);
}

struct breath_game : headless_game {
    breath_game() {
        std::string edit = lib + "/edit/jp/";
        one_fire_breather(edit + "monster.txt");
        hardy_first_race(edit + "p_race.txt");
        without_shop_stock();  // the breath comes on the draws of a town whose shops stocked nothing
        for (const auto &entry : fs::directory_iterator(lib + "/data/jp"))
            if (entry.path().extension() == ".raw") fs::remove(entry.path());  // read the changed text files
    }
};

}  // namespace

TEST(MonsterBreath, TheBreatherBreathesAndItsRecallTellsOfTheBreath) {
    breath_game game;
    headless_result r = game.run(new_character_keys() + std::string(20, ',') + "^P");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"火炎のブレスを吐いた。")) << r.screen;

    r = game.run(new_character_keys() + std::string(20, ',') + "\\e\\e\\e/tyr");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"それは火炎のブレスを吐くことがある(")) << r.screen;
}
