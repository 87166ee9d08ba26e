// Spoiler files: the monster races, object kinds, artifacts and ego items, each list sorted by level.
#include "ui/spoilers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/names.h"
#include "data/records.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "monster/race_flags.h"
#include "object/families.h"
#include "object/make.h"

// Turns the loaded game tables into aligned English text. write_spoiler opens the output and hands
// it to one of the writers, which takes its record numbers from by_level and prints them one after
// another. Names are offsets into shared text blocks and pass through plain, which strips their
// markers. The writers report no errors themselves; write_spoiler asks the stream once they are
// done.
void plain_info_name(char *buffer, size_t size, const char *name) {
    // With no room even for the NUL the buffer is left untouched.
    if (!size) return;
    size_t n = 0;
    const char *p = name;
    if (p[0] == '&' && p[1] == ' ') p += 2;  // the article goes
    // One byte is kept for the NUL, so a name too long for the buffer is cut short.
    for (; *p && n + 1 < size; ++p) {
        if (*p == '~' || *p == '&') continue;  // plural and article markers
        buffer[n++] = *p;
    }
    buffer[n] = '\0';
}

// A block that is not loaded gives an empty name. Names are cut at 159 bytes.
static std::string plain(const char *heap, uint32_t offset) {
    char name[160];
    plain_info_name(name, sizeof(name), heap ? heap + offset : "");
    return name;
}

static std::string family_name(int tval) {
    const item_family *f = find_item_family(tval);
    return f ? f->en_name : "Unknown";
}

// The flag words of three sets, separated by spaces; "none" when no flag is set.
static std::string flag_words(const uint32_t flags[], flag_names *const names[], int sets) {
    // Words follow the order of the sets and, within a set, the bit number: bits 0 and 2 of the
    // first set give entries 0 and 2 of its name table.
    std::string out;
    for (int s = 0; s < sets; ++s) {
        for (int bit = 0; bit < FLAG_BITS; ++bit) {
            if (!(flags[s] & (uint32_t{1} << bit))) continue;
            if (!out.empty()) out += ' ';
            out += (*names[s])[bit];
        }
    }
    return out.empty() ? "none" : out;
}

// The order must match the flags1, flags2, flags3 arrays the writers build, because flag_words
// pairs them by index.
static flag_names *const object_flag_sets[] = {&tr1_names, &tr2_names, &tr3_names};

// Record numbers with a name, sorted by level and then by number.
template <typename Record>
static std::vector<int> by_level(const Record *records, int count, int first) {
    std::vector<int> order;
    for (int i = first; i < count; ++i) {
        // A name offset of 0 marks an unused record, which is left out.
        if (records[i].name) order.push_back(i);
    }
    // Numbers were collected in rising order and a stable sort keeps that order among equal
    // levels.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return records[a].level < records[b].level; });
    return order;
}

static void heading(FILE *f, const char *title) {
    std::fprintf(f, "Velmire %s: %s\n\n", "3.0.6-J1.4.3", title);
}

// Column widths here must agree with those of the row format below, or the headings drift from
// their values.
void write_monster_spoilers(FILE *f) {
    heading(f, "monster races by level");
    std::fprintf(f, "%3s %3s %4s %7s %4s %7s %3s  %s\n", "Lev", "Rar", "Spd", "Hp", "Ac", "Exp", "Sym", "Name");
    for (int i : by_level(mr_info, limits->max_monster_races, 1)) {
        const monster_race &r = mr_info[i];
        char hp[16];
        // Races flagged for maximum hit points have a fixed total, so 10 dice of 8 print as "80";
        // others print the dice, "10d8".
        if (r.flags1 & RF1_FORCE_MAXHP)
            std::snprintf(hp, sizeof(hp), "%d", r.hdice * r.hside);
        else
            std::snprintf(hp, sizeof(hp), "%dd%d", r.hdice, r.hside);
        std::string name = plain(mr_name, r.name);
        if (r.flags1 & RF1_UNIQUE) name = "[U] " + name;
        // Speed is shown relative to 110, so 120 prints as +10. A race without a symbol prints a
        // space, keeping a NUL byte out of the text.
        std::fprintf(f, "%3d %3d %+4d %7s %4d %7ld %3c  %s\n", r.level, r.rarity, r.speed - 110, hp, r.ac,
                     static_cast<long>(r.mexp), r.d_char ? r.d_char : ' ', name.c_str());
    }
}

