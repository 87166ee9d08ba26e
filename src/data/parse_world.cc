// The line parsers of the world files: limits, terrain, histories, races, classes, shopkeepers, prices, flavours.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "data/parse.h"
#include "data/parsers.h"

namespace {

// Reads count numbers separated by ':' (the form "%d:%d:...").
bool read_numbers(const char *text, int *values, int count) {
    // Moves text along as it reads; except before the first number, a ':' must stand exactly where
    // the last number ended. What follows the final number is not looked at, so "1:2:3:4" read
    // with a count of 3 succeeds with 1, 2 and 3.
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (*text != ':') return false;
            ++text;
        }
        int used;
        if (std::sscanf(text, "%d%n", &values[i], &used) != 1) return false;
        text += used;
    }
    return true;
}

// Stores the numbers in the order the fields are listed, and only once all of them have been read,
// so a bad line changes no field. The fields share the one type T; lines that mix field widths are
// scanned by hand instead.
template <class T> bool read_into(const char *text, std::initializer_list<T *> fields) {
    // Sets the longest list a caller may pass at 16 fields; the longest one used here has eight.
    int values[16];
    int count = static_cast<int>(fields.size());
    if (!read_numbers(text, values, count)) return false;
    int i = 0;
    for (T *field : fields) *field = static_cast<T>(values[i++]);
    return true;
}

// Ties the letter of an M line to the info_limits member it sets and the range it accepts. The
// pointer to member lets one loop set whichever count is meant. A row that leaves out low and high
// accepts 0 to 65535, the full range of the uint16_t field.
struct limit_field {
    char letter;
    uint16_t info_limits::*field;
    int low = 0;
    int high = UINT16_MAX;
};

constexpr int LEVEL_LIST_MIN = 2;  // the level's lists never use slot 0: one more holds a single thing
constexpr int TERRAIN_MAX = 256;   // a grid holds its terrain in a byte

// The lows are what the game reads by number: every named terrain, the kind and the race in slot 0,
// a race, a class and an owner for each store.
constexpr limit_field limit_fields[] = {
    {'F', &info_limits::max_terrain, TERRAIN_FIXED_COUNT, TERRAIN_MAX},
    {'K', &info_limits::max_kinds, 1},
    {'A', &info_limits::max_artifacts},
    {'E', &info_limits::max_egos},
    {'R', &info_limits::max_monster_races, 1},
    {'V', &info_limits::max_vaults},
    {'P', &info_limits::max_player_races, 1},
    {'H', &info_limits::max_history},
    {'B', &info_limits::owners_per_store, 1},
    {'C', &info_limits::max_classes, 1},
    {'L', &info_limits::max_flavors},
    {'O', &info_limits::max_objects, LEVEL_LIST_MIN},
    {'M', &info_limits::max_monsters, LEVEL_LIST_MIN},
};

}  // namespace

// Reads "c:colour" for the G lines of several files. Both outputs are set, or neither is when the
// line is refused.
int parse_glyph(const char *rest, char *d_char, uint8_t *d_attr) {
    // The tests stop at the first end of string, so a later character is read only if the ones
    // before it exist. The glyph may itself be a colon, as in "::w".
    if (rest[0] == '\0' || rest[1] != ':' || rest[2] == '\0') return PARSE_SYNTAX;
    const char *colour = rest + 2;
    // A single character behind the colon is taken as a colour letter, anything longer as a colour
    // name.
    int attr = colour[1] == '\0' ? colour_letter_to_attr(colour[0]) : colour_name_to_attr(colour);
    if (attr < 0) return PARSE_SYNTAX;
    *d_char = rest[0];
    *d_attr = static_cast<uint8_t>(attr);
    return PARSE_OK;
}

