// Content check: monster races and vault plans.
#include <cstring>
#include <set>
#include <string>

#include "check.h"
#include "data/names.h"
#include "data/records.h"
#include "engine/symbols.h"

namespace {

// Tests the loaded monster races and vault plans against the rules play depends on, printing each
// broken rule through content_fail; the group checks end with a content_pass line when nothing in
// them broke. check_monsters is the way in and reads a table only when its file was loaded.
// check_races runs check_race over each ordinary race, then the checks that need the whole table.
// The rows of SUMMONS and ROOM_THEMES are filters: some_race walks the races and asks passes about
// one filter up to a depth. check_vaults measures each map before vault_open floods it.
constexpr int MIN_RACES = 400, MIN_UNIQUES = 50, MIN_LESSER_VAULTS = 25, MIN_GREATER_VAULTS = 12;
constexpr int DEEPEST = 100;
constexpr int DESCENT_GAP = 3;  // every level has a race native to it or at most this many above
constexpr int QUEST_LEVELS[] = {99, 100};
// Compared with the kind of a vault plan. A plan of another kind still has its map checked but
// counts towards neither minimum.
constexpr int LESSER_VAULT = 7, GREATER_VAULT = 8;
// The space is part of the set. A character the vault builder learns must be added here too, or
// check_vaults reports every plan that uses it.
constexpr const char *VAULT_MAP_CHARS = "%#X+^*&@,98. ";

// These masks are found by name in the flag name tables, so they follow the order of the tables.
// Being constexpr, the lookup is done at compile time.
constexpr uint32_t RF1_UNIQUE = flag_bit(rf1_names, "UNIQUE");
constexpr uint32_t RF1_QUESTOR = flag_bit(rf1_names, "QUESTOR");
constexpr uint32_t RF1_ESCORT = flag_bit(rf1_names, "ESCORT");
constexpr uint32_t RF1_ESCORTS = flag_bit(rf1_names, "ESCORTS");
constexpr uint32_t RF1_FORCE_DEPTH = flag_bit(rf1_names, "FORCE_DEPTH");
constexpr uint32_t RF1_DROP_CHOSEN = flag_bit(rf1_names, "DROP_CHOSEN");
constexpr uint32_t RF2_MULTIPLY = flag_bit(rf2_names, "MULTIPLY");
constexpr uint32_t RF3_ORC = flag_bit(rf3_names, "ORC");
constexpr uint32_t RF3_TROLL = flag_bit(rf3_names, "TROLL");
constexpr uint32_t RF3_GIANT = flag_bit(rf3_names, "GIANT");
constexpr uint32_t RF3_DRAGON = flag_bit(rf3_names, "DRAGON");
constexpr uint32_t RF3_DEMON = flag_bit(rf3_names, "DEMON");
constexpr uint32_t RF3_UNDEAD = flag_bit(rf3_names, "UNDEAD");
constexpr uint32_t RF3_ANIMAL = flag_bit(rf3_names, "ANIMAL");
constexpr uint32_t RF4_BR_ACID = flag_bit(rf4_names, "BR_ACID");
constexpr uint32_t RF4_BR_ELEC = flag_bit(rf4_names, "BR_ELEC");
constexpr uint32_t RF4_BR_FIRE = flag_bit(rf4_names, "BR_FIRE");
constexpr uint32_t RF4_BR_COLD = flag_bit(rf4_names, "BR_COLD");
constexpr uint32_t RF4_BR_POIS = flag_bit(rf4_names, "BR_POIS");

// A way of picking races by kind and symbol, as summons, nests and pits filter them.
struct race_filter {
    const char *what;
    const char *symbols;    // the race's symbol is one of these; nullptr for any
    uint32_t flags3;        // these kind flags are all set; 0 for any
    bool uniques;           // uniques pass too
    // Needs uniques set as well: passes turns every unique away when uniques is false, so
    // only_uniques alone would let no race through.
    bool only_uniques;
    uint32_t flags4 = 0;    // the innate attacks are exactly these, when not 0
};

// The summon spells of flags6 and the races each may bring.
constexpr struct {
    // Must be spelt as in rf6_names, since check_race turns it into a bit of flags6. S_KIN has no
    // row because its symbol is the caster's own; check_race builds that filter itself.
    const char *spell;
    race_filter filter;
} SUMMONS[] = {
    {"S_HI_DEMON", {"great demons", "U", 0, true, false}},
    {"S_ANIMAL", {"animals", nullptr, RF3_ANIMAL, false, false}},
    {"S_SPIDER", {"spiders", "S", 0, false, false}},
    {"S_HOUND", {"hounds", "CZ", 0, false, false}},
    {"S_HYDRA", {"hydras", "M", 0, false, false}},
    {"S_ANGEL", {"angels", "A", 0, false, false}},
    {"S_DEMON", {"demons", nullptr, RF3_DEMON, false, false}},
    {"S_UNDEAD", {"undead", nullptr, RF3_UNDEAD, false, false}},
    {"S_DRAGON", {"dragons", nullptr, RF3_DRAGON, false, false}},
    {"S_HI_UNDEAD", {"great undead", "LVW", 0, true, false}},
    {"S_HI_DRAGON", {"ancient dragons", "D", 0, true, false}},
    {"S_WRAITH", {"unique wraiths", "W", 0, true, true}},
    {"S_UNIQUE", {"uniques", nullptr, 0, true, true}},
};

// The themes of the monster nests and pits, with the least depth at which each is built
// (its share of the theme roll first becomes possible there).
constexpr struct {
    race_filter filter;
    // Races are looked for up to this depth plus ROOM_THEME_REACH: the orc pit, at 5, needs an 'o'
    // race native to levels 1 to 15.
    int least_depth;
} ROOM_THEMES[] = {
    {{"jelly nest", "ijm,", 0, false, false}, 5},
    {{"animal nest", nullptr, RF3_ANIMAL, false, false}, 30},
    {{"undead nest", nullptr, RF3_UNDEAD, false, false}, 50},
    {{"orc pit", "o", 0, false, false}, 5},
    {{"troll pit", "T", 0, false, false}, 20},
    {{"giant pit", "P", 0, false, false}, 40},
    {{"acid dragon pit", "Dd", 0, false, false, RF4_BR_ACID}, 60},
    {{"lightning dragon pit", "Dd", 0, false, false, RF4_BR_ELEC}, 60},
    {{"fire dragon pit", "Dd", 0, false, false, RF4_BR_FIRE}, 60},
    {{"cold dragon pit", "Dd", 0, false, false, RF4_BR_COLD}, 60},
    {{"poison dragon pit", "Dd", 0, false, false, RF4_BR_POIS}, 60},
    {{"many-hued dragon pit", "Dd", 0, false, false,
      RF4_BR_ACID | RF4_BR_ELEC | RF4_BR_FIRE | RF4_BR_COLD | RF4_BR_POIS}, 60},
    {{"demon pit", "U", 0, false, false}, 80},
};
constexpr int ROOM_THEME_REACH = 10;  // nests and pits draw races up to ten levels deeper

// Words that give a coin monster its metal, as its death drops read them.
constexpr const char *COIN_WORDS[] = {" copper ", " silver ", " gold ", " skysteel ", " adamantite "};

// The number of record slots, named or not. Loops over ordinary races start at 1 and stop before
// race_count() - 1, which leaves out the two special records at the ends.
int race_count() { return limits->max_monster_races; }
// The name is an offset into the text at mr_name, and 0 marks an empty slot.
bool named(int r) { return mr_info[r].name != 0; }
// The inner brackets make mr_name plus the offset a pointer to this race's name before it is
// joined to the string.
std::string label(int r) { return "monster " + std::to_string(r) + " '" + (mr_name + mr_info[r].name) + "'"; }

// The ordinary races: neither the player's look at 0 nor the reserved last record.
bool ordinary(int r) { return r > 0 && r < race_count() - 1 && named(r); }
// Races the random draw can pick in the dungeon.
bool drawable(int r) { return ordinary(r) && mr_info[r].rarity > 0; }

// Judges kind, symbol and uniqueness only. Depth and rarity are left to the callers, which test
// drawable and the level beside it.
bool passes(const race_filter &f, const monster_race &race) {
    bool unique = race.flags1 & RF1_UNIQUE;
    if (unique && !f.uniques) return false;
    if (!unique && f.only_uniques) return false;
    if (f.symbols && !std::strchr(f.symbols, race.d_char)) return false;
    // Each wanted bit must be there and others may be too. With a filter of 0 both sides are 0, so
    // every race passes.
    if ((race.flags3 & f.flags3) != f.flags3) return false;
    // Equality, not a mask: a dragon that breathes both fire and cold fits neither the fire pit
    // nor the cold pit, and the many-hued pit takes only a race with all five breaths and no other
    // innate attack.
    if (f.flags4 && race.flags4 != f.flags4) return false;
    return true;
}

// Whether a dungeon draw up to the level can find a race the filter takes.
bool some_race(const race_filter &f, int level) {
    // One match is enough. Town races, at level 0, never count, even though drawable accepts them.
    for (int r = 1; r < race_count() - 1; ++r) {
        const monster_race &race = mr_info[r];
        if (drawable(r) && race.level > 0 && race.level <= level && passes(f, race)) return true;
    }
    return false;
}

// Innate attacks in flags4 count as spells here, so a race that only breathes still needs a
// frequency.
bool has_spells(const monster_race &race) { return race.flags4 || race.flags5 || race.flags6; }

// One race's own record: what the game reads of it without looking at other races.
void check_race(int r) {
    // Failures in this method go straight to content_fail with no local flag, so a good race
    // prints nothing.
    const monster_race &race = mr_info[r];
    if (race.hdice == 0 || race.hside == 0) content_fail(label(r) + " has no hit dice");
    if (race.speed >= 200) content_fail(label(r) + " is faster than the speed table reaches");
    if (race.level > DEEPEST) content_fail(label(r) + " is native below level 100");
    if (!find_symbol_description(race.d_char))
        content_fail(label(r) + " uses the symbol '" + race.d_char + "', which the symbol list lacks");
    // The average is a whole-number division, so frequencies of 1 and 0 give 0 and fail although
    // one of them is set; 1 and 1 give 1 and pass.
    if (has_spells(race) && (race.freq_innate + race.freq_spell) / 2 == 0)
        content_fail(label(r) + " has spells but no frequency (its recall would divide by zero)");
    if (!has_spells(race) && (race.freq_innate || race.freq_spell))
        content_fail(label(r) + " has a spell frequency but no spells");
    for (const monster_blow &blow : race.blow) {
        // Method 0 is an empty blow slot and is passed over. Names that begin with XXX are
        // placeholders in the method table, and three characters are enough to tell them.
        if (blow.method && std::strncmp(blow_method_names[blow.method], "XXX", 3) == 0)
            content_fail(label(r) + " strikes with the unused method " + blow_method_names[blow.method]);
    }
    if (race.flags1 & (RF1_ESCORT | RF1_ESCORTS)) {
        // With uniques off, a unique of the same symbol does not count as a follower.
        race_filter escorts{"escorts", nullptr, 0, false, false};
        bool found = false;
        for (int e = 1; e < race_count() - 1 && !found; ++e) {
            const monster_race &other = mr_info[e];
            // The leader cannot be its own escort, and a follower may not be native deeper than
            // it. An 'o' leader of level 20 needs another drawable, non-unique 'o' of levels 1 to
            // 20. A leader of level 0 always fails, as no level is both above 0 and at most 0.
            found = e != r && drawable(e) && other.level > 0 && other.level <= race.level &&
                    other.d_char == race.d_char && passes(escorts, other);
        }
        if (!found) content_fail(label(r) + " leads escorts, but no other race of its symbol and depth exists");
    }
    for (const auto &summon : SUMMONS) {
        if (!(race.flags6 & flag_bit(rf6_names, summon.spell))) continue;
        // The reach is five levels past the caster: a level 20 race that summons hounds needs a
        // 'C' or 'Z' race native to levels 1 to 25.
        if (!some_race(summon.filter, race.level + 5))
            content_fail(label(r) + " casts " + summon.spell + ", but no " + summon.filter.what +
                         " can answer near its depth");
    }
    if (race.flags6 & flag_bit(rf6_names, "S_KIN")) {
        // The filter's symbols are a C string searched with strchr, so the single character needs
        // a terminator after it.
        char symbol[2] = {race.d_char, 0};
        if (!some_race({"kin", symbol, 0, false, false}, race.level + 5))
            content_fail(label(r) + " calls its kin, but no other race of its symbol can answer");
    }
}

// Checks the two records that ordinary leaves out. The loops elsewhere skip both ends by position,
// so a real race put in the last slot would escape nearly all the other checks.
void check_ends() {
    const monster_race &player = mr_info[0];
    if (!named(0) || player.d_char != '@') content_fail("monster 0 must be the player's look, '@'");
    int last = race_count() - 1;
    // The name is tested first, and an unnamed record is reported by number alone because label
    // would have no name to show.
    if (!named(last))
        content_fail("monster " + std::to_string(last) + ", the last record, must be the reserved placeholder");
    else if (mr_info[last].rarity != 0 || (mr_info[last].flags1 & (RF1_UNIQUE | RF1_QUESTOR)))
        content_fail(label(last) + " is the reserved last record and must be neither drawn, unique nor a quest");
    else
        content_pass("the player's look and the reserved last record");
}

// Gathers all its counts in one pass over the table, then judges them. Each failed rule sets
// broken, so the closing summary appears only when the whole group holds.
void check_descent() {
    int races = 0, uniques = 0, town = 0, breeders = 0;
    // Indexed by the level itself, so it needs 101 slots for levels 0 to 100; the decades below
    // need only ten.
    bool native[DEEPEST + 1] = {};
    bool unique_decade[DEEPEST / 10] = {};
    for (int r = 1; r < race_count() - 1; ++r) {
        if (!ordinary(r)) continue;
        const monster_race &race = mr_info[r];
        ++races;
        if (race.flags1 & RF1_UNIQUE) {
            ++uniques;
            // Levels 1 to 10 fall in slot 0, 11 to 20 in slot 1 and 91 to 100 in slot 9. The
            // bounds matter: a level past 100 would index beyond the array.
            if (race.level > 0 && race.level <= DEEPEST) unique_decade[(race.level - 1) / 10] = true;
        }
        // Races of rarity 0 have already been counted in the totals and the decades of uniques,
        // but from here on only races the random draw can pick count.
        if (!drawable(r)) continue;
        if (race.level == 0) ++town;
        // The guard keeps the index inside the array; a deeper race gets its own message from
        // check_race.
        if (race.level <= DEEPEST) native[race.level] = true;
        if (race.flags2 & RF2_MULTIPLY) ++breeders;
    }
    bool broken = false;
    if (races < MIN_RACES) {
        content_fail(std::to_string(races) + " monster races; the labyrinth needs at least " +
                     std::to_string(MIN_RACES));
        broken = true;
    }
    if (uniques < MIN_UNIQUES) {
        content_fail(std::to_string(uniques) + " unique monsters; at least " + std::to_string(MIN_UNIQUES) +
                     " are wanted");
        broken = true;
    }
    for (int d = 0; d < DEEPEST / 10; ++d) {
        if (!unique_decade[d]) {
            content_fail("no unique monster is native to levels " + std::to_string(d * 10 + 1) + "-" +
                         std::to_string(d * 10 + 10));
            broken = true;
        }
    }
    if (town == 0) {
        content_fail("no monster lives in the town (level 0): start-up would stop");
        broken = true;
    }
    if (breeders == 0) {
        content_fail("no monster breeds (MULTIPLY)");
        broken = true;
    }
    int since = 0;
    for (int level = 1; level <= DEEPEST; ++level) {
        // Counts empty levels in a row. If 10 to 13 are empty, the count reaches 4 at level 13,
        // which is over DESCENT_GAP, and 13 - 4 + 1 gives 10 as the start of the range reported.
        since = native[level] ? 0 : since + 1;
        if (since > DESCENT_GAP) {
            content_fail("no monster is native to levels " + std::to_string(level - since + 1) + "-" +
                         std::to_string(level));
            broken = true;
            // Starting again keeps a long gap from being reported at every further level; the next
            // message needs four more empty levels.
            since = 0;
        }
    }
    if (!broken)
        content_pass(std::to_string(races) + " monster races (" + std::to_string(uniques) + " unique, " +
                     std::to_string(town) + " in the town, " + std::to_string(breeders) +
                     " breeding) over levels 0-100");
}

// Three questions in turn: whether each quest level has exactly one quest monster, whether a quest
// monster stands at any other level, and whether exactly one race carries the chosen artifacts.
// Both kinds of monster must be unique.
void check_quests() {
    bool broken = false;
    for (int level : QUEST_LEVELS) {
        int found = 0;
        for (int r = 1; r < race_count() - 1; ++r) {
            const monster_race &race = mr_info[r];
            if (!ordinary(r) || !(race.flags1 & RF1_QUESTOR) || race.level != level) continue;
            ++found;
            if (!(race.flags1 & RF1_UNIQUE)) {
                content_fail(label(r) + " is a quest monster and must be unique");
                broken = true;
            }
        }
        if (found != 1) {
            content_fail(std::to_string(found) + " quest monsters at level " + std::to_string(level) +
                         "; the quest needs exactly one");
            broken = true;
        }
    }
    // The loop above looks only at the quest levels, so a quest monster native to level 98 would
    // go unnoticed without this second pass.
    for (int r = 1; r < race_count() - 1; ++r) {
        const monster_race &race = mr_info[r];
        if (!ordinary(r) || !(race.flags1 & RF1_QUESTOR)) continue;
        bool quest_level = false;
        for (int level : QUEST_LEVELS) quest_level |= race.level == level;
        if (!quest_level) {
            content_fail(label(r) + " is a quest monster at level " + std::to_string(race.level) +
                         ", which is no quest level");
            broken = true;
        }
    }
    int chosen = 0;
    for (int r = 1; r < race_count() - 1; ++r) {
        if (!ordinary(r) || !(mr_info[r].flags1 & RF1_DROP_CHOSEN)) continue;
        ++chosen;
        if (!(mr_info[r].flags1 & RF1_UNIQUE)) {
            content_fail(label(r) + " drops the two chosen artifacts and must be unique");
            broken = true;
        }
    }
    if (chosen != 1) {
        content_fail(std::to_string(chosen) + " monsters carry the chosen artifacts (DROP_CHOSEN); exactly one must");
        broken = true;
    }
    if (!broken) content_pass("the quest monsters of levels 99 and 100, and the carrier of the chosen artifacts");
}

void check_blows() {
    // Empty blow slots mark entry 0 as used, which does no harm because both reports below start
    // at 1.
    bool method_used[BLOW_METHOD_COUNT] = {}, effect_used[BLOW_EFFECT_COUNT] = {};
    for (int r = 1; r < race_count() - 1; ++r) {
        // A method or effect held only by a race of rarity 0 counts as unused, since the random
        // draw never picks that race.
        if (!drawable(r)) continue;
        for (const monster_blow &blow : mr_info[r].blow) {
            method_used[blow.method] = true;
            effect_used[blow.effect] = true;
        }
    }
    bool broken = false;
    for (int m = 1; m < BLOW_METHOD_COUNT; ++m) {
        if (!method_used[m] && std::strncmp(blow_method_names[m], "XXX", 3) != 0) {
            content_fail(std::string("no monster strikes with the blow method ") + blow_method_names[m]);
            broken = true;
        }
    }
    for (int e = 1; e < BLOW_EFFECT_COUNT; ++e) {
        if (!effect_used[e]) {
            content_fail(std::string("no monster's blow has the effect ") + blow_effect_names[e]);
            broken = true;
        }
    }
    if (!broken) content_pass("every blow method and effect, thieves included");
}

// Asks whether each summons, theme and metal has a monster at all. check_race asks the narrower
// question for each caster near its own depth; here a summons is tested up to level 100 even if no
// race casts it.
void check_families() {
    bool broken = false;
    for (const auto &summon : SUMMONS) {
        if (!some_race(summon.filter, DEEPEST)) {
            content_fail(std::string("no ") + summon.filter.what + " for " + summon.spell + " to call");
            broken = true;
        }
    }
    for (const auto &theme : ROOM_THEMES) {
        if (!some_race(theme.filter, theme.least_depth + ROOM_THEME_REACH)) {
            content_fail(std::string("no race fills the ") + theme.filter.what + " by level " +
                         std::to_string(theme.least_depth + ROOM_THEME_REACH));
            broken = true;
        }
    }
    for (const char *word : COIN_WORDS) {
        // The words carry a space on each side and strstr minds case, so a name with " copper "
        // inside it matches, but one that begins with "Copper" or ends in "copper" does not.
        bool found = false;
        for (int r = 1; r < race_count() - 1 && !found; ++r)
            found = drawable(r) && mr_info[r].d_char == '$' && std::strstr(mr_name + mr_info[r].name, word);
        if (!found) {
            content_fail(std::string("no coin monster ('$') is named with \"") + word + "\"");
            broken = true;
        }
    }
    if (!broken) content_pass("every summon kind, nest and pit theme, and coin metal has its monsters");
}

// Names find races in the knowledge menus and tell them apart in messages; the recall shows the text.
void check_names() {
    std::set<std::string> english, japanese;
    bool broken = false;
    // Runs over the whole table, the player's look and the last record included, because these
    // names must be unlike the rest too.
    for (int r = 0; r < race_count(); ++r) {
        if (!named(r)) continue;
        // insert gives false in second when the name is already in the set. The pointer becomes a
        // std::string, so texts are compared and not addresses.
        if (!english.insert(mr_name + mr_info[r].name).second) {
            content_fail(label(r) + " shares its name with an earlier race");
            broken = true;
        }
        if (!japanese.insert(mr_name + mr_info[r].jp_name).second) {
            content_fail(label(r) + " shares its Japanese name with an earlier race");
            broken = true;
        }
        // Compares the offsets, not the texts: equal offsets mean the record has no Japanese text
        // of its own.
        if (mr_info[r].jp_name == mr_info[r].name) {
            content_fail(label(r) + " has no Japanese name (J:N)");
            broken = true;
        }
        if (!mr_info[r].text) {
            content_fail(label(r) + " has no description (J:D) for its recall");
            broken = true;
        }
    }
    if (!broken) content_pass("every race has its own English and Japanese name and a description");
}

void check_races() {
    for (int r = 1; r < race_count() - 1; ++r) {
        if (ordinary(r)) check_race(r);
    }
    check_names();
    check_ends();
    check_descent();
    check_quests();
    check_blows();
    check_families();
}

// Whether every open grid of a plan can be reached from its edge without crossing permanent
// walls: a player may dig through granite but never through 'X'.
bool vault_open(const char *map, int height, int width) {
    // Copies exactly height * width characters, so the caller must first make sure the map is that
    // long. The copy doubles as the record of the flood: 0 marks a grid that has been reached.
    std::string seen(map, size_t(height) * width);
    // Holds two bytes for each waiting grid, row first, so the column comes off first. A
    // coordinate must fit in one byte, and it is read back as unsigned so that 200 does not return
    // as a negative number.
    std::string stack;
    auto visit = [&](int y, int x) {
        char &c = seen[size_t(y) * width + x];
        if (c == 'X' || c == 0) return;
        // Marking the grid before it is pushed means it is pushed at most once, so the flood ends.
        c = 0;
        stack.push_back(char(y));
        stack.push_back(char(x));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The flood starts from every border grid that is not permanent rock, not from a
            // single entrance.
            if (y == 0 || x == 0 || y == height - 1 || x == width - 1) visit(y, x);
        }
    }
    while (!stack.empty()) {
        int x = (unsigned char)stack.back();
        stack.pop_back();
        int y = (unsigned char)stack.back();
        stack.pop_back();
        if (y > 0) visit(y - 1, x);
        if (y < height - 1) visit(y + 1, x);
        if (x > 0) visit(y, x - 1);
        if (x < width - 1) visit(y, x + 1);
    }
    // Any character left that is neither 'X' nor 0 was never reached: a lone '.' ringed by 'X'
    // stays and gives false. The length 2 is needed, as the literal would otherwise be cut at its
    // zero byte.
    return seen.find_first_not_of(std::string("X\0", 2)) == std::string::npos;
}

