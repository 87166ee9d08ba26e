// A new character of each class goes shopping in the town through the headless front end. It buys
// food and a light at the general store, a weapon at the weaponsmith, a book of its realm when it
// casts, a healing potion at the temple or the alchemist and something at every other shop; it is
// turned away by a shop that buys none of what it carries; then it sells at each shop what it
// bought there, for the price the shop offers.
//
// The shelves differ from class to class (the rolls at birth draw differently), and the keys of a
// run cannot look at the screen, so each class is played on one seed a few times over, every run
// replaying the last one's keys and going further: the town, a look at every shelf, the purchases,
// the sales, and the sales again stopped at the last offer. Screens along the way are read from the
// game's own screen dumps (")") and character dump ("C" then "f").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <sstream>

#include "foundation/encoding.h"
#include "game/headless_run.h"
#include "game/info_lines.h"
#include "object/object_constants.h"

namespace fs = std::filesystem;

namespace {

constexpr int SHOPS = 6;  // the general store to the magic shop; the black market is 6, the home 7
constexpr int ENTRANCES = 8;
constexpr int MAP_COL = 13;

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string as_utf8(const std::string &sjis) { return sjis_to_utf8(sjis.data(), sjis.size()); }

// One entry per terminal cell: a wide character fills its first cell and leaves the second empty.
std::vector<std::string> cells_of(const std::string &row) {
    std::vector<std::string> cells;
    for (size_t i = 0; i < row.size();) {
        unsigned char c = static_cast<unsigned char>(row[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::string ch = row.substr(i, len);
        cells.push_back(ch);
        bool halfwidth = ch >= "\xEF\xBD\xA1" && ch <= "\xEF\xBE\x9F" && len == 3;
        if (len > 1 && !halfwidth) cells.emplace_back();
        i += len;
    }
    return cells;
}

std::string trimmed(const std::string &s) {
    size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
    return from == std::string::npos ? "" : s.substr(from, to - from + 1);
}

// The cells from..to (exclusive) of a row as text.
std::string cells_text(const std::string &row, size_t from, size_t to = 1000) {
    std::vector<std::string> cells = cells_of(row);
    std::string out;
    for (size_t i = from; i < std::min(to, cells.size()); ++i) out += cells[i];
    return out;
}

// The number that follows the label in the row, or -1.
long number_after(const std::string &row, const std::string &label) {
    size_t at = row.find(label);
    if (at == std::string::npos) return -1;
    const char *p = row.c_str() + at + label.size();
    while (*p == ' ' || *p == '$') ++p;
    if (*p < '0' || *p > '9') return -1;
    return std::strtol(p, nullptr, 10);
}

// The rows of one of the game's HTML screen dumps (UTF-8), without the colour tags.
std::vector<std::string> dump_rows(const std::string &path) {
    std::string html = read_file(path);
    size_t from = html.find("<PRE><TT>\n"), to = html.find("</TT></PRE>");
    if (from == std::string::npos || to == std::string::npos) return {};
    std::string text;
    for (size_t i = from + 10; i < to; ++i) {
        if (html[i] == '<') {
            i = html.find('>', i);
            continue;
        }
        if (html[i] == '&') {
            for (const auto &[entity, c] : {std::pair{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}}) {
                if (html.compare(i, std::strlen(entity), entity) == 0) {
                    text += c;
                    i += std::strlen(entity) - 1;
                    break;
                }
            }
            continue;
        }
        text += html[i];
    }
    std::vector<std::string> rows;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) rows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return rows;
}

std::string joined_rows(const std::vector<std::string> &rows) {
    std::string out;
    for (const std::string &row : rows) out += row + "\n";
    return out;
}

bool rows_have(const std::vector<std::string> &rows, const std::string &text) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string &r) { return r.find(text) != std::string::npos; });
}

// --- What the names on the shelves are: every kind's Japanese name as the game shows it known.

struct kind_name {
    int tval = 0, sval = 0;
};

