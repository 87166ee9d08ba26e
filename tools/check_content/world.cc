// Content check: terrain, races, classes, histories, owners, prices, flavours and text screens.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "data/records.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/jp_text.h"
#include "object/object_constants.h"
#include "ui/option_table.h"

namespace {

// The terrain checks below name records by fixed number, up to 63, so this count is a fact of the
// rules and not a setting. check_terrain compares limits->max_terrain with it before it reads any
// record.
constexpr int TERRAIN_COUNT = 64;
constexpr int MIN_RACES = 10, MIN_CLASSES = 6, MIN_OWNERS_PER_STORE = 4;
constexpr int MAX_LEVEL = 50;
constexpr int SPELL_UNUSABLE = 99;  // a spell table level this high shows as unreadable
constexpr int HISTORY_TEXT_MAX = 250;
constexpr int SCREEN_COLS = 80;
constexpr int NEWS_ROWS = 23;       // the last row carries the start-up notes
constexpr int SCREEN_ROWS = 24;
constexpr size_t SIDEBAR_COLS = 12;  // the map begins at column 13
// The store screen puts "owner (race)" at column 10 and "store (purse)" at column 50.
constexpr size_t OWNER_FIELD_COLS = 40, STORE_FIELD_COLS = 30;

// The sexes of character creation, by the English names its help topics use.
constexpr const char *SEX_NAMES[] = {"Female", "Male"};

std::string num(long value) { return std::to_string(value); }

// A record's name is an offset into one shared text block, so the inner parentheses do pointer
// arithmetic before anything is joined. Without them the offset would be added to a std::string,
// which does not compile. The race and class labels work the same way, so callers test for a zero
// name before they ask for a label.
std::string terrain_label(int t) { return "terrain " + num(t) + " (" + (terrain_name + terrain_info[t].name) + ")"; }
std::string race_label(int r) { return "race " + num(r) + " (" + (pr_name + pr_info[r].name) + ")"; }
std::string class_label(int c) { return "class " + num(c) + " (" + (pc_name + pc_info[c].name) + ")"; }

// Shift_JIS text takes one column per byte.
bool fits(const char *text, size_t columns) { return std::strlen(text) <= columns; }

// Counts the failures of one group so that it can report a pass when none were found.
struct rule_group {
    int broken = 0;
    void fail(const std::string &what) {
        content_fail(what);
        ++broken;
    }
    // Called as the last step of a check. A check that has to stop early returns before this, so a
    // group that was only half examined reports its failure and no pass.
    void pass_if_clean(const std::string &what) const {
        if (broken == 0) content_pass(what);
    }
};

// ---- terrain ----

bool same_look(int a, int b) {
    // Colour and character must both agree. Two terrains with the same character in different
    // colours count as different looks.
    return terrain_info[a].d_attr == terrain_info[b].d_attr && terrain_info[a].d_char == terrain_info[b].d_char;
}

// The reduced map ranks a grid by the first of these terrains whose look it has.
constexpr struct {
    int terrain, priority;
} MAP_PRIORITY[] = {{0, 2},  {1, 5},   {48, 10}, {51, 11}, {50, 12}, {49, 13}, {4, 15},
                    {5, 15}, {32, 17}, {55, 19}, {54, 19}, {6, 25},  {7, 25}};
constexpr int MAP_PRIORITY_OTHER = 20;

// Takes the first entry whose look matches, so the order of MAP_PRIORITY matters when two listed
// terrains look alike. If terrain 32 were drawn exactly like terrain 48, every closed door would
// get 10 and not 17, because 48 stands earlier in the table. A look that matches no entry gets 20.
int map_priority_of_look(int look) {
    for (const auto &entry : MAP_PRIORITY) {
        if (same_look(entry.terrain, look)) return entry.priority;
    }
    return MAP_PRIORITY_OTHER;
}

// The rank each terrain deserves on the reduced map: walls as walls, doors as doors, and
// traps, glyphs and shop entrances above the plain floor around them.
int wanted_map_priority(int t) {
    if (t == 0) return 2;
    if (t <= 2) return 5;
    if (t == 4 || t == 5) return 15;
    if (t == 6 || t == 7) return 25;
    if (t >= 32 && t <= 47) return 17;
    // The whole range from 56 up is wanted at 10, although MAP_PRIORITY lists only 48 for that
    // rank. Those terrains can reach 10 only by being drawn like 48.
    if (t == 48 || t >= 56) return 10;
    if (t == 49) return 13;
    if (t == 50 || t == 52) return 12;
    if (t == 51 || t == 53) return 11;
    if (t == 54 || t == 55) return 19;
    return MAP_PRIORITY_OTHER;
}

// Works in three passes: each record by itself, then the fixed disguises, then the reduced-map
// ranks. The later passes read shown_as and looks across records, so a wrong record count or an
// empty record ends the check at once.
void check_terrain() {
    if (!content_loaded(INFO_TERRAIN)) return;
    rule_group rules;
    if (limits->max_terrain != TERRAIN_COUNT) {
        rules.fail("terrain: limits.txt gives " + num(limits->max_terrain) + " records, the rules fix exactly 64");
        return;
    }
    for (int t = 0; t < TERRAIN_COUNT; ++t) {
        const terrain_type &f = terrain_info[t];
        if (f.name == 0) {
            rules.fail("terrain " + num(t) + ": no record, but the rules give it a meaning");
            return;
        }
        if (f.jp_name == f.name) rules.fail(terrain_label(t) + ": no Japanese name (J:N)");
        if (f.d_char == ' ' && t != 0) rules.fail(terrain_label(t) + ": drawn as a blank, like unknown grids");
        // The range test comes first and short-circuits, so shown_as is not used as an index when
        // it is 64 or more. The second half forbids chains: if 33 is shown as 32, then 32 must be
        // shown as 32 itself, since a disguise is resolved in one step.
        if (f.shown_as >= TERRAIN_COUNT || terrain_info[f.shown_as].shown_as != f.shown_as)
            rules.fail(terrain_label(t) + ": shown as " + num(f.shown_as) + ", which is not drawn as itself");
    }
    // Until found, disguised terrain must be drawn and remembered as what it pretends to be.
    constexpr struct {
        int from, to, shown_as;
        const char *what;
    } DISGUISES[] = {{2, 2, 1, "a hidden trap must look like floor"},
                     {33, 47, 32, "locked and jammed doors must look like a closed door"},
                     {52, 52, 50, "hidden treasure must look like its magma vein"},
                     {53, 53, 51, "hidden treasure must look like its quartz vein"}};
    for (const auto &d : DISGUISES) {
        for (int t = d.from; t <= d.to; ++t) {
            if (terrain_info[t].shown_as != d.shown_as)
                rules.fail(terrain_label(t) + ": shown as " + num(terrain_info[t].shown_as) + "; " + d.what);
        }
    }
    // Terrain 48 needs both halves. It must pass for one of 56-59, and its own colour and
    // character must equal that granite's, because map_priority_of_look compares against the look
    // of 48 and the table has no entry for the granite numbers.
    int secret = terrain_info[48].shown_as;
    if (secret < 56 || secret > 59) rules.fail(terrain_label(48) + ": must be shown as granite (56-59)");
    else if (!same_look(48, secret))
        rules.fail(terrain_label(48) + ": its own look must be the granite's, the reduced map finds walls by it");
    for (int t = 0; t < TERRAIN_COUNT; ++t) {
        // Terrains 1 and 2 are both judged by the look of 1, and 0 by its own, whatever their
        // shown_as says. The others are judged by what they are shown as. For example, 52 is shown
        // as 50, whose look should give 12, the rank wanted for 52. If 50 looked like 51, it would
        // get 11 and both 50 and 52 would be reported.
        int shown = t <= 2 ? (t == 0 ? 0 : 1) : terrain_info[t].shown_as;
        int got = map_priority_of_look(shown), wanted = wanted_map_priority(t);
        // A wanted rank of 10 calls for sharing the look of 48, while a mismatch at another rank
        // usually means that the look collides with an earlier table entry. The hint at the end of
        // the message follows that split.
        if (got != wanted)
            rules.fail(terrain_label(t) + ": the reduced map would rank its look " + num(got) + " instead of " +
                       num(wanted) + (wanted == 10 ? "; walls must look like the secret door" : "; give it a look of its own"));
    }
    rules.pass_if_clean("64 terrains with their fixed meanings, disguises and reduced-map looks");
}

// ---- races and classes ----

bool is_caster(const player_class &c) { return c.spell_book != 0; }

void check_races() {
    if (!content_loaded(INFO_PLAYER_RACE)) return;
    rule_group rules;
    int races = 0;
    std::set<std::string> english;
    for (int r = 0; r < limits->max_player_races; ++r) {
        const player_race &race = pr_info[r];
        if (race.name == 0) {
            rules.fail("race " + num(r) + ": no record; the race menu offers every race up to the limit");
            continue;
        }
        // Counts only races that have a record. The minimum below is therefore measured against
        // usable races and not against the limit, and gaps do not help to reach it.
        ++races;
        // Both names are offsets into the same block. Equal offsets mean the Japanese name still
        // points at the English text, so no strings need comparing.
        if (race.jp_name == race.name) rules.fail(race_label(r) + ": no Japanese name (J:N)");
        if (!fits(pr_name + race.name, SIDEBAR_COLS) || !fits(pr_name + race.jp_name, SIDEBAR_COLS))
            rules.fail(race_label(r) + ": a name wider than the sidebar's 12 columns");
        // The menu finds a race's figures and help by its English name.
        if (!english.insert(pr_name + race.name).second) rules.fail(race_label(r) + ": English name used twice");
        if (race.r_mhp == 0) rules.fail(race_label(r) + ": hit die 0");
        if (race.m_age == 0) rules.fail(race_label(r) + ": age range 0");
        if (race.choice == 0) rules.fail(race_label(r) + ": no class to choose");
        // choice holds one bit for each class, with bit c for class c. Shifting out the valid bits
        // must leave nothing: with 6 classes, bits 0-5 are allowed, and a mask of 0x40 leaves 1
        // and is reported.
        if (content_loaded(INFO_PLAYER_CLASS) && (race.choice >> limits->max_classes) != 0)
            rules.fail(race_label(r) + ": allows a class number past the last class");
        if (content_loaded(INFO_HISTORY)) {
            bool found = false;
            // A chart counts as found only through a line that has text, since an empty record may
            // carry a chart number too. The scan waits for the history data, or every race would
            // fail merely because that file did not load.
            for (int h = 0; h < limits->max_history; ++h) found = found || (hist_info[h].chart == race.hist && hist_info[h].text);
            if (race.hist <= 0 || !found) rules.fail(race_label(r) + ": its first history chart " + num(race.hist) + " has no lines");
        }
    }
    if (races < MIN_RACES) rules.fail("races: " + num(races) + ", at least " + num(MIN_RACES) + " wanted");
    rules.pass_if_clean(num(races) + " races with their figures, histories and classes");
}

// Expects a class with a nonzero spell_book, which check_classes makes sure of. An unknown book
// family ends the check, because the spell table has no meaning without one.
void check_class_spells(rule_group &rules, int c) {
    const player_class &cls = pc_info[c];
    if (cls.spell_book != TV_MAGIC_BOOK && cls.spell_book != TV_PRAYER_BOOK) {
        rules.fail(class_label(c) + ": reads books of family " + num(cls.spell_book) + ", not a book family");
        return;
    }
    if (cls.spell_stat != A_INT && cls.spell_stat != A_WIS)
        rules.fail(class_label(c) + ": spells powered by stat " + num(cls.spell_stat) + ", not intelligence or wisdom");
    // lowest starts at the unusable level, so the first usable spell replaces it. A table with
    // levels 99, 5, 3 gives usable 2 and lowest 3, and spell_first must then be 3.
    int lowest = SPELL_UNUSABLE, usable = 0;
    for (int s = 0; s < PY_MAX_SPELLS; ++s) {
        const spell_entry &e = cls.spells.info[s];
        if (e.level >= SPELL_UNUSABLE) continue;
        // Level 0 and levels 51-98 are reported and skipped. They count neither as usable nor
        // towards the lowest level, so one bad entry does not also cause a false complaint about
        // spell_first.
        if (e.level < 1 || e.level > MAX_LEVEL) {
            rules.fail(class_label(c) + ": spell " + num(s) + " learned at level " + num(e.level) +
                       ", neither 1-50 nor 99 for unusable");
            continue;
        }
        ++usable;
        if (e.level < lowest) lowest = e.level;
        if (e.mana == 0) rules.fail(class_label(c) + ": spell " + num(s) + " costs no mana");
        if (e.fail > 95) rules.fail(class_label(c) + ": spell " + num(s) + " base failure above 95%");
    }
    // With no usable spell, lowest is still 99 and comparing it with spell_first would mean
    // nothing, hence the else.
    if (usable == 0) rules.fail(class_label(c) + ": reads books but has no usable spell");
    else if (cls.spell_first != lowest)
        rules.fail(class_label(c) + ": first spell level " + num(cls.spell_first) + ", but its easiest spell is level " +
                   num(lowest));
}

void check_classes() {
    if (!content_loaded(INFO_PLAYER_CLASS)) return;
    rule_group rules;
    int classes = 0;
    // Slot 0 is set by a class that reads magic books and slot 1 by one that reads prayer books.
    // They are filled over the whole loop and tested after it, since no single class has to cover
    // both.
    bool families[2] = {false, false};
    std::set<std::string> english;
    for (int c = 0; c < limits->max_classes; ++c) {
        const player_class &cls = pc_info[c];
        if (cls.name == 0) {
            rules.fail("class " + num(c) + ": no record; the class menu offers every class up to the limit");
            continue;
        }
        ++classes;
        if (cls.jp_name == cls.name) rules.fail(class_label(c) + ": no Japanese name (J:N)");
        if (!english.insert(pc_name + cls.name).second) rules.fail(class_label(c) + ": English name used twice");
        if (!fits(pc_name + cls.name, SIDEBAR_COLS) || !fits(pc_name + cls.jp_name, SIDEBAR_COLS))
            rules.fail(class_label(c) + ": a name wider than the sidebar's 12 columns");
        for (int t = 0; t < CLASS_TITLES; ++t) {
            // A title with no English text is caught first, and the width is tested only when both
            // forms are present. One title therefore gives one complaint at most.
            if (cls.title[t] == 0 || cls.jp_title[t] == cls.title[t])
                rules.fail(class_label(c) + ": title " + num(t + 1) + " lacks its English or Japanese form");
            else if (!fits(pc_text + cls.title[t], SIDEBAR_COLS) || !fits(pc_text + cls.jp_title[t], SIDEBAR_COLS))
                rules.fail(class_label(c) + ": title " + num(t + 1) + " wider than the sidebar's 12 columns");
        }
        // The blows computation divides by the larger of the weapon's weight and this floor.
        if (cls.min_weight == 0) rules.fail(class_label(c) + ": weapon weight floor 0 divides by zero for a weightless weapon");
        if (cls.att_multiply == 0) rules.fail(class_label(c) + ": blows multiplier 0");
        if (cls.max_attacks == 0) rules.fail(class_label(c) + ": at most 0 blows");
        if (cls.sense_base <= 0) rules.fail(class_label(c) + ": pseudo-identification base " + num(cls.sense_base));
        for (int i = 0; i < CLASS_START_ITEMS; ++i) {
            const start_item &item = cls.start_items[i];
            // A slot with tval 0 is empty, and its min and max are not looked at.
            if (item.tval && item.min > item.max)
                rules.fail(class_label(c) + ": starting item " + num(i + 1) + " has more at least than at most");
        }
        if (is_caster(cls)) {
            check_class_spells(rules, c);
            if (cls.spell_book == TV_MAGIC_BOOK) families[0] = true;
            if (cls.spell_book == TV_PRAYER_BOOK) families[1] = true;
        }
        // This continue skips everything below it in the loop body. A class test that does not
        // need the race data has to stand above this line.
        if (!content_loaded(INFO_PLAYER_RACE)) continue;
        bool offered = false;
        for (int r = 0; r < limits->max_player_races; ++r) {
            const player_race &race = pr_info[r];
            if (race.name == 0) continue;
            // The shift binds tighter than the &, so this reads bit c of the race's mask. For
            // class 2, a mask of 0b101 shifts to 0b001 and the class is offered.
            offered = offered || (race.choice >> c & 1);
            // The character record keeps these sums in a byte each.
            int hitdie = race.r_mhp + cls.c_mhp, expfact = race.r_exp + cls.c_exp;
            if (hitdie < 1 || hitdie > 255)
                rules.fail(race_label(r) + " as " + class_label(c) + ": hit die " + num(hitdie) + " outside 1-255");
            if (expfact < 1 || expfact > 255)
                rules.fail(race_label(r) + " as " + class_label(c) + ": experience factor " + num(expfact) + " outside 1-255");
        }
        if (!offered) rules.fail(class_label(c) + ": no race may choose it without a grey menu entry");
    }
    if (classes < MIN_CLASSES) rules.fail("classes: " + num(classes) + ", at least " + num(MIN_CLASSES) + " wanted");
    if (!families[0] || !families[1]) rules.fail("classes: both book families need a caster");
    rules.pass_if_clean(num(classes) + " classes with titles, blows, spell tables and both book families");
}

// ---- histories ----

// The longest text a walk from the chart can give, -1 when the walk can loop.
int longest_history(int chart, std::vector<int> &state, std::vector<int> &memo) {
    // Chart 0 ends a history and adds no text. It also stops the recursion.
    if (chart == 0) return 0;
    // State 1 marks a chart still open on the current walk, so meeting it again means that the
    // walk came back to itself. State 2 marks a finished chart, whose answer is taken from memo.
    // Charts reached by several routes are worked out once and are not mistaken for loops.
    if (state[chart] == 1) return -1;
    if (state[chart] == 2) return memo[chart];
    state[chart] = 1;
    int longest = 0;
    for (int h = 0; h < limits->max_history; ++h) {
        const hist_type &line = hist_info[h];
        if (line.chart != chart || line.text == 0) continue;
        int rest = longest_history(line.next, state, memo);
        // One looping branch settles the answer for the whole chart. The code leaves by break and
        // not by return, so that the -1 is still stored in memo and passed on to each chart that
        // leads here.
        if (rest < 0) {
            longest = -1;
            break;
        }
        // Each line is weighed together with the longest text that can follow it. A chart with a
        // 30-byte line leading to a chart worth 20, and a 45-byte line that ends, gives max(30 +
        // 20, 45 + 0) = 50.
        int total = static_cast<int>(std::strlen(hist_text + line.text)) + rest;
        if (total > longest) longest = total;
    }
    state[chart] = 2;
    memo[chart] = longest;
    return longest;
}

// The first loop gathers which charts have lines and the highest roll of each. The later loops
// need the complete picture, because a line may lead to a chart that stands further down the
// table.
void check_histories() {
    if (!content_loaded(INFO_HISTORY)) return;
    rule_group rules;
    constexpr int CHARTS = 256;
    // Holds the highest roll seen so far in each chart. The lines of a chart must rise in table
    // order: after 40, a line with 40 or 30 covers no roll that the earlier line left over. Lines
    // of other charts may stand between them, since each chart has its own slot.
    int last_roll[CHARTS] = {};
    bool used[CHARTS] = {};
    int lines = 0;
    for (int h = 0; h < limits->max_history; ++h) {
        const hist_type &line = hist_info[h];
        if (line.text == 0) {
            // A record with neither text nor chart is an unused slot and passes silently. One with
            // a chart number but no text is an unfinished line and is reported.
            if (line.chart != 0) rules.fail("history line " + num(h) + " (chart " + num(line.chart) + "): no text");
            continue;
        }
        ++lines;
        if (line.chart == 0) {
            rules.fail("history line " + num(h) + ": in chart 0, which means the end");
            continue;
        }
        used[line.chart] = true;
        if (line.roll < 1 || line.roll > 100)
            rules.fail("history line " + num(h) + " (chart " + num(line.chart) + "): roll " + num(line.roll) + " outside 1-100");
        else if (line.roll <= last_roll[line.chart])
            rules.fail("history line " + num(h) + " (chart " + num(line.chart) + "): roll " + num(line.roll) +
                       " after a line with " + num(last_roll[line.chart]) + " can never be drawn");
        if (line.roll > last_roll[line.chart]) last_roll[line.chart] = line.roll;
    }
    for (int h = 0; h < limits->max_history; ++h) {
        const hist_type &line = hist_info[h];
        if (line.text && line.next != 0 && !used[line.next])
            rules.fail("history line " + num(h) + " (chart " + num(line.chart) + "): goes on to chart " + num(line.next) +
                       ", which has no lines");
    }
    for (int chart = 1; chart < CHARTS; ++chart) {
        // Since last_roll is the highest roll in the chart, a value below 100 leaves a gap at the
        // top. With 95 as the last line, rolls 96-100 would match nothing.
        if (used[chart] && last_roll[chart] != 100)
            rules.fail("history chart " + num(chart) + ": no line with roll 100, so some rolls find no line");
    }
    if (content_loaded(INFO_PLAYER_RACE)) {
        // Shared by all races, so charts that several races reach are walked once. Both are
        // indexed by chart number and must have room for every chart, 0 included.
        std::vector<int> state(CHARTS, 0), memo(CHARTS, 0);
        for (int r = 0; r < limits->max_player_races; ++r) {
            const player_race &race = pr_info[r];
            // The range test guards the index into used. check_races already reports a race whose
            // first chart has no lines, so it is passed over here.
            if (race.name == 0 || race.hist <= 0 || race.hist >= CHARTS || !used[race.hist]) continue;
            // The limit includes the terminating zero, so 249 bytes still fit and 250 is the first
            // length reported. A negative result must be tested first, since it means a loop and
            // not a length.
            int longest = longest_history(race.hist, state, memo);
            if (longest < 0) rules.fail(race_label(r) + ": its history charts can loop forever");
            else if (longest >= HISTORY_TEXT_MAX)
                rules.fail(race_label(r) + ": its history can reach " + num(longest) + " bytes, cut at " +
                           num(HISTORY_TEXT_MAX - 1));
        }
    }
    rules.pass_if_clean(num(lines) + " history lines: every chart ends with roll 100 and every chain ends");
}

// ---- stores and prices ----

void check_owners() {
    if (!content_loaded(INFO_SHOP_OWNER)) return;
    rule_group rules;
    // A new owner is drawn until it differs from the old one, so one owner would never change hands.
    if (limits->owners_per_store < 2)
        rules.fail("owners: " + num(limits->owners_per_store) + " per store; a store needs two to change owners");
    else if (limits->owners_per_store < MIN_OWNERS_PER_STORE)
        rules.fail("owners: " + num(limits->owners_per_store) + " per store, at least " + num(MIN_OWNERS_PER_STORE) +
                   " wanted for variety");
    for (int s = 0; s < STORE_COUNT; ++s) {
        for (int o = 0; o < limits->owners_per_store; ++o) {
            // Owners lie in one flat array, one block for each store. With 4 owners per store,
            // owner 1 of store 2 is record 2 * 4 + 1 = 9.
            const store_owner &owner = owner_info[s * limits->owners_per_store + o];
            std::string label = "store " + num(s) + " owner " + num(o);
            if (owner.name == 0) {
                rules.fail(label + ": no record, but a store may draw any owner up to the limit");
                continue;
            }
            label += std::string(" (") + (owner_name + owner.name) + ")";
            if (owner.jp_name == owner.name) rules.fail(label + ": no Japanese name (J:N)");
            if (content_loaded(INFO_PLAYER_RACE)) {
                // The range is tested before the name, so the race number is used as an index only
                // when it lies inside the race table.
                if (owner.race >= limits->max_player_races || pr_info[owner.race].name == 0) {
                    rules.fail(label + ": race " + num(owner.race) + " does not exist");
                } else {
                    const player_race &race = pr_info[owner.race];
                    // The 3 stands for the space and the two parentheses of "owner (race)". A
                    // 20-byte name with an 8-byte race takes 31 of the 40 columns. Both languages
                    // are measured, as either may be shown.
                    size_t english = std::strlen(owner_name + owner.name) + std::strlen(pr_name + race.name) + 3;
                    size_t japanese = std::strlen(owner_name + owner.jp_name) + std::strlen(pr_name + race.jp_name) + 3;
                    if (english > OWNER_FIELD_COLS || japanese > OWNER_FIELD_COLS)
                        rules.fail(label + ": name and race overrun the store's name on the store screen");
                }
            }
            // The last store is exempt from the purse and greed rule, so its owners may have zero
            // in both.
            if (s != STORE_COUNT - 1 && (owner.purse <= 0 || owner.greed < 100))
                rules.fail(label + ": a shop owner needs a purse and a greed of at least 100");
        }
    }
    // The entrances are terrain records 8 and up, in store order. The terrain data must be loaded
    // and complete before they are read, and this is tested here because the owner check can run
    // without it.
    if (content_loaded(INFO_TERRAIN) && limits->max_terrain >= TERRAIN_COUNT) {
        constexpr int FIRST_ENTRANCE = 8;
        for (int s = 0; s < STORE_COUNT; ++s) {
            int32_t purse = 0;
            for (int o = 0; o < limits->owners_per_store; ++o)
                purse = std::max(purse, owner_info[s * limits->owners_per_store + o].purse);
            // Takes the largest purse among the store's owners, so that the name fits whoever runs
            // it. A purse of 30000 needs 5 digits plus a space and two parentheses, 8 in all,
            // which leaves 22 of the 30 columns for the name.
            size_t digits = num(purse).size() + 3;
            const terrain_type &entrance = terrain_info[FIRST_ENTRANCE + s];
            if (!fits(terrain_name + entrance.name, STORE_FIELD_COLS - digits) ||
                !fits(terrain_name + entrance.jp_name, STORE_FIELD_COLS - digits))
                rules.fail(terrain_label(FIRST_ENTRANCE + s) + ": the store's name and purse overrun the screen");
        }
    }
    rules.pass_if_clean(num(STORE_COUNT * limits->owners_per_store) + " owners, every store with " +
                        num(limits->owners_per_store));
}

void check_prices() {
    if (!content_loaded(INFO_COST_ADJ)) return;
    rule_group rules;
    int races = limits->max_player_races;
    for (int owner = 0; owner < races; ++owner) {
        for (int player = 0; player < races; ++player) {
            // The table is square, with the owner's race as the row and the player's as the
            // column. With 10 races, owner 3 and player 7 is entry 37. The lower bound of 50 also
            // catches an entry left at 0.
            int adjust = price_adj[owner * races + player];
            if (adjust < 50 || adjust > 200)
                rules.fail("price table: owner race " + num(owner) + " to race " + num(player) + " is " + num(adjust) +
                           "%, outside 50-200 (a missing entry?)");
        }
    }
    rules.pass_if_clean("price table for every pair of races");
}

// ---- flavours ----

constexpr int FLAVOURED[] = {TV_RING, TV_AMULET, TV_STAFF, TV_WAND, TV_ROD, TV_FOOD, TV_POTION, TV_SCROLL};

void check_flavour_words() {
    if (!content_loaded(INFO_FLAVOR)) return;
    rule_group rules;
    // Keyed by family and word together, so a ring and a wand may share a word while two rings may
    // not.
    std::set<std::pair<int, std::string>> words;
    for (int f = 1; f < limits->max_flavors; ++f) {
        const flavor_type &flavour = flavor_info[f];
        if (flavour.name == 0) continue;
        std::string label = "flavour " + num(f) + " (" + (flavor_name + flavour.name) + ")";
        bool family = false;
        for (int tval : FLAVOURED) family = family || flavour.tval == tval;
        if (!family) rules.fail(label + ": family " + num(flavour.tval) + " takes no flavours");
        if (flavour.jp_name == flavour.name) rules.fail(label + ": no Japanese word (J:D)");
        // Scrolls show their titles, so only the other families must tell their words apart.
        if (flavour.tval != TV_SCROLL && !words.insert({flavour.tval, flavor_name + flavour.jp_name}).second)
            rules.fail(label + ": its Japanese word is used twice in family " + num(flavour.tval));
    }
    rules.pass_if_clean("flavour words, each family's distinct and in both languages");
}

// ---- text screens ----

// Reads a text file of the lib tree line by line; false when it cannot be opened.
bool read_lines(const char *directory, const char *file, std::vector<std::string> &lines) {
    // Lines are added to whatever the vector already holds, so callers pass an empty one. A false
    // result leaves the vector untouched, and it is up to the caller whether a file that cannot be
    // opened is a failure.
    char path[1024];
    join_path(path, sizeof(path), directory, file);
    FILE *stream = open_file(path, "r");
    if (!stream) return false;
    char buffer[1024];
    while (read_text_line(stream, buffer, sizeof(buffer)) == 0) lines.emplace_back(buffer);
    close_file(stream);
    return true;
}

// Sizes are compared in bytes, which equal columns in this text. Too many lines give one
// complaint, while each line that is too wide gets its own, numbered from 1.
void check_screen_size(rule_group &rules, const char *file, const std::vector<std::string> &lines, int rows) {
    if (static_cast<int>(lines.size()) > rows)
        rules.fail(std::string(file) + ": " + num(lines.size()) + " lines, the screen shows " + num(rows));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > SCREEN_COLS)
            rules.fail(std::string(file) + " line " + num(i + 1) + ": wider than " + num(SCREEN_COLS) + " columns");
    }
}