void check_vaults() {
    int lesser = 0, greater = 0;
    bool broken = false;
    for (int v = 1; v < limits->max_vaults; ++v) {
        const vault_plan &plan = vault_info[v];
        if (!plan.name) continue;
        std::string what = "vault " + std::to_string(v) + " '" + (vault_name + plan.name) + "'";
        const char *map = vault_text + plan.text;
        size_t cells = size_t{plan.height} * plan.width;
        // The tests form a chain, so a map gets at most one message. The length comes first
        // because vault_open copies that many characters, and the later tests rely on it.
        if (plan.height == 0 || plan.width == 0 || std::strlen(map) != cells) {
            content_fail(what + " has " + std::to_string(std::strlen(map)) + " map characters for " +
                         std::to_string(plan.height) + " rows of " + std::to_string(plan.width));
            broken = true;
        } else if (std::strspn(map, VAULT_MAP_CHARS) != cells) {
            // strspn gives the length of the leading run of known characters. When it falls short
            // of the map, it is also the index of the first unknown one, which the message shows.
            content_fail(what + " uses the map character '" + map[std::strspn(map, VAULT_MAP_CHARS)] +
                         "', which the builder does not know");
            broken = true;
        } else if (plan.kind == LESSER_VAULT && std::strchr(map, '8')) {
            content_fail(what + " is a lesser vault, built from level 5, yet holds a monster forty levels deep ('8')");
            broken = true;
        } else if (!vault_open(map, plan.height, plan.width)) {
            content_fail(what + " walls part of its map in with permanent rock");
            broken = true;
        }
        // Plans with a faulty map are counted too, so one bad map does not also bring a complaint
        // about too few vaults.
        if (plan.kind == LESSER_VAULT) ++lesser;
        if (plan.kind == GREATER_VAULT) ++greater;
    }
    if (lesser < MIN_LESSER_VAULTS || greater < MIN_GREATER_VAULTS) {
        content_fail(std::to_string(lesser) + " lesser and " + std::to_string(greater) +
                     " greater vaults; at least " + std::to_string(MIN_LESSER_VAULTS) + " and " +
                     std::to_string(MIN_GREATER_VAULTS) + " are wanted, and none at all makes the vault draw loop");
        broken = true;
    }
    if (!broken)
        content_pass(std::to_string(lesser) + " lesser and " + std::to_string(greater) +
                     " greater vaults, every map the size its plan says and open to a digger");
}

}  // namespace

// The two files are judged separately, so vaults are still checked while the monster file is
// absent or does not load.
void check_monsters() {
    if (content_loaded(INFO_MONSTER)) check_races();
    if (content_loaded(INFO_VAULT)) check_vaults();
}