std::map<std::string, kind_name> shown_kind_names(const std::string &object_file) {
    std::map<std::string, kind_name> out;
    kind_name k;
    std::stringstream lines(as_utf8(read_file(object_file)));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("I:", 0) == 0) {
            std::vector<std::string> f = fields(line);
            k = {std::atoi(f[1].c_str()), std::atoi(f[2].c_str())};
        }
        if (line.rfind("J:N:", 0) != 0) continue;
        std::string name = line.substr(4);
        switch (k.tval) {
        case TV_POTION: out[name + utf8(u8"の薬")] = k; break;
        case TV_SCROLL: out[name + utf8(u8"の巻物")] = k; break;
        case TV_MAGIC_BOOK: out[utf8(u8"呪文書") + name] = k; break;
        case TV_PRAYER_BOOK: out[utf8(u8"祈祷書") + name] = k; break;
        case TV_RING: out[name + utf8(u8"指輪")] = k; break;
        case TV_AMULET: out[name + utf8(u8"アミュレット")] = k; break;
        case TV_STAFF: out[name + utf8(u8"杖")] = k; break;
        case TV_WAND: out[name + utf8(u8"魔法棒")] = k; break;
        case TV_ROD: out[name + utf8(u8"ロッド")] = k; break;
        default: out[name] = k; break;
        }
    }
    return out;
}

// A name without the count in front ("99個の 保存食" is "保存食"), and that count (1 when none).
std::pair<std::string, int> without_count(const std::string &name) {
    if (name.empty() || name[0] < '0' || name[0] > '9') return {name, 1};
    size_t of = name.find(utf8(u8"の "));
    if (of == std::string::npos) return {name, 1};
    return {name.substr(of + utf8(u8"の ").size()), std::atoi(name.c_str())};
}

// The kind a shown name is of: the longest known name it starts with, followed by nothing or by
// what the game writes after a name (dice, armour, turns of light, charges).
kind_name kind_of(const std::map<std::string, kind_name> &kinds, const std::string &shown) {
    std::string name = without_count(shown).first;
    kind_name best;
    size_t best_len = 0;
    for (const auto &[known, k] : kinds) {
        if (known.size() <= best_len || name.compare(0, known.size(), known) != 0) continue;
        char next = name.size() > known.size() ? name[known.size()] : '\0';
        if (next == '\0' || next == '(' || next == '[' || next == ' ') best = k, best_len = known.size();
    }
    return best;
}

// --- The town and walking in it.

struct spot {
    int row = -1, col = -1;
    bool operator==(const spot &o) const { return row == o.row && col == o.col; }
};

struct town_map {
    std::vector<std::vector<std::string>> cells;  // the screen's cells, rows 1 and below
    spot start;
    std::array<spot, ENTRANCES> entrance;
};

town_map read_town(const std::vector<std::string> &rows) {
    town_map town;
    for (const std::string &row : rows) town.cells.push_back(cells_of(row));
    for (int y = 1; y < static_cast<int>(town.cells.size()); ++y) {
        for (int x = MAP_COL; x < static_cast<int>(town.cells[y].size()); ++x) {
            const std::string &c = town.cells[y][x];
            if (c == "@") town.start = {y, x};
            if (c.size() == 1 && c[0] >= '1' && c[0] < '1' + ENTRANCES) town.entrance[c[0] - '1'] = {y, x};
        }
    }
    return town;
}

