// Random artifacts: new names from a letter model of the game's own names, new base kinds, and
// powers bought from a budget set by each artifact's level and rarity.
//
// One quick-mode stream from the seed makes the names first and then the powers, so the
// names-only pass of a loaded game draws exactly the names the full pass drew. The content
// file's records are kept aside while random ones are in place, and put back by
// random_artifacts_forget.
#include "object/random_artifacts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/names.h"
#include "data/records.h"
#include "foundation/random.h"
#include "object/artifact_limits.h"
#include "object/object_constants.h"
#include "object/object_flags.h"

namespace {

// Draws from a quick-mode stream and puts the generator back as it was.
struct quick_section {
    bool mode = Rand_quick;
    uint32_t value = quick_value;
    explicit quick_section(uint32_t seed) {
        Rand_quick = true;
        quick_value = seed;
    }
    ~quick_section() {
        Rand_quick = mode;
        quick_value = value;
    }
    quick_section(const quick_section &) = delete;
    quick_section &operator=(const quick_section &) = delete;
};

// The content file's artifacts, held while random ones stand in their place.
struct standard_artifacts {
    artifact_type *table = nullptr;
    char *names = nullptr;
    std::vector<artifact_type> records;
};
standard_artifacts standard;
std::vector<char> random_names;  // the name heap of the random artifacts; byte 0 is NUL

void keep_standard() {
    if (standard.table && standard.table == a_info && standard.records.size() == size_t(limits->max_artifacts)) return;
    standard.table = a_info;
    standard.names = a_name;
    standard.records.assign(a_info, a_info + limits->max_artifacts);
}

const artifact_type &standard_record(int a) { return standard.records[static_cast<size_t>(a)]; }

const char *standard_name(uint32_t offset) { return standard.names ? standard.names + offset : ""; }

bool kept_family(int tval) { return tval == TV_LITE || tval == TV_AMULET || tval == TV_RING; }

bool kept(const artifact_type &a, int index) {
    return index < ART_MIN_NORMAL || artifact_is_chosen(index) || kept_family(a.tval);
}

constexpr int LETTERS = 27;  // 0 marks the edge of a word, 1-26 the letters
constexpr int WORD_MIN = 4, WORD_MAX = 9, NAME_TRIES = 60;

// Counts of the letter after each pair of letters, over the English words of the game's names.
struct trigram_model {
    std::vector<uint32_t> counts = std::vector<uint32_t>(LETTERS * LETTERS * LETTERS, 0);
    std::set<std::string> known;  // the words learned from, never given back as names

    uint32_t &at(int a, int b, int c) { return counts[static_cast<size_t>((a * LETTERS + b) * LETTERS + c)]; }

    void learn_word(const std::string &word) {
        if (word.size() < 3 || word == "the" || word == "and") return;
        known.insert(word);
        int a = 0, b = 0;
        for (char ch : word) {
            int c = ch - 'a' + 1;
            ++at(a, b, c);
            a = b;
            b = c;
        }
        ++at(a, b, 0);
    }

    void learn(const char *name) {
        std::string word;
        for (const char *s = name;; ++s) {
            unsigned char ch = static_cast<unsigned char>(*s);
            if (ch >= 0x80 && s[1]) {  // a Japanese name has no English letters to learn
                ++s;
                word.clear();
                continue;
            }
            if (std::isalpha(ch)) {
                word += static_cast<char>(std::tolower(ch));
                continue;
            }
            learn_word(word);
            word.clear();
            if (!ch) break;
        }
    }