// This file has no N lines: the header's records are one info_limits, which each M line fills in
// directly, so parse.record plays no part.
int parse_limits_line(char *line, info_header *header) {
    if (line[0] != 'M' || line[2] == '\0' || line[3] != ':') return PARSE_UNKNOWN_LINE;
    info_limits *l = header_records<info_limits>(header);
    char letter = line[2];
    // The two heap sizes are 32-bit fields and do not fit the table of 16-bit counts, so they are
    // handled ahead of it.
    if (letter == 'T' || letter == 'N') {
        long value;
        if (std::sscanf(line + 4, "%ld", &value) != 1) return PARSE_SYNTAX;
        // Where long has 64 bits the scan accepts far larger numbers, so the range is tested
        // before the cast can cut them.
        if (value < 0 || value > INT32_MAX) {
            info_message("ヒープの大きさが範囲の外です。");
            return PARSE_OUT_OF_RANGE;
        }
        (letter == 'T' ? l->text_heap_max : l->name_heap_max) = static_cast<uint32_t>(value);
        return PARSE_OK;
    }
    for (const limit_field &f : limit_fields) {
        if (f.letter != letter) continue;
        int count;
        if (std::sscanf(line + 4, "%d", &count) != 1) return PARSE_SYNTAX;
        char message[64];
        // The text is formatted twice. The limits go in now, while "%%d" comes out as "%d" for
        // check_range to fill with the refused value; for the letter K the range reads (1-65535).
        format_into(message, sizeof(message), "最大数 %%d が範囲 (%d-%d) の外です。", f.low, f.high);
        if (int result = check_range(count, f.low, f.high, message)) return result;
        // The dot binds tighter than ->*, so this writes the member of *l that f.field points to.
        l->*f.field = static_cast<uint16_t>(count);
        return PARSE_OK;
    }
    return PARSE_UNKNOWN_LINE;
}

int parse_terrain_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        uint32_t name;
        if (int result = parse_n_line(line, header, &name)) return result;
        terrain_type *t = current_record<terrain_type>(header);
        t->name = t->jp_name = name;
        // A terrain is shown as itself until an M line names another. This relies on parse_n_line
        // having set parse.record already; TERRAIN_MAX keeps the highest number at 255, which fits
        // the byte.
        t->shown_as = static_cast<uint8_t>(parse.record);
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    terrain_type *t = current_record<terrain_type>(header);
    switch (line[0]) {
    case 'J':
        return parse_j_line(line, header, &t->jp_name, nullptr);
    case 'M': {
        int shown_as;
        if (std::sscanf(line + 2, "%d", &shown_as) != 1) return PARSE_SYNTAX;
        // Only the record count is tested, so a terrain may name one that comes later in the file.
        if (int result = check_range(shown_as, 0, header->record_count - 1, "地形番号 %d は存在しません。")) {
            return result;
        }
        t->shown_as = static_cast<uint8_t>(shown_as);
        return PARSE_OK;
    }
    case 'G':
        return parse_glyph(line + 2, &t->d_char, &t->d_attr);
    default:
        return PARSE_UNKNOWN_LINE;
    }
}

int parse_history_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        int chart, next, roll, bonus;
        if (std::sscanf(line, "N:%d:%d:%d:%d", &chart, &next, &roll, &bonus) != 4) return PARSE_SYNTAX;
        int32_t number = parse.next_entry;
        // The N line holds neither an index nor a name, so begin_record is called directly with
        // the running number: 0 for the first record, 1 for the second. The number moves on only
        // when the record was accepted.
        if (int result = begin_record(header, number)) return result;
        parse.next_entry = number + 1;
        hist_type *h = current_record<hist_type>(header);
        h->chart = static_cast<uint8_t>(chart);
        h->next = static_cast<uint8_t>(next);
        h->roll = static_cast<uint8_t>(roll);
        h->bonus = static_cast<uint8_t>(bonus);
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    if (line[0] == 'D') {
        return add_text(header, &current_record<hist_type>(header)->text, line + 2) ? PARSE_OK : PARSE_NO_MEMORY;
    }
    return PARSE_UNKNOWN_LINE;
}