void check_news() {
    rule_group rules;
    std::vector<std::string> lines;
    if (!read_lines(dir_file, "news.txt", lines)) {
        rules.fail("news.txt: cannot be read");
        return;
    }
    check_screen_size(rules, "news.txt", lines, NEWS_ROWS);
    bool title = false, version = false;
    for (const std::string &line : lines) {
        // The title and the version may stand on different lines, but each must be whole within
        // one line, because the search does not join lines.
        title = title || line.find("日本語版 Velmire") != std::string::npos;
        version = version || line.find("3.0.6-J1.4.3") != std::string::npos;
    }
    if (!title || !version) rules.fail("news.txt: must show the title and the version");
    rules.pass_if_clean("news.txt fits the title screen with title and version");
}

void check_tombstone() {
    rule_group rules;
    std::vector<std::string> lines;
    if (!read_lines(dir_file, "dead.txt", lines)) {
        rules.fail("dead.txt: cannot be read");
        return;
    }
    check_screen_size(rules, "dead.txt", lines, SCREEN_ROWS);
    // The name, title, class, level, experience, gold, cause, place and date are centred
    // in columns 11-41 of these rows, over the frame.
    constexpr int FIELD_ROWS[] = {6, 8, 10, 11, 12, 13, 14, 15, 17};
    constexpr size_t FIELD_LEFT = 11, FIELD_RIGHT = 41;
    for (int row : FIELD_ROWS) {
        // A file or line that ends before the field is no fault: nothing is drawn there, so
        // nothing lies under the text.
        if (row >= static_cast<int>(lines.size())) continue;
        const std::string &line = lines[row];
        for (size_t col = FIELD_LEFT; col <= FIELD_RIGHT && col < line.size(); ++col) {
            if (line[col] != ' ') {
                rules.fail("dead.txt line " + num(row + 1) + ": column " + num(col) + " lies under the tombstone's text");
                break;
            }
        }
    }
    rules.pass_if_clean("dead.txt leaves room for the tombstone's text");
}