// The digit keys that walk from one grid to an entrance over open ground, never across another
// entrance (stepping on one goes in); empty when there is no way.
std::string walk_keys(const town_map &town, spot from, int to_entrance) {
    static const int step_row[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
    static const int step_col[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    spot goal = town.entrance[to_entrance];
    auto open = [&](int y, int x) {
        if (y < 1 || y >= static_cast<int>(town.cells.size()) || x < MAP_COL ||
            x >= static_cast<int>(town.cells[y].size()))
            return false;
        const std::string &c = town.cells[y][x];
        return c == "." || c == "@" || c == ">" || (spot{y, x} == goal);
    };
    std::map<std::pair<int, int>, std::pair<std::pair<int, int>, int>> came;  // grid -> (previous, key)
    std::queue<spot> todo;
    todo.push(from);
    came[{from.row, from.col}] = {{-1, -1}, 0};
    while (!todo.empty()) {
        spot at = todo.front();
        todo.pop();
        if (at == goal) break;
        if (!(at == from) && town.cells[at.row][at.col] != "." && town.cells[at.row][at.col] != ">" &&
            town.cells[at.row][at.col] != "@")
            continue;
        for (int key : {2, 8, 4, 6, 1, 3, 7, 9}) {
            spot next{at.row + step_row[key], at.col + step_col[key]};
            if (!open(next.row, next.col) || came.count({next.row, next.col})) continue;
            came[{next.row, next.col}] = {{at.row, at.col}, key};
            todo.push(next);
        }
    }
    if (!came.count({goal.row, goal.col})) return "";
    std::string keys;
    for (std::pair<int, int> at{goal.row, goal.col}; at != std::make_pair(from.row, from.col);) {
        auto [previous, key] = came[at];
        keys.insert(keys.begin(), static_cast<char>('0' + key));
        at = previous;
    }
    return keys;
}

// --- What the shops show.

struct stock_entry {
    std::string name;  // as shown, with its count
    int count = 1;
    long price = 0;
    kind_name kind;
};

// The stock lines of a store screen dump: "a) NAME ... PRICE" on rows 6 to 17.
std::vector<stock_entry> stock_lines(const std::vector<std::string> &rows,
                                     const std::map<std::string, kind_name> &kinds) {
    std::vector<stock_entry> out;
    for (size_t y = 6; y < std::min<size_t>(18, rows.size()); ++y) {
        const std::string &row = rows[y];
        if (row.size() < 4 || row[1] != ')' || row[0] != static_cast<char>('a' + (y - 6))) continue;
        stock_entry e;
        e.name = trimmed(cells_text(row, 3, 57));
        e.count = without_count(e.name).second;
        e.price = std::strtol(trimmed(cells_text(row, 68)).c_str(), nullptr, 10);
        e.kind = kind_of(kinds, e.name);
        out.push_back(e);
    }
    return out;
}

// The shop's name on a store screen ("%s (%ld)" at row 3, column 50), or the home's.
std::string shop_name(const std::vector<std::string> &rows) {
    if (rows.size() < 4) return "";
    if (rows[3].find(utf8(u8"我が家")) != std::string::npos) return utf8(u8"我が家");
    std::string text = trimmed(cells_text(rows[3], 50));
    return text.substr(0, text.rfind(" ("));
}

long shop_gold(const std::vector<std::string> &rows) {
    for (const std::string &row : rows)
        if (long gold = number_after(row, utf8(u8"手持ちのお金:")); gold >= 0) return gold;
    return -1;
}

// What the town's help promises: the name behind each entrance number ("--- 1 灯火雑貨店 ---").
std::array<std::string, ENTRANCES> help_names(const std::string &help_file) {
    std::array<std::string, ENTRANCES> out;
    std::stringstream lines(as_utf8(read_file(help_file)));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("--- ", 0) != 0 || line.size() < 6 || line[4] < '1' || line[4] >= '1' + ENTRANCES) continue;
        std::string name = line.substr(6);
        out[line[4] - '1'] = name.substr(0, name.find(" ---"));
    }
    return out;
}

// The pack in a character dump: "a) NAME" lines after the pack's heading; and the gold.
struct character_dump {
    std::vector<std::pair<char, std::string>> pack;
    long gold = -1;
};

character_dump read_character_dump(const std::string &path) {
    character_dump out;
    std::stringstream lines(read_file(path));
    bool in_pack = false;
    for (std::string line; std::getline(lines, line);) {
        if (out.gold < 0) out.gold = number_after(line, utf8(u8"所持金"));
        if (line.find(utf8(u8"[ キャラクタの持ち物 ]")) != std::string::npos) in_pack = true;
        else if (in_pack && line.find("[ ") != std::string::npos) in_pack = false;
        if (in_pack && line.size() > 3 && line[1] == ')' && line[2] == ' ') out.pack.push_back({line[0], line.substr(3)});
    }
    return out;
}

// --- One class's visit.

struct purchase {
    int shop;
    stock_entry entry;
    std::string why;
};

struct class_case {
    char key;        // the class's letter in the birth menu
    int book_tval;   // the realm's books, 0 for a class that does not cast
    int refuses;     // a shop that buys nothing of the class's starting kit
};

