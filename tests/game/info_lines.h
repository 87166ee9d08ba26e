// Editing a copy of an info text file line by line, for whole-game tests that change the content.
#pragma once

#include <fstream>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

using info_lines = std::vector<std::string>;

inline info_lines read_lines(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    info_lines out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

inline void write_lines(const std::string &path, const info_lines &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string &line : text) out << line << '\n';
}

// The colon-separated fields of a line, and a line made of fields again.
inline std::vector<std::string> fields(const std::string &line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ':');) out.push_back(f);
    return out;
}

inline std::string joined(const std::vector<std::string> &f) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? ":" : "") + f[i];
    return out;
}

// The first level-0 race other than the player's becomes the town's only inhabitant: its blows, spells
// and flags are dropped, the fields of its I: line named in `info` take their new values, and `extra`
// lines are added to it; the other level-0 races move one level down. False when no race was found.
inline bool one_townsperson(const std::string &path, const std::vector<std::pair<size_t, std::string>> &info,
                            const info_lines &extra) {
    info_lines out;
    std::vector<info_lines> blocks(1);
    for (const std::string &line : read_lines(path)) {
        if (line.rfind("N:", 0) == 0) blocks.emplace_back();
        blocks.back().push_back(line);
    }
    bool chosen = false;
    for (info_lines &block : blocks) {
        bool town = false, player_race = false;
        for (const std::string &line : block) {
            if (line.rfind("N:0:", 0) == 0) player_race = true;
            if (line.rfind("W:0:", 0) == 0) town = true;
        }
        if (!town || player_race || chosen) {
            for (std::string &line : block)
                if (town && !player_race && line.rfind("W:0:", 0) == 0) line[2] = '1';
            out.insert(out.end(), block.begin(), block.end());
            continue;
        }
        chosen = true;
        for (const std::string &line : block) {
            if (line.rfind("B:", 0) == 0 || line.rfind("S:", 0) == 0 || line.rfind("F:", 0) == 0) continue;
            if (line.rfind("I:", 0) != 0) {
                out.push_back(line);
                continue;
            }
            std::vector<std::string> f = fields(line);
            for (const auto &[at, value] : info) f[at] = value;
            out.push_back(joined(f));
        }
        out.insert(out.end(), extra.begin(), extra.end());
    }
    write_lines(path, out);
    return chosen;
}

// Every level-0 race but the player's becomes so rare that it is never drawn: the town has no one
// in it (the town's races stay, which the game asks for).
inline void no_townspeople(info_lines &text) {
    bool player_race = false;
    for (std::string &line : text) {
        if (line.rfind("N:", 0) == 0) player_race = line.rfind("N:0:", 0) == 0;
        if (player_race || line.rfind("W:0:", 0) != 0) continue;
        std::vector<std::string> f = fields(line);
        f[2] = "255";
        line = joined(f);
    }
}

// The first race takes the hit die given, so that the character outlasts a long fight.
inline void hardy_first_race(const std::string &path, const std::string &hit_die) {
    info_lines text = read_lines(path);
    for (std::string &line : text) {
        if (line.rfind("X:", 0) != 0) continue;
        std::vector<std::string> f = fields(line);
        f[1] = hit_die;
        line = joined(f);
        break;
    }
    write_lines(path, text);
}

// The first class's last starting item (its last E: line) becomes the line given; false when the
// class file has no starting item before the second class.
inline bool replace_first_class_last_item(const std::string &classes, const std::string &item_line) {
    info_lines text = read_lines(classes);
    int classes_seen = 0;
    size_t last_item = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i].rfind("N:", 0) == 0 && ++classes_seen > 1) break;
        if (text[i].rfind("E:", 0) == 0) last_item = i;
    }
    if (last_item == 0) return false;
    text[last_item] = item_line;
    write_lines(classes, text);
    return true;
}