void check_birth_help() {
    rule_group rules;
    std::vector<std::string> lines;
    if (!read_lines(dir_help, "birth.txt", lines)) {
        rules.fail("birth.txt: cannot be read");
        return;
    }
    std::set<std::string> anchors;
    for (const std::string &line : lines) {
        // Cuts the name out of an anchor line: 7 bytes of "***** <" in front and one ">" behind.
        // "***** <Male>" is 12 bytes long, so substr(7, 4) gives "Male". The prefix test comes
        // first and guarantees a line that is not empty, which back() requires.
        if (line.rfind("***** <", 0) == 0 && line.back() == '>') anchors.insert(line.substr(7, line.size() - 8));
    }
    // The sexes are always wanted. Races and classes join only when their data is loaded, so a
    // data file that failed to load does not bring a string of complaints about the help file.
    std::vector<std::string> wanted(std::begin(SEX_NAMES), std::end(SEX_NAMES));
    if (content_loaded(INFO_PLAYER_RACE)) {
        for (int r = 0; r < limits->max_player_races; ++r) {
            if (pr_info[r].name) wanted.emplace_back(pr_name + pr_info[r].name);
        }
    }
    if (content_loaded(INFO_PLAYER_CLASS)) {
        for (int c = 0; c < limits->max_classes; ++c) {
            if (pc_info[c].name) wanted.emplace_back(pc_name + pc_info[c].name);
        }
    }
    for (const std::string &name : wanted) {
        if (!anchors.count(name)) rules.fail("birth.txt: no anchor <" + name + "> for the creation menus' help");
    }
    rules.pass_if_clean("birth.txt has an anchor for every sex, race and class");
}