    std::string sample() {
        std::string word;
        int a = 0, b = 0;
        while (word.size() <= WORD_MAX) {
            uint32_t total = 0;
            for (int c = 0; c < LETTERS; ++c) total += at(a, b, c);
            if (total == 0) break;
            uint32_t pick = Rand_div(total);
            int c = 0;
            while (pick >= at(a, b, c)) pick -= at(a, b, c++);
            if (c == 0) break;
            word += static_cast<char>('a' + c - 1);
            a = b;
            b = c;
        }
        return word;
    }
};

template <typename Record>
void learn_table(trigram_model &model, const Record *records, int count, const char *heap) {
    if (!records || !heap) return;
    for (int i = 0; i < count; ++i) {
        if (records[i].name) model.learn(heap + records[i].name);
    }
}

trigram_model train_model() {
    trigram_model model;
    learn_table(model, k_info, limits->max_kinds, k_name);
    learn_table(model, e_info, limits->max_egos, e_name);
    learn_table(model, mr_info, limits->max_monster_races, mr_name);
    learn_table(model, standard.records.data(), limits->max_artifacts, standard.names);
    return model;
}

// Word parts of the Japanese names: what the fog town's people would call a treasure.
constexpr const char *jp_heads[] = {
    "霧", "鐘", "潮", "灯", "岬", "錨", "帆", "澪", "汐", "凪", "白波", "黒潮", "夜霧", "朝霧",
    "銀鐘", "鐘楼", "灯台", "海鳴り", "渦", "雫", "霜", "嵐", "月影", "星屑", "砂州", "埠頭", "石畳", "潮騒",
};
constexpr const char *jp_tails[] = {
    "守り", "呼び", "渡り", "歌", "番人", "乙女", "狩人", "影", "刃", "誓い", "祈り", "紡ぎ", "払い", "鳴らし",
    "眠り", "囁き", "牙", "翼", "標", "王", "姫", "騎士", "語り", "裂き", "拾い", "見張り", "灯し", "返し",
};
// What "ヴェルマイアの" may stand before: the town's people and their tokens.
constexpr const char *jp_town_nouns[] = {
    "番人", "乙女", "狩人", "騎士", "王", "姫", "影", "刃", "誓い", "祈り", "歌", "翼", "標", "灯",
};
constexpr const char *TOWN_JP = "ヴェルマイア";

std::string capitalised(std::string word) {
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

std::string new_word(trigram_model &model, const std::set<std::string> &used) {
    std::string last;
    for (int t = 0; t < NAME_TRIES; ++t) {
        std::string word = model.sample();
        if (!word.empty()) last = word;
        if (word.size() < WORD_MIN || word.size() > WORD_MAX) continue;
        if (model.known.count(word) || used.count(word)) continue;
        return word;
    }
    return last.size() >= 2 ? last : "nameless";
}

struct artifact_names {
    std::string english, japanese;
};

// "of Word", "of the Word" or "'Word'", and a Japanese name of the same form.
artifact_names new_names(trigram_model &model, std::set<std::string> *used, std::set<std::string> *used_jp) {
    std::string word = new_word(model, *used);
    used->insert(word);
    int form = rand_int(4);
    artifact_names n;
    if (form == 0)
        n.english = "'" + capitalised(word) + "'";
    else
        n.english = (form == 1 ? "of the " : "of ") + capitalised(word);
    std::string jp;
    for (int t = 0; t < NAME_TRIES; ++t) {
        if (form != 0 && rand_int(6) == 0)
            jp = std::string(TOWN_JP) + "の" + jp_town_nouns[rand_int(std::size(jp_town_nouns))];
        else
            jp = std::string(jp_heads[rand_int(std::size(jp_heads))]) + jp_tails[rand_int(std::size(jp_tails))];
        if (!used_jp->count(jp)) break;
    }
    used_jp->insert(jp);
    n.japanese = form == 0 ? "『" + jp + "』" : jp + "の";
    return n;
}

uint32_t add_random_name(const std::string &text) {
    uint32_t offset = static_cast<uint32_t>(random_names.size());
    random_names.insert(random_names.end(), text.begin(), text.end());
    random_names.push_back('\0');
    return offset;
}

// Names every artifact from the stream in use: new names for the remade ones, the content
// file's for the kept ones; records without a name stay unnamed.
void make_names() {
    trigram_model model = train_model();
    std::set<std::string> used, used_jp;
    random_names.assign(1, '\0');
    for (int a = 0; a < limits->max_artifacts; ++a) {
        const artifact_type &s = standard_record(a);
        artifact_type &r = a_info[a];
        r.name = r.jp_name = 0;
        if (!s.name) continue;
        if (kept(s, a)) {
            r.name = add_random_name(standard_name(s.name));
            r.jp_name = add_random_name(standard_name(s.jp_name));
            continue;
        }
        artifact_names n = new_names(model, &used, &used_jp);
        r.name = add_random_name(n.english);
        r.jp_name = add_random_name(n.japanese);
    }
    a_name = random_names.data();
}

enum fit : uint8_t {
    FIT_MELEE = 1,   // swords, polearms, hafted weapons, diggers
    FIT_BOW = 2,
    FIT_ARMOUR = 4,
    FIT_ANY = FIT_MELEE | FIT_BOW | FIT_ARMOUR,
    FIT_WEAPON = FIT_MELEE | FIT_BOW,
};

int fit_of(int tval) {
    if (tval == TV_BOW) return FIT_BOW;
    if (tval >= TV_DIGGING && tval <= TV_SWORD) return FIT_MELEE;
    return FIT_ARMOUR;
}

// A magnitude power an artifact may buy, at a price per point of the artifact's magnitude,
// which the first such power fixes.
struct pval_power {
    uint32_t bit;  // of the first flag word
    int cost_per_pval, min_level;
    uint8_t fits;
};

constexpr pval_power pval_powers[] = {
    {TR1_STR, 4, 1, FIT_ANY},                  {TR1_INT, 4, 1, FIT_ANY},
    {TR1_WIS, 4, 1, FIT_ANY},                  {TR1_DEX, 4, 1, FIT_ANY},
    {TR1_CON, 4, 1, FIT_ANY},                  {TR1_CHR, 2, 1, FIT_ANY},
    {TR1_STEALTH, 2, 1, FIT_ANY},              {TR1_SEARCH, 1, 1, FIT_ANY},
    {TR1_INFRA, 1, 1, FIT_ANY},                {TR1_TUNNEL, 1, 1, FIT_MELEE},
    {TR1_SPEED, 10, 40, FIT_ANY},              {TR1_BLOWS, 14, 30, FIT_MELEE},
    {TR1_SHOTS, 14, 30, FIT_BOW},              {TR1_MIGHT, 10, 20, FIT_BOW},
};

// Any other power: a slay, brand, sustain, resistance or ability.
struct power {
    int word;  // 1, 2 or 3: which flag word
    uint32_t bit;
    int cost, min_level;
    uint8_t fits;
};

constexpr power powers[] = {
    {1, TR1_SLAY_ANIMAL, 5, 1, FIT_MELEE},     {1, TR1_SLAY_EVIL, 8, 10, FIT_MELEE},
    {1, TR1_SLAY_UNDEAD, 5, 1, FIT_MELEE},     {1, TR1_SLAY_DEMON, 5, 1, FIT_MELEE},
    {1, TR1_SLAY_ORC, 3, 1, FIT_MELEE},        {1, TR1_SLAY_TROLL, 3, 1, FIT_MELEE},
    {1, TR1_SLAY_GIANT, 3, 1, FIT_MELEE},      {1, TR1_SLAY_DRAGON, 5, 1, FIT_MELEE},
    {1, TR1_KILL_DRAGON, 10, 40, FIT_MELEE},   {1, TR1_KILL_DEMON, 10, 40, FIT_MELEE},
    {1, TR1_KILL_UNDEAD, 10, 40, FIT_MELEE},   {1, TR1_BRAND_POIS, 8, 5, FIT_MELEE},
    {1, TR1_BRAND_ACID, 10, 10, FIT_MELEE},    {1, TR1_BRAND_ELEC, 10, 10, FIT_MELEE},
    {1, TR1_BRAND_FIRE, 10, 10, FIT_MELEE},    {1, TR1_BRAND_COLD, 10, 10, FIT_MELEE},
    {2, TR2_SUST_STR, 3, 1, FIT_ANY},          {2, TR2_SUST_INT, 3, 1, FIT_ANY},
    {2, TR2_SUST_WIS, 3, 1, FIT_ANY},          {2, TR2_SUST_DEX, 3, 1, FIT_ANY},
    {2, TR2_SUST_CON, 3, 1, FIT_ANY},          {2, TR2_SUST_CHR, 2, 1, FIT_ANY},
    {2, TR2_IM_ACID, 40, 60, FIT_ANY},         {2, TR2_IM_ELEC, 40, 60, FIT_ANY},
    {2, TR2_IM_FIRE, 40, 60, FIT_ANY},         {2, TR2_IM_COLD, 40, 60, FIT_ANY},
    {2, TR2_RES_ACID, 4, 1, FIT_ANY},          {2, TR2_RES_ELEC, 4, 1, FIT_ANY},
    {2, TR2_RES_FIRE, 4, 1, FIT_ANY},          {2, TR2_RES_COLD, 4, 1, FIT_ANY},
    {2, TR2_RES_POIS, 12, 20, FIT_ANY},        {2, TR2_RES_FEAR, 3, 1, FIT_ANY},
    {2, TR2_RES_LITE, 6, 10, FIT_ANY},         {2, TR2_RES_DARK, 6, 10, FIT_ANY},
    {2, TR2_RES_BLIND, 8, 10, FIT_ANY},        {2, TR2_RES_CONFU, 8, 10, FIT_ANY},
    {2, TR2_RES_SOUND, 8, 15, FIT_ANY},        {2, TR2_RES_SHARD, 8, 15, FIT_ANY},
    {2, TR2_RES_NEXUS, 8, 20, FIT_ANY},        {2, TR2_RES_NETHR, 10, 25, FIT_ANY},
    {2, TR2_RES_CHAOS, 12, 35, FIT_ANY},       {2, TR2_RES_DISEN, 12, 35, FIT_ANY},
    {3, TR3_SLOW_DIGEST, 2, 1, FIT_ANY},       {3, TR3_FEATHER, 2, 1, FIT_ANY},
    {3, TR3_LITE, 3, 1, FIT_ANY},              {3, TR3_REGEN, 5, 10, FIT_ANY},
    {3, TR3_TELEPATHY, 25, 35, FIT_ANY},       {3, TR3_SEE_INVIS, 5, 5, FIT_ANY},
    {3, TR3_FREE_ACT, 7, 5, FIT_ANY},          {3, TR3_HOLD_LIFE, 7, 15, FIT_ANY},
    {3, TR3_BLESSED, 3, 1, FIT_MELEE},         {3, TR3_IMPACT, 6, 20, FIT_MELEE},
};

// Activations an artifact may buy: what it does, from which level, its price and recharge.
struct activation_choice {
    const char *name;
    int min_level, cost, time, randtime;
};

constexpr activation_choice activations[] = {
    {"ILLUMINATION", 1, 3, 10, 10},       {"PHASE", 1, 3, 10, 10},
    {"MISSILE", 1, 4, 2, 2},              {"DETECT", 5, 6, 55, 55},
    {"CURE_WOUNDS", 5, 6, 50, 50},        {"STINKING_CLOUD", 5, 5, 4, 4},
    {"FIRE1", 8, 6, 8, 8},                {"FROST1", 8, 6, 6, 6},
    {"LIGHTNING_BOLT", 8, 6, 6, 6},       {"ACID1", 10, 7, 5, 5},
    {"REM_FEAR_POIS", 10, 5, 5, 0},       {"STONE_TO_MUD", 10, 6, 5, 5},
    {"MAGIC_MAP", 15, 10, 50, 50},        {"PROT_EVIL", 20, 12, 225, 225},
    {"IDENTIFY", 20, 10, 10, 0},          {"TELEPORT", 20, 10, 45, 45},
    {"HEAL1", 25, 12, 200, 0},            {"RESIST", 25, 12, 111, 0},
    {"FIRE2", 25, 10, 40, 40},            {"FROST2", 25, 10, 40, 40},
    {"ELEC2", 30, 12, 100, 100},          {"ARROW", 30, 12, 90, 90},
    {"DRAIN_LIFE1", 30, 14, 400, 0},      {"HASTE1", 40, 20, 200, 200},
    {"FIRE3", 45, 18, 400, 0},            {"FROST3", 45, 18, 300, 0},
    {"RESTORE_LIFE", 40, 12, 450, 0},     {"DRAIN_LIFE2", 50, 20, 300, 0},
    {"STAR_BALL", 60, 25, 100, 0},        {"MANA_BOLT", 60, 25, 200, 0},
    {"HEAL2", 60, 25, 500, 0},            {"DISP_EVIL", 60, 25, 300, 100},
};

constexpr int CURSE_ONE_IN = 30;
constexpr int COST_FLOOR = 1000, COST_CEILING = 300000;

bool is_random_base(int tval) {
    return (tval >= TV_BOW && tval <= TV_SWORD) || (tval >= TV_BOOTS && tval <= TV_DRAG_ARMOR);
}

bool allocated(const object_kind &kind) {
    for (uint8_t chance : kind.chance) {
        if (chance) return true;
    }
    return false;
}

// A weapon or armour kind made by depth, not far deeper than the artifact; 0 when there is none.
int choose_base_kind(int level) {
    std::vector<int> kinds;
    for (int k = 1; k < limits->max_kinds; ++k) {
        const object_kind &kind = k_info[k];
        if (kind.name && is_random_base(kind.tval) && allocated(kind) && kind.level <= level + 10) kinds.push_back(k);
    }
    if (kinds.empty()) return 0;
    return kinds[static_cast<size_t>(rand_int(static_cast<int32_t>(kinds.size())))];
}

uint32_t &flag_word(artifact_type &a, int word) { return word == 1 ? a.flags1 : word == 2 ? a.flags2 : a.flags3; }

// Pluses for a weapon (to-hit, to-dam) or an armour (to-ac), each point of to-dam or to-ac worth
// one budget point and of to-hit half of one.
int buy_pluses(artifact_type &a, int fit, int budget) {
    int spent = 0;
    if (fit & FIT_WEAPON) {
        a.to_h = static_cast<int16_t>(artifact_bounded(AF_TO_H, 3 + rand_int(4 + a.level / 5)));
        a.to_d = static_cast<int16_t>(artifact_bounded(AF_TO_D, 3 + rand_int(4 + a.level / 5)));
        spent = a.to_h / 2 + a.to_d;
    } else {
        a.to_a = static_cast<int16_t>(artifact_bounded(AF_TO_A, 5 + rand_int(6 + a.level / 5)));
        spent = a.to_a;
    }
    return std::min(spent, budget);
}

int buy_powers(artifact_type &a, int fit, int budget) {
    constexpr int choices = static_cast<int>(std::size(pval_powers) + std::size(powers));
    int spent = 0, misses = 0;
    while (budget - spent > 0 && misses < 40) {
        int pick = rand_int(choices);
        int level = 0, cost = 0, pval = a.pval;
        uint8_t fits = 0;
        uint32_t bit = 0, *word = nullptr;
        if (pick < static_cast<int>(std::size(pval_powers))) {
            const pval_power &p = pval_powers[pick];
            if (pval == 0) pval = 1 + rand_int(std::min(artifact_bounded(AF_PVAL, 1 + a.level / 20), 5));
            bit = p.bit, word = &a.flags1, cost = p.cost_per_pval * pval, level = p.min_level, fits = p.fits;
        } else {
            const power &p = powers[pick - static_cast<int>(std::size(pval_powers))];
            bit = p.bit, word = &flag_word(a, p.word), cost = p.cost, level = p.min_level, fits = p.fits;
        }
        if (!(fits & fit) || a.level < level || (*word & bit) || cost > budget - spent) {
            ++misses;
            continue;
        }
        *word |= bit;
        a.pval = static_cast<int16_t>(pval);
        spent += cost;
    }
    return spent;
}

int buy_activation(artifact_type &a, int budget) {
    if (rand_int(3) != 0) return 0;
    const activation_choice &c = activations[rand_int(std::size(activations))];
    if (a.level < c.min_level || c.cost > budget) return 0;
    a.flags3 |= TR3_ACTIVATE;
    a.activation = static_cast<uint8_t>(name_index(activation_names, c.name));
    a.time = static_cast<uint16_t>(c.time);
    a.randtime = static_cast<uint16_t>(c.randtime);
    return c.cost;
}

// A cursed artifact: its pluses turned against the wearer and a bane besides, and some more
// power to tempt one to wear it.
void curse(artifact_type &a) {
    constexpr uint32_t banes[] = {TR3_AGGRAVATE, TR3_TELEPORT, TR3_DRAIN_EXP};
    a.flags3 |= TR3_LIGHT_CURSE | banes[rand_int(std::size(banes))];
    if (rand_int(4) == 0) a.flags3 |= TR3_HEAVY_CURSE;
    a.to_h = static_cast<int16_t>(artifact_bounded(AF_TO_H, -a.to_h));
    a.to_d = static_cast<int16_t>(artifact_bounded(AF_TO_D, -a.to_d));
    a.to_a = static_cast<int16_t>(artifact_bounded(AF_TO_A, -a.to_a));
}

// New base kind and powers for one remade artifact, keeping its names, level, rarity and count.
void remake_powers(artifact_type &a, const artifact_type &s) {
    artifact_type r = s;
    r.name = a.name;
    r.jp_name = a.jp_name;
    r.cur_num = a.cur_num;
    r.pval = r.to_h = r.to_d = r.to_a = 0;
    r.flags1 = r.flags2 = r.flags3 = 0;
    r.activation = 0;
    r.time = r.randtime = 0;
    int k = choose_base_kind(r.level);
    if (k) {
        const object_kind &kind = k_info[k];
        r.tval = kind.tval;
        r.sval = kind.sval;
        r.ac = kind.ac;
        r.dd = kind.dd;
        r.ds = kind.ds;
        r.weight = kind.weight;
    }
    int fit = fit_of(r.tval);
    int base = 10 + r.level * 3 / 2 + r.rarity / 2;
    int budget = base * (80 + rand_int(41)) / 100;
    bool cursed = rand_int(CURSE_ONE_IN) == 0;
    if (cursed) budget += budget / 2;
    int spent = buy_pluses(r, fit, budget);
    if ((fit & FIT_MELEE) && r.dd && rand_int(5) == 0 && budget - spent >= 8) {
        r.dd = static_cast<uint8_t>(artifact_bounded(AF_DD, r.dd + 1));
        spent += 8;
    }
    spent += buy_activation(r, budget - spent);
    spent += buy_powers(r, fit, budget - spent);
    if (cursed) curse(r);
    int cost = 100 * spent + 8 * spent * spent;
    r.cost = std::clamp(cost, COST_FLOOR, COST_CEILING);
    if (cursed) r.cost /= 4;
    r.ac = static_cast<int16_t>(artifact_bounded(AF_AC, r.ac));
    r.ds = static_cast<uint8_t>(artifact_bounded(AF_DS, r.ds));
    r.weight = static_cast<int16_t>(artifact_bounded(AF_WEIGHT, r.weight));
    a = r;
}

}  // namespace

void random_artifacts_hold_standard() { keep_standard(); }

bool random_artifact_kept(int a) {
    const artifact_type &s = standard.table == a_info && !standard.records.empty() ? standard_record(a) : a_info[a];
    return kept(s, a);
}

void name_random_artifacts(uint32_t seed) {
    keep_standard();
    quick_section stream(seed);
    make_names();
}

void make_random_artifacts(uint32_t seed) {
    keep_standard();
    quick_section stream(seed);
    make_names();
    for (int a = 0; a < limits->max_artifacts; ++a) {
        const artifact_type &s = standard_record(a);
        artifact_type &r = a_info[a];
        if (!s.name) continue;
        if (kept(s, a)) {
            artifact_type back = s;
            back.name = r.name;
            back.jp_name = r.jp_name;
            back.cur_num = r.cur_num;
            r = back;
            continue;
        }
        remake_powers(r, s);
    }
}

void random_artifacts_forget() {
    if (standard.table && standard.table == a_info) {
        for (int a = 0; a < limits->max_artifacts && a < static_cast<int>(standard.records.size()); ++a) {
            uint8_t found = a_info[a].cur_num;
            a_info[a] = standard_record(a);
            a_info[a].cur_num = found;
        }
    }
    if (standard.table && a_name == random_names.data()) a_name = standard.names;
    standard = standard_artifacts{};
    random_names.clear();
}