const class_case classes[] = {
    {'a', 0, 5},               // 傭兵: potions, torches, armour, a blade; the magic shop wants none
    {'b', TV_MAGIC_BOOK, 1},   // 霧織り: no armour to sell
    {'c', TV_PRAYER_BOOK, 1},  // 鐘守り
    {'d', TV_MAGIC_BOOK, 0},   // 影歩き: neither food nor light
    {'e', TV_MAGIC_BOOK, 1},   // 沼の番人
    {'f', TV_PRAYER_BOOK, 5},  // 誓約騎士
    {'g', TV_MAGIC_BOOK, 0},   // 刻印剣士
};

void PrintTo(const class_case &c, std::ostream *out) { *out << "class " << c.key; }

bool is_healing(const kind_name &k) {
    return k.tval == TV_POTION && (k.sval == SV_POTION_CURE_LIGHT || k.sval == SV_POTION_CURE_SERIOUS ||
                                   k.sval == SV_POTION_CURE_CRITICAL || k.sval == SV_POTION_HEALING);
}

bool is_weapon(const kind_name &k) { return k.tval == TV_SWORD || k.tval == TV_HAFTED || k.tval == TV_POLEARM; }

// The cheapest entry that passes, or -1.
template <class Test>
int cheapest(const std::vector<stock_entry> &stock, Test passes) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(stock.size()); ++i)
        if (passes(stock[i]) && (best < 0 || stock[i].price < stock[best].price)) best = i;
    return best;
}

class shopping : public testing::TestWithParam<class_case> {
protected:
    headless_game game;
    std::map<std::string, kind_name> kinds;
    town_map town;
    spot at;  // where the keys so far leave the character
    int dumps = 0;

    void SetUp() override {
        std::string edit = game.lib + "/edit/jp/";
        info_lines races = read_lines(edit + "monster.txt");
        no_townspeople(races);  // nobody wanders into the character's way
        write_lines(edit + "monster.txt", races);
        for (const auto &entry : fs::directory_iterator(game.lib + "/data/jp"))
            if (entry.path().extension() == ".raw") fs::remove(entry.path());
        // Messages go by without "-続く-", so that every key of a trade is the trade's own.
        std::ofstream(game.lib + "/user/user.prf") << "Y:auto_more\n";
        kinds = shown_kind_names(edit + "object.txt");
    }

    // Every run on the same seed, on a screen tall enough for the message log of a whole visit.
    // The character dump of an earlier run goes, or the game would ask whether to write over it.
    headless_result play(const std::string &keys) const {
        fs::remove(game.lib + "/user/pack.txt");
        return game.run(keys, "--size=80x120");
    }

    std::string new_character() const {
        return std::string("naa") + GetParam().key + "\\rTester\\r\\r";
    }

    // Keys that write the screen as it stands to a new dump; its name in *name.
    std::string dump(std::string *name) {
        *name = "shot" + std::to_string(++dumps) + ".html";
        return ")" + *name + "\\r";
    }
    std::vector<std::string> shown(const std::string &name) const { return dump_rows(game.lib + "/user/" + name); }

    std::string walk_to(int entrance) {
        std::string keys = walk_keys(town, at, entrance);
        EXPECT_FALSE(keys.empty()) << "no way to entrance " << entrance + 1;
        at = town.entrance[entrance];
        return keys;
    }
};

// Keys that buy one of the entry at `index` of a shop whose page is *page (0 or 1), then keep the
// model of the shelf in step.
std::string buy_keys(std::vector<stock_entry> &stock, int index, int *page) {
    std::string keys;
    if (index / 12 != *page) {
        keys += " ";
        *page = 1 - *page;
    }
    keys += "p";
    keys += static_cast<char>('a' + index % 12);
    if (stock[index].count > 1) keys += "\\r";  // one of them
    keys += "\\r";                              // the asked price
    if (--stock[index].count == 0) {
        stock.erase(stock.begin() + index);
        if (stock.size() <= 12) *page = 0;
    }
    return keys;
}