// The kind of a class's starting item, or 0.
int start_kind(const start_item &item) {
    for (int k = 1; k < limits->max_kinds; ++k) {
        if (k_info[k].name && k_info[k].tval == item.tval && k_info[k].sval == item.sval) return k;
    }
    return 0;
}

// Each class's help names what the class starts with, by the names the pack shows.
void check_birth_kits() {
    rule_group rules;
    std::vector<std::string> lines;
    // Returns without a failure when birth.txt cannot be read, because check_birth_help already
    // reports that.
    if (!content_loaded(INFO_PLAYER_CLASS) || !content_loaded(INFO_OBJECT) || !read_lines(dir_help, "birth.txt", lines))
        return;
    const std::string kit_label = "最初の持ち物:";
    for (int c = 0; c < limits->max_classes; ++c) {
        const player_class &cls = pc_info[c];
        if (!cls.name) continue;
        std::string anchor = "***** <" + std::string(pc_name + cls.name) + ">";
        auto at = std::find(lines.begin(), lines.end(), anchor);
        // The kit runs from its label to the end of the paragraph.
        std::string kit;
        bool in_kit = false;
        // When the anchor is missing, at equals end() and the loop does not run. The kit then
        // stays empty and nothing is said here, since the missing anchor is check_birth_help's to
        // report.
        for (auto line = at; line != lines.end(); ++line) {
            // The anchor line itself begins with "***** ", so it has to be excluded or the search
            // would stop on its first line. Any later line of that form opens another topic.
            if (line != at && line->rfind("***** ", 0) == 0) break;
            if (in_kit && line->empty()) break;
            size_t label = in_kit ? std::string::npos : line->find(kit_label);
            // Text after the label starts the kit, and the following lines are added with nothing
            // between them. An item name that is wrapped over two lines is thus whole again when
            // it is searched for.
            if (label != std::string::npos) in_kit = true, kit = line->substr(label + kit_label.size());
            else if (in_kit) kit += *line;
        }
        if (kit.empty()) {
            if (at != lines.end()) rules.fail("birth.txt: " + class_label(c) + " has no line of its starting kit");
            continue;
        }
        for (const start_item &item : cls.start_items) {
            // An empty slot, or an item that matches no kind, gives 0 and is skipped, since there
            // is no name to look for.
            int k = item.tval ? start_kind(item) : 0;
            if (!k) continue;
            if (find_text(kit.c_str(), k_name + k_info[k].jp_name) == nullptr)
                rules.fail("birth.txt: the starting kit of " + class_label(c) + " does not name the kind " + num(k) +
                           " (" + (k_name + k_info[k].name) + ") as the pack shows it");
        }
    }
    rules.pass_if_clean("birth.txt names each class's starting kit as the pack shows it");
}