int parse_player_race_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        uint32_t name;
        if (int result = parse_n_line(line, header, &name)) return result;
        player_race *r = current_record<player_race>(header);
        r->name = r->jp_name = name;
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    player_race *r = current_record<player_race>(header);
    const char *rest = line + 2;
    // Set by the cases that leave the switch with break, whose one possible failure is a bad scan.
    // Cases with other error codes return on their own.
    bool ok;
    switch (line[0]) {
    case 'J':
        return parse_j_line(line, header, &r->jp_name, nullptr);
    case 'S':
        ok = read_into<int16_t>(rest, {&r->r_adj[0], &r->r_adj[1], &r->r_adj[2], &r->r_adj[3], &r->r_adj[4],
                                       &r->r_adj[5]});
        break;
    case 'R':
        ok = read_into<int16_t>(rest, {&r->r_dis, &r->r_dev, &r->r_sav, &r->r_stl, &r->r_srh, &r->r_fos, &r->r_thn,
                                       &r->r_thb});
        break;
    case 'X':
        ok = read_into<uint8_t>(rest, {&r->r_mhp, &r->r_exp, &r->infra});
        break;
    case 'I': {
        int hist, b_age, m_age;
        // hist is a 16-bit field and the two ages are bytes, so read_into with its single type
        // cannot fill them.
        ok = std::sscanf(rest, "%d:%d:%d", &hist, &b_age, &m_age) == 3;
        if (ok) {
            r->hist = static_cast<int16_t>(hist);
            r->b_age = static_cast<uint8_t>(b_age);
            r->m_age = static_cast<uint8_t>(m_age);
        }
        break;
    }
    case 'H':
        ok = read_into<uint8_t>(rest, {&r->m_b_ht, &r->m_m_ht, &r->f_b_ht, &r->f_m_ht});
        break;
    case 'W':
        ok = read_into<uint8_t>(rest, {&r->m_b_wt, &r->m_m_wt, &r->f_b_wt, &r->f_m_wt});
        break;
    case 'F': {
        const flag_target targets[] = {{&tr1_names, &r->flags1}, {&tr2_names, &r->flags2}, {&tr3_names, &r->flags3}};
        return parse_flag_words(rest, targets, 3, "Unknown player flag '%s'.");
    }
    case 'C': {
        const char *p = rest;
        // Sets one bit per class number: "0 2|3" puts 1 + 4 + 8 = 13 into choice. Bits are added
        // to those already there, so several C lines of one race add up.
        for (;;) {
            while (*p == ' ' || *p == '|') ++p;
            // Reached after the last number and its trailing separators; a line with no numbers at
            // all is accepted too.
            if (*p == '\0') return PARSE_OK;
            int number;
            // read_number also ends a word at ':', but class numbers may not be separated by one,
            // so "1:2" is refused before its 1 is stored.
            if (!read_number(&p, &number) || *p == ':') return PARSE_SYNTAX;
            // Must come before the shift, since shifting by a negative number is undefined.
            if (int result = check_range(number, 0, CLASS_CHOICE_BITS - 1, "職業番号 %d は 0 から 7 の範囲にありません。")) {
                return result;
            }
            r->choice = static_cast<uint8_t>(r->choice | 1u << number);
        }
    }
    default:
        return PARSE_UNKNOWN_LINE;
    }
    return ok ? PARSE_OK : PARSE_SYNTAX;
}