void write_kind_spoilers(FILE *f) {
    heading(f, "object kinds by level");
    std::fprintf(f, "%-14s %-34s %3s %9s %7s\n", "Family", "Name", "Lev", "Cost", "Weight");
    for (int i : by_level(k_info, limits->max_kinds, 1)) {
        const object_kind &k = k_info[i];
        // Weights are stored in tenths of a pound: 125 prints as 12.5.
        std::fprintf(f, "%-14s %-34s %3d %9ld %3d.%d lb\n", family_name(k.tval).c_str(), plain(k_name, k.name).c_str(),
                     k.level, static_cast<long>(k.cost), k.weight / 10, k.weight % 10);
    }
}

static std::string base_kind_name(int tval, int sval) {
    // Kind 0 stands for no match, so an artifact whose base kind is not found shows "?".
    int k = kind_for(tval, sval);
    return k ? plain(k_name, k_info[k].name) : "?";
}

void write_artifact_spoilers(FILE *f) {
    heading(f, "artifacts by level");
    for (int i : by_level(a_info, limits->max_artifacts, 1)) {
        const artifact_type &a = a_info[i];
        std::fprintf(f, "%s\n", plain(a_name, a.name).c_str());
        std::fprintf(f, "  %s (%s), level %d, rarity %d, %d.%d lb, cost %ld\n", family_name(a.tval).c_str(),
                     base_kind_name(a.tval, a.sval).c_str(), a.level, a.rarity, a.weight / 10, a.weight % 10,
                     static_cast<long>(a.cost));
        std::fprintf(f, "  %dd%d (%+d,%+d) [%d,%+d] <%+d>\n", a.dd, a.ds, a.to_h, a.to_d, a.ac, a.to_a, a.pval);
        const uint32_t flags[] = {a.flags1, a.flags2, a.flags3};
        std::fprintf(f, "  Flags: %s\n", flag_words(flags, object_flag_sets, 3).c_str());
        // The activation line depends on the flag alone; the number is checked against ACT_MAX
        // before it indexes the name table.
        if (a.flags3 & flag_bit(tr3_names, "ACTIVATE")) {
            const char *act = a.activation < ACT_MAX ? activation_names[a.activation] : "?";
            std::fprintf(f, "  Activation: %s every %d+d%d turns\n", act, a.time, a.randtime);
        }
        std::fputs("\n", f);
    }
}

void write_ego_spoilers(FILE *f) {
    heading(f, "ego items by level");
    for (int i : by_level(e_info, limits->max_egos, 1)) {
        const ego_item_type &e = e_info[i];
        std::string families;
        for (int t = 0; t < EGO_TVALS; ++t) {
            // Unused family slots hold 0 and are skipped wherever they stand; an item with no
            // family at all is listed as on "nothing".
            if (!e.tval[t]) continue;
            if (!families.empty()) families += ", ";
            families += family_name(e.tval[t]);
        }
        std::fprintf(f, "%s\n", plain(e_name, e.name).c_str());
        std::fprintf(f, "  level %d, rarity %d, rating %d, cost %ld; on %s\n", e.level, e.rarity, e.rating,
                     static_cast<long>(e.cost), families.empty() ? "nothing" : families.c_str());
        // These are the upper limits of the bonuses, not fixed values as for artifacts.
        std::fprintf(f, "  up to (%+d,%+d) [%+d] <%+d>\n", e.max_to_h, e.max_to_d, e.max_to_a, e.max_pval);
        const uint32_t flags[] = {e.flags1, e.flags2, e.flags3};
        std::fprintf(f, "  Flags: %s\n\n", flag_words(flags, object_flag_sets, 3).c_str());
    }
}

int write_spoiler(const spoiler_file &s) {
    char path[DIR_PATH_MAX];
    if (!user_file_path(path, sizeof(path), s.file_name)) return -1;
    FILE *f = open_text_utf8(path, "w");
    if (!f) return -1;
    s.write(f);
    // The error state is read before closing, as the stream can't be asked afterwards. Closing
    // happens in either case and counts too, because buffered text may fail only when it is
    // flushed. A file that failed is left where it is.
    bool failed = std::ferror(f) != 0;
    return close_file(f) == 0 && !failed ? 0 : -1;
}
