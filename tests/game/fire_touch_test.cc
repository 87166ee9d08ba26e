// A monster's fire touch burning scrolls in the pack, through the headless front end. The lib tree is a
// copy of the game's own, changed so that the town holds one townsperson, a quick fire-toucher that hunts
// the character, and the character starts hardy and with a stack of scrolls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/headless_run.h"
#include "game/info_lines.h"

namespace fs = std::filesystem;

namespace {

using lines = info_lines;

// The first level-0 race other than the player's becomes the town's only inhabitant: a fast unique that
// sees the whole town, never sleeps, walks straight at the player and touches with fire; the other
// level-0 races move one level down.
void one_fire_toucher(const std::string &path) {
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
                f[1] = "120", f[3] = "100", f[5] = "0";  // speed, sight, sleep
                out.push_back(joined(f));
                continue;
            }
            out.push_back(line);
        }
        out.push_back("B:TOUCH:FIRE:1d1");
        out.push_back("F:UNIQUE");
    }
    ASSERT_TRUE(chosen);
    write_lines(path, out);
}

// The first race takes a huge hit die, so that the character outlasts a long series of touches.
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

// The first class's last starting item becomes sixty scrolls of the first scroll kind.
void scrolls_for_first_class(const std::string &classes, const std::string &objects) {
    std::string sval;
    for (const std::string &line : read_lines(objects)) {
        if (line.rfind("I:70:", 0) == 0) {
            sval = fields(line)[2];
            break;
        }
    }
    ASSERT_FALSE(sval.empty());
    lines text = read_lines(classes);
    int classes_seen = 0;
    size_t last_item = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i].rfind("N:", 0) == 0 && ++classes_seen > 1) break;
        if (text[i].rfind("E:", 0) == 0) last_item = i;
    }
    ASSERT_GT(last_item, 0u);
    text[last_item] = "E:70:" + sval + ":60:60";
    write_lines(classes, text);
}

}  // namespace

TEST(FireTouch, BurnsScrollsInThePack) {
    headless_game game;
    game.without_shop_stock();
    std::string edit = game.lib + "/edit/jp/";
    one_fire_toucher(edit + "monster.txt");
    hardy_first_race(edit + "p_race.txt");
    scrolls_for_first_class(edit + "p_class.txt", edit + "object.txt");
    for (const auto &entry : fs::directory_iterator(game.lib + "/data/jp"))
        if (entry.path().extension() == ".raw") fs::remove(entry.path());  // read the changed text files

    headless_result r = game.run(new_character_keys() + std::string(150, ',') + "^P");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(screen_has(r, u8"全身が炎に包まれた！")) << r.screen;
    EXPECT_TRUE(screen_has(r, u8"破壊された！")) << r.screen;
}