int parse_player_class_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        uint32_t name;
        if (int result = parse_n_line(line, header, &name)) return result;
        player_class *c = current_record<player_class>(header);
        c->name = c->jp_name = name;
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    player_class *c = current_record<player_class>(header);
    const char *rest = line + 2;
    bool ok;
    switch (line[0]) {
    case 'J':
        // Only classes have "J:T" lines. They are picked out first because parse_j_line would
        // report the T as an unknown line type.
        if (line[2] == 'T' && line[3] == ':') {
            if (parse.jp_titles >= CLASS_TITLES) return PARSE_TOO_MANY;
            // Counted apart from the T lines, so the third "J:T" line replaces the third title,
            // however many T lines have been read.
            uint32_t *slot = &c->jp_title[parse.jp_titles++];
            *slot = 0;  // drops the copy of the English title
            return add_text(header, slot, line + 4) ? PARSE_OK : PARSE_NO_MEMORY;
        }
        return parse_j_line(line, header, &c->jp_name, nullptr);
    case 'T': {
        if (parse.titles >= CLASS_TITLES) return PARSE_TOO_MANY;
        int i = parse.titles++;
        if (!add_text(header, &c->title[i], rest)) return PARSE_NO_MEMORY;
        // Lets jp_title fall back to the same text. Since this overwrites the slot, the "J:T" line
        // for a title must come after its T line.
        c->jp_title[i] = c->title[i];
        return PARSE_OK;
    }
    case 'S':
        ok = read_into<int16_t>(rest, {&c->c_adj[0], &c->c_adj[1], &c->c_adj[2], &c->c_adj[3], &c->c_adj[4],
                                       &c->c_adj[5]});
        break;
    case 'C':
        ok = read_into<int16_t>(rest, {&c->c_dis, &c->c_dev, &c->c_sav, &c->c_stl, &c->c_srh, &c->c_fos, &c->c_thn,
                                       &c->c_thb});
        break;
    case 'X':
        ok = read_into<int16_t>(rest, {&c->x_dis, &c->x_dev, &c->x_sav, &c->x_stl, &c->x_srh, &c->x_fos, &c->x_thn,
                                       &c->x_thb});
        break;
    case 'I': {
        int mhp, exp, sense_div;
        long sense_base;
        ok = std::sscanf(rest, "%d:%d:%ld:%d", &mhp, &exp, &sense_base, &sense_div) == 4;
        if (ok) {
            c->c_mhp = static_cast<int16_t>(mhp);
            c->c_exp = static_cast<int16_t>(exp);
            c->sense_base = static_cast<int32_t>(sense_base);
            c->sense_div = static_cast<uint16_t>(sense_div);
        }
        break;
    }
    case 'A':
        ok = read_into<uint16_t>(rest, {&c->max_attacks, &c->min_weight, &c->att_multiply});
        break;
    case 'M': {
        int book, stat, first, weight;
        ok = std::sscanf(rest, "%d:%d:%d:%d", &book, &stat, &first, &weight) == 4;
        if (ok) {
            c->spell_book = static_cast<uint8_t>(book);
            c->spell_stat = static_cast<uint16_t>(stat);
            c->spell_first = static_cast<uint16_t>(first);
            c->spell_weight = static_cast<uint16_t>(weight);
        }
        break;
    }
    case 'B': {
        int spell, level, mana, fail, exp;
        if (std::sscanf(rest, "%d:%d:%d:%d:%d", &spell, &level, &mana, &fail, &exp) != 5) return PARSE_SYNTAX;
        // The spell number is itself the index, so it is tested before use. B lines may come in
        // any order, and a repeated number replaces the earlier entry.
        if (spell < 0 || spell >= PY_MAX_SPELLS) return PARSE_OUT_OF_RANGE;
        spell_entry &s = c->spells.info[spell];
        s.level = static_cast<uint8_t>(level);
        s.mana = static_cast<uint8_t>(mana);
        s.fail = static_cast<uint8_t>(fail);
        s.exp = static_cast<uint8_t>(exp);
        return PARSE_OK;
    }
    case 'E': {
        if (parse.start_items >= CLASS_START_ITEMS) return PARSE_SYNTAX;
        int tval, sval, min, max;
        if (std::sscanf(rest, "%d:%d:%d:%d", &tval, &sval, &min, &max) != 4) return PARSE_SYNTAX;
        if (min < 0 || min > 99 || max < 0 || max > 99) return PARSE_BAD_ITEM_COUNT;
        // The counter moves on only here, after the checks, so a refused line takes no slot.
        start_item &s = c->start_items[parse.start_items++];
        s.tval = static_cast<uint8_t>(tval);
        s.sval = static_cast<uint8_t>(sval);
        s.min = static_cast<uint8_t>(min);
        s.max = static_cast<uint8_t>(max);
        return PARSE_OK;
    }
    case 'F': {
        const flag_target targets[] = {{&class_flag_names, &c->flags}};
        return parse_flag_words(rest, targets, 1, "Unknown player class flag '%s'.");
    }
    default:
        return PARSE_UNKNOWN_LINE;
    }
    return ok ? PARSE_OK : PARSE_SYNTAX;
}