// Link targets of a help file; the command list stands for both keysets' files.
std::vector<std::string> help_links(const std::vector<std::string> &lines) {
    std::vector<std::string> links;
    for (const std::string &line : lines) {
        // A link line has the form "***** [x] target", with a single byte between the brackets.
        // The bracket therefore closes at index 8, the space is at 9 and the target begins at 10.
        // The size test comes before the indexing and ensures a target of at least one byte.
        if (line.rfind("***** [", 0) != 0 || line.size() < 11 || line[8] != ']' || line[9] != ' ') continue;
        std::string target = line.substr(10);
        if (target == "j_com.txt") {
            links.emplace_back("j_com_o.txt");
            links.emplace_back("j_com_r.txt");
        } else {
            links.push_back(target);
        }
    }
    return links;
}

void check_help_files() {
    rule_group rules;
    // Follows the links from help.hlp through every file that can be reached. seen holds each name
    // ever queued and pending those still to read, so the first file has to be put in both.
    std::set<std::string> seen{"help.hlp"};
    std::vector<std::string> pending{"help.hlp"};
    while (!pending.empty()) {
        std::string file = pending.back();
        pending.pop_back();
        std::vector<std::string> lines;
        if (!read_lines(dir_help, file.c_str(), lines)) {
            rules.fail("help: '" + file + "' is linked but cannot be read");
            continue;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            // Lines that begin with "***** " carry links and anchors and are exempt from the width
            // rule.
            if (lines[i].rfind("***** ", 0) != 0 && lines[i].size() > SCREEN_COLS - 1)
                rules.fail(file + " line " + num(i + 1) + ": wider than the viewer's " + num(SCREEN_COLS - 1) + " columns");
        }
        for (const std::string &link : help_links(lines)) {
            if (link.size() > 31) rules.fail(file + ": link '" + link + "' is longer than 31 bytes");
            // insert reports whether the name is new. Files that link back to each other are
            // therefore read once each, and the walk ends. A link that is too long is reported but
            // still followed.
            if (seen.insert(link).second) pending.push_back(link);
        }
    }
    std::vector<std::string> lines;
    if (!read_lines(dir_help, "option.txt", lines)) {
        rules.fail("option.txt: cannot be read");
        return;
    }
    std::set<std::string> anchors;
    for (const std::string &line : lines) {
        if (line.rfind("***** <", 0) == 0 && line.back() == '>') anchors.insert(line.substr(7, line.size() - 8));
    }
    for (const option_type &o : option_info) {
        // Options without a name or with a negative page need no anchor. For the rest, the anchor
        // must match the option's name exactly.
        if (o.name && o.page >= 0 && !anchors.count(o.name))
            rules.fail("option.txt: no anchor <" + std::string(o.name) + "> for the option pages' help");
    }
    rules.pass_if_clean("every help link opens, help lines fit the viewer, option.txt has every option's anchor");
}

}  // namespace

// Each check tests for itself whether its data is loaded and counts its own failures, so one that
// stops early does not keep the next from running.
void check_world() {
    check_terrain();
    check_races();
    check_classes();
    check_histories();
    check_owners();
    check_prices();
    check_flavour_words();
    check_news();
    check_tombstone();
    check_birth_help();
    check_birth_kits();
    check_help_files();
}