TEST_P(shopping, BuysWhatANewCharacterNeedsAndSellsItBack) {
    const class_case &c = GetParam();

    // The town, and the character's gold.
    headless_result first = play(new_character());
    ASSERT_EQ(first.status, 0) << first.errors;
    town = read_town(first.rows);
    ASSERT_GE(town.start.row, 0) << first.screen;
    long gold = -1;
    for (const std::string &row : first.rows)
        if (gold < 0) gold = number_after(cells_text(row, 0, MAP_COL), utf8(u8"＄"));
    ASSERT_GT(gold, 0) << first.screen;

    // A look behind every door: the name the help gives its number, and the shelves.
    std::array<std::string, ENTRANCES> promised = help_names(game.lib + "/help/jp/j_town.txt");
    std::array<std::vector<stock_entry>, SHOPS> stock;
    std::string look = new_character();
    std::array<std::pair<std::string, std::string>, ENTRANCES> looked;
    at = town.start;
    for (int e = 0; e < ENTRANCES; ++e) {
        ASSERT_GE(town.entrance[e].row, 0) << "no entrance " << e + 1 << "\n" << first.screen;
        look += walk_to(e) + dump(&looked[e].first) + " " + dump(&looked[e].second) + "\\e";
    }
    headless_result looking = play(look);
    ASSERT_EQ(looking.status, 0) << looking.errors;
    for (int e = 0; e < ENTRANCES; ++e) {
        std::vector<std::string> page1 = shown(looked[e].first), page2 = shown(looked[e].second);
        ASSERT_FALSE(promised[e].empty()) << "the help names no entrance " << e + 1;
        EXPECT_EQ(shop_name(page1), promised[e]) << "entrance " << e + 1 << "\n" << joined_rows(page1);
        if (e >= SHOPS) continue;
        stock[e] = stock_lines(page1, kinds);
        if (rows_have(page2, utf8(u8"(2ページ)"))) {
            std::vector<stock_entry> more = stock_lines(page2, kinds);
            stock[e].insert(stock[e].end(), more.begin(), more.end());
        }
        EXPECT_FALSE(stock[e].empty()) << "shop " << e << " is bare\n" << joined_rows(page1);
    }

    // What to buy where.
    std::vector<purchase> plan;
    auto want = [&](int shop, int index, const char *why) {
        if (index >= 0) plan.push_back({shop, stock[shop][index], why});
        return index >= 0;
    };
    bool food = want(0, cheapest(stock[0], [](const stock_entry &s) { return s.kind.tval == TV_FOOD; }), "food");
    bool light = want(0, cheapest(stock[0], [](const stock_entry &s) { return s.kind.tval == TV_LITE; }), "light");
    want(1, cheapest(stock[1], [](const stock_entry &) { return true; }), "armour");
    bool weapon = want(2, cheapest(stock[2], [](const stock_entry &s) { return is_weapon(s.kind); }), "weapon");
    int book_shop = c.book_tval == TV_PRAYER_BOOK ? 3 : 5;
    bool book = c.book_tval == 0 ||
                want(book_shop, cheapest(stock[book_shop], [&](const stock_entry &s) { return s.kind.tval == c.book_tval; }),
                     "book");
    int healing_shop = -1;
    for (int shop : {3, 4}) {
        int i = cheapest(stock[shop], [](const stock_entry &s) { return is_healing(s.kind); });
        if (healing_shop < 0 && want(shop, i, "healing")) healing_shop = shop;
    }
    for (int shop : {3, 4})
        if (std::none_of(plan.begin(), plan.end(), [&](const purchase &p) { return p.shop == shop; }))
            want(shop, cheapest(stock[shop], [](const stock_entry &) { return true; }), "something");
    EXPECT_TRUE(food && light && weapon && book && healing_shop >= 0)
        << "food " << food << " light " << light << " weapon " << weapon << " book " << book << " healing "
        << healing_shop;
    long total = 0;
    for (const purchase &p : plan) total += p.entry.price;
    ASSERT_LE(total, gold) << "a new character cannot pay for its first shopping";

    // Buying, with a refusal first where the starting kit has nothing the shop wants.
    at = town.start;
    std::string keys = new_character();
    std::vector<std::pair<std::string, purchase>> bought;  // the dump after each purchase, and what it was
    for (int shop = 0; shop < SHOPS; ++shop) {
        bool buys_here = std::any_of(plan.begin(), plan.end(), [&](const purchase &p) { return p.shop == shop; });
        if (!buys_here && shop != c.refuses) continue;
        keys += walk_to(shop);
        if (shop == c.refuses) keys += "s";  // turned away: the message is in the log below
        int page = 0;
        for (const purchase &p : plan) {
            if (p.shop != shop) continue;
            auto it = std::find_if(stock[shop].begin(), stock[shop].end(),
                                   [&](const stock_entry &s) { return s.name == p.entry.name; });
            keys += buy_keys(stock[shop], static_cast<int>(it - stock[shop].begin()), &page);
            bought.push_back({"", p});
            keys += dump(&bought.back().first);
        }
        keys += "\\e";
    }
    keys += "Cfpack.txt\\r\\e";
    headless_result buying = play(keys);
    ASSERT_EQ(buying.status, 0) << buying.errors;
    long paid = 0;
    for (size_t i = 0; i < bought.size(); ++i) {
        std::vector<std::string> after = shown(bought[i].first);
        paid += bought[i].second.entry.price;
        EXPECT_EQ(shop_gold(after), gold - paid) << bought[i].second.why << "\n" << joined_rows(after);
    }
    character_dump pack = read_character_dump(game.lib + "/user/pack.txt");
    ASSERT_FALSE(pack.pack.empty()) << "no character dump";
    EXPECT_EQ(pack.gold, gold - paid);

    // Selling back at each shop what it sold, the last pack letters first so that none moves.
    struct sale {
        int shop;
        char letter;
        int count;
        std::string name;
    };
    std::vector<sale> sales;
    for (const purchase &p : plan) {
        std::string base = without_count(p.entry.name).first;
        auto it = std::find_if(pack.pack.begin(), pack.pack.end(),
                               [&](const auto &item) { return without_count(item.second).first == base; });
        ASSERT_NE(it, pack.pack.end()) << p.why << ": " << base << " is not in the pack";
        if (std::none_of(sales.begin(), sales.end(), [&](const sale &s) { return s.shop == p.shop; }))
            sales.push_back({p.shop, it->first, without_count(it->second).second, base});
    }
    std::sort(sales.begin(), sales.end(), [](const sale &a, const sale &b) { return a.letter > b.letter; });
    std::vector<std::pair<std::string, std::string>> sold;  // dumps before and after each sale
    std::string before_last_offer;
    for (const sale &s : sales) {
        keys += walk_to(s.shop);
        sold.push_back({});
        keys += dump(&sold.back().first) + "s" + s.letter + (s.count > 1 ? "\\r" : "");
        before_last_offer = keys;
        keys += "\\r" + dump(&sold.back().second) + "\\e";
    }
    headless_result selling = play(keys + "^P");  // the message log, every trade in it
    ASSERT_EQ(selling.status, 0) << selling.errors;
    std::vector<long> bought_for, sold_for;
    for (const std::string &row : selling.rows) {
        long price = number_after(row, ")" + utf8(u8"を"));
        if (row.find(utf8(u8" で買った。")) != std::string::npos) bought_for.push_back(price);
        if (row.find(utf8(u8" で売った。")) != std::string::npos) sold_for.push_back(price);
    }
    EXPECT_TRUE(screen_has(selling, u8"欲しい物がないですねえ。")) << selling.screen;
    std::vector<long> asked;
    for (const auto &[shot, p] : bought) asked.push_back(p.entry.price);
    EXPECT_EQ(bought_for, asked) << selling.screen;
    ASSERT_EQ(sold_for.size(), sales.size()) << selling.screen;
    for (size_t i = 0; i < sales.size(); ++i) {
        std::vector<std::string> before = shown(sold[i].first), after = shown(sold[i].second);
        EXPECT_GT(sold_for[i], 0) << sales[i].name;
        EXPECT_EQ(shop_gold(after) - shop_gold(before), sold_for[i])
            << "shop " << sales[i].shop << " " << sales[i].name << "\n" << joined_rows(after);
    }
    long last_price = sold_for.back();

    // The price the shop offers for the last sale is the one the character was paid.
    headless_result offer = play(before_last_offer);
    ASSERT_EQ(offer.status, 0) << offer.errors;
    ASSERT_GT(offer.rows.size(), 1u);
    EXPECT_EQ(number_after(offer.rows[1], utf8(u8"最終提示価格 :")), last_price) << offer.screen;
}

INSTANTIATE_TEST_SUITE_P(EveryClass, shopping, testing::ValuesIn(classes),
                         [](const testing::TestParamInfo<class_case> &info) {
                             return std::string("class_") + info.param.key;
                         });

}  // namespace