int parse_shop_owner_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        int store, owner, used;
        // Two numbers stand before the name, so parse_n_line does not fit. In "N:2:1:name" used
        // becomes 3, which puts name on the colon in front of the name itself.
        if (std::sscanf(line + 2, "%d:%d%n", &store, &owner, &used) != 2) return PARSE_SYNTAX;
        const char *name = line + 2 + used;
        if (*name != ':' || name[1] == '\0') return PARSE_SYNTAX;
        // The limits have to be loaded before this file; without them per_store is 0 and the next
        // check refuses every owner.
        int per_store = limits ? limits->owners_per_store : 0;
        // Holding owner below per_store keeps the stores apart: with 4 owners per store, owner 4
        // of store 0 would land on the first record of store 1.
        if (owner < 0 || owner >= per_store || store < 0 || store >= STORE_COUNT) return PARSE_TOO_MANY_ENTRIES;
        // Turns the pair into one index: with 4 owners per store, owner 1 of store 2 is record 2 *
        // 4 + 1 = 9. The name is added afterwards, so a refused index stores none.
        if (int result = begin_record(header, store * per_store + owner)) return result;
        uint32_t offset = add_name(header, name + 1);
        if (!offset) return PARSE_NO_MEMORY;
        store_owner *o = current_record<store_owner>(header);
        o->name = o->jp_name = offset;
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    store_owner *o = current_record<store_owner>(header);
    switch (line[0]) {
    case 'J':
        return parse_j_line(line, header, &o->jp_name, nullptr);
    case 'I': {
        int race, purse, greed;
        if (std::sscanf(line + 2, "%d:%d:%d", &race, &purse, &greed) != 3) return PARSE_SYNTAX;
        int races = limits ? limits->max_player_races : 0;
        // Without loaded limits the range runs from 0 to -1, so no race is accepted.
        if (int result = check_range(race, 0, races - 1, "店主の種族 %d は存在しません。")) return result;
        o->race = static_cast<uint8_t>(race);
        o->purse = purse;
        o->greed = static_cast<uint8_t>(greed);
        return PARSE_OK;
    }
    default:
        return PARSE_UNKNOWN_LINE;
    }
}

int parse_cost_adj_line(char *line, info_header *header) {
    if (line[0] != 'A') return PARSE_UNKNOWN_LINE;
    int per_line = limits ? limits->max_player_races : 0;
    // There are no N lines to set the error position, so it is worked out from the entries read:
    // with 10 races and 20 entries stored, this line is row 2. The test keeps the division away
    // from zero.
    if (per_line > 0) error_index = parse.next_entry / per_line;
    uint8_t *entries = header_records<uint8_t>(header);
    const char *p = line + 2;
    for (int i = 0; i < per_line; ++i) {
        if (i > 0) {
            if (*p != ':') return PARSE_SYNTAX;
            ++p;
        }
        int value, used;
        if (std::sscanf(p, "%d%n", &value, &used) != 1) return PARSE_SYNTAX;
        p += used;
        // record_count counts single entries here, not rows. The test precedes each write, so a
        // line that runs past the end has already stored its first values.
        if (parse.next_entry >= header->record_count) return PARSE_TOO_MANY_ENTRIES;
        entries[parse.next_entry++] = static_cast<uint8_t>(value);
    }
    return PARSE_OK;
}

int parse_flavor_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        int index, tval, sval;
        // The result tells how many numbers were found, which makes sval optional: "N:5:40" gives
        // 2 and takes FLAVOR_FREE_SVAL, while "N:5:40:3" gives 3 and keeps its own 3.
        int found = std::sscanf(line, "N:%d:%d:%d", &index, &tval, &sval);
        if (found < 2) return PARSE_SYNTAX;
        if (found == 2) sval = FLAVOR_FREE_SVAL;
        if (int result = begin_record(header, index)) return result;
        flavor_type *f = current_record<flavor_type>(header);
        f->tval = static_cast<uint8_t>(tval);
        f->sval = static_cast<uint8_t>(sval);
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    flavor_type *f = current_record<flavor_type>(header);
    switch (line[0]) {
    case 'G':
        return parse_glyph(line + 2, &f->d_char, &f->d_attr);
    case 'D': {
        const char *word = line + 2;
        if (*word == '\0') return PARSE_SYNTAX;
        uint32_t offset = add_name(header, word);
        // The same word is stored as a name and as text. When the name finds no room, || skips
        // add_text.
        if (!offset || !add_text(header, &f->text, word)) return PARSE_NO_MEMORY;
        // Sets jp_name as well, so a "J:D" line has to follow the D line or its name is replaced
        // here.
        f->name = f->jp_name = offset;
        return PARSE_OK;
    }
    case 'J': {
        // Here "J:D" sets jp_name, whereas parse_j_line would use it to continue a text, so the
        // line is read by hand.
        if (line[2] != 'D' || line[3] != ':') return PARSE_UNKNOWN_LINE;
        const char *word = line + 4;
        if (*word == '\0') return PARSE_SYNTAX;
        uint32_t offset = add_name(header, word);
        if (!offset) return PARSE_NO_MEMORY;
        f->jp_name = offset;
        return PARSE_OK;
    }
    default:
        return PARSE_UNKNOWN_LINE;
    }
}
