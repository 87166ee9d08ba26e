// The line parsers of the item files: object kinds, artifacts and ego items.
#include <cstring>

#include "data/parse.h"
#include "data/parsers.h"

namespace {

// Turns the lines of the item files into fields of object kinds, artifacts and ego items. An N
// line makes a record current through parse_n_line, and the lines after it reach that record
// through parse.record, so a line ahead of the first N line ends in PARSE_NO_RECORD. The first
// letter picks the case, and line + 2 is taken as the text behind the letter and its colon.
// Formats that several item types share go through the helper templates, while counters in parse
// remember the next free slot for lines that may repeat.
constexpr uint32_t ARTIFACT_IGNORE_BITS = flag_bit(tr3_names, "IGNORE_ACID") | flag_bit(tr3_names, "IGNORE_ELEC") |
                                          flag_bit(tr3_names, "IGNORE_FIRE") | flag_bit(tr3_names, "IGNORE_COLD");

// "%d:%dd%d:%d:%d:%d": armour, damage dice and the three bonuses.
template <class R> int parse_combat_line(const char *rest, R *r) {
    // %d writes a whole int, so the numbers land in int locals first and are narrowed to the field
    // widths afterwards.
    int ac, dd, ds, to_h, to_d, to_a;
    // All six numbers must be there or nothing is stored. "5:2d6:3:4:0" gives ac 5, dd 2, ds 6,
    // to_h 3, to_d 4 and to_a 0.
    if (std::sscanf(rest, "%d:%dd%d:%d:%d:%d", &ac, &dd, &ds, &to_h, &to_d, &to_a) != 6) return PARSE_SYNTAX;
    r->ac = static_cast<int16_t>(ac);
    r->dd = static_cast<uint8_t>(dd);
    r->ds = static_cast<uint8_t>(ds);
    r->to_h = static_cast<int16_t>(to_h);
    r->to_d = static_cast<int16_t>(to_d);
    r->to_a = static_cast<int16_t>(to_a);
    return PARSE_OK;
}

// Works for a record type with tval, sval and pval fields, so object kinds and artifacts share the
// "tval:sval:pval" form. A failed scan leaves the record as it was.
template <class R> int parse_kind_line(const char *rest, R *r) {
    int tval, sval, pval;
    if (std::sscanf(rest, "%d:%d:%d", &tval, &sval, &pval) != 3) return PARSE_SYNTAX;
    r->tval = static_cast<uint8_t>(tval);
    r->sval = static_cast<uint8_t>(sval);
    r->pval = static_cast<int16_t>(pval);
    return PARSE_OK;
}

// Pairs each name table with the flag word it belongs to, so a match in tr2_names lands in flags2.
// The message must contain a %s for the unknown word.
template <class R> int parse_item_flags(const char *rest, R *r, const char *message) {
    const flag_target targets[] = {{&tr1_names, &r->flags1}, {&tr2_names, &r->flags2}, {&tr3_names, &r->flags3}};
    return parse_flag_words(rest, targets, 3, message);
}

// "depth/rarity:depth/rarity...": a missing or non-positive rarity counts as 1.
int parse_allocation(const char *rest, object_kind *k) {
    const char *p = rest;
    // One round per entry: "10/3:20" stores depth 10 with chance 3, then depth 20 with chance 1,
    // and returns because no ':' is left.
    for (;;) {
        // The counter outlives the line, so several A lines of one record fill the same slots in
        // turn and share the limit. The test has to come before the slot is written.
        if (parse.alloc_slots >= KIND_ALLOC_SLOTS) return PARSE_TOO_MANY_ALLOCATIONS;
        int depth, used;
        // %n reports how many characters were read and does not count as a conversion, so a good
        // scan returns 1.
        if (std::sscanf(p, "%d%n", &depth, &used) != 1) return PARSE_SYNTAX;
        p += used;
        int chance = 1;
        if (*p == '/') {
            int rarity;
            // used is counted from p + 1, so p += used stops on the last digit of the rarity and
            // the ++p below steps past it. When no number follows the slash, that ++p skips just
            // the slash.
            if (std::sscanf(p + 1, "%d%n", &rarity, &used) == 1) {
                if (rarity > 0) chance = rarity;
                p += used;
            }
            ++p;
        }
        // A refused depth ends the line here, but entries stored from earlier in the same line
        // stay in the record.
        if (int result = check_depth(depth)) return result;
        k->locale[parse.alloc_slots] = static_cast<uint8_t>(depth);
        k->chance[parse.alloc_slots] = static_cast<uint8_t>(chance);
        ++parse.alloc_slots;
        p = std::strchr(p, ':');
        if (!p) return PARSE_OK;
        ++p;
    }
}

}  // namespace

int parse_object_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        uint32_t name;
        if (int result = parse_n_line(line, header, &name)) return result;
        object_kind *k = current_record<object_kind>(header);
        // Both names start with the same offset, so a kind without a "J:N" line still has a usable
        // jp_name.
        k->name = k->jp_name = name;
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    object_kind *k = current_record<object_kind>(header);
    const char *rest = line + 2;
    switch (line[0]) {
    case 'J':
        return parse_j_line(line, header, &k->jp_name, &k->text);
    // D lines are accepted but not stored; k->text is filled through the "J:D" lines above.
    case 'D':
        return PARSE_OK;
    case 'G':
        return parse_glyph(rest, &k->d_char, &k->d_attr);
    case 'I':
        return parse_kind_line(rest, k);
    case 'W': {
        int level, extra, weight;
        long cost;
        if (std::sscanf(rest, "%d:%d:%d:%ld", &level, &extra, &weight, &cost) != 4) return PARSE_SYNTAX;
        if (int result = check_depth(level)) return result;
        k->level = static_cast<uint8_t>(level);
        k->extra = static_cast<uint8_t>(extra);
        k->weight = static_cast<int16_t>(weight);
        k->cost = static_cast<int32_t>(cost);
        return PARSE_OK;
    }
    case 'A':
        return parse_allocation(rest, k);
    case 'P':
        return parse_combat_line(rest, k);
    case 'F':
        return parse_item_flags(rest, k, "未知のアイテム・フラグ '%s'。");
    default:
        return PARSE_UNKNOWN_LINE;
    }
}

int parse_artifact_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        uint32_t name;
        if (int result = parse_n_line(line, header, &name)) return result;
        artifact_type *a = current_record<artifact_type>(header);
        a->name = a->jp_name = name;
        // Each artifact gets these four bits as soon as its record starts, without needing an F
        // line that names them.
        a->flags3 |= ARTIFACT_IGNORE_BITS;
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    artifact_type *a = current_record<artifact_type>(header);
    const char *rest = line + 2;
    switch (line[0]) {
    case 'J':
        return parse_j_line(line, header, &a->jp_name, &a->text);
    case 'D':
        return PARSE_OK;
    case 'I':
        return parse_kind_line(rest, a);
    case 'W': {
        int level, rarity, weight;
        long cost;
        if (std::sscanf(rest, "%d:%d:%d:%ld", &level, &rarity, &weight, &cost) != 4) return PARSE_SYNTAX;
        if (int result = check_depth(level)) return result;
        a->level = static_cast<uint8_t>(level);
        a->rarity = static_cast<uint8_t>(rarity);
        a->weight = static_cast<int16_t>(weight);
        a->cost = static_cast<int32_t>(cost);
        return PARSE_OK;
    }
    case 'P':
        return parse_combat_line(rest, a);
    case 'F':
        return parse_item_flags(rest, a, "未知の伝説のアイテム・フラグ '%s'。");
    case 'A': {
        const char *colon = std::strchr(rest, ':');
        if (!colon) return PARSE_SYNTAX;
        // As large as the buffer that parse_info_text reads lines into, so a piece of a line fits
        // together with its terminator.
        char word[INFO_LINE_SIZE];
        size_t length = static_cast<size_t>(colon - rest);
        std::memcpy(word, rest, length);
        word[length] = '\0';
        int activation = name_index(activation_names, word);
        // The name is settled before the two numbers are read, and the fields are written last, so
        // activation, time and randtime change together or not at all.
        if (activation < 0) {
            info_message(format_shared("未知の伝説のアイテム始動 '%s'。", word));
            return PARSE_SYNTAX;
        }
        int time, randtime;
        if (std::sscanf(colon + 1, "%d:%d", &time, &randtime) != 2) return PARSE_SYNTAX;
        a->activation = static_cast<uint8_t>(activation);
        a->time = static_cast<uint16_t>(time);
        a->randtime = static_cast<uint16_t>(randtime);
        return PARSE_OK;
    }
    default:
        return PARSE_UNKNOWN_LINE;
    }
}

int parse_ego_item_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        uint32_t name;
        if (int result = parse_n_line(line, header, &name)) return result;
        ego_item_type *e = current_record<ego_item_type>(header);
        e->name = e->jp_name = name;
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    ego_item_type *e = current_record<ego_item_type>(header);
    const char *rest = line + 2;
    switch (line[0]) {
    case 'J':
        return parse_j_line(line, header, &e->jp_name, &e->text);
    case 'D':
        return PARSE_OK;
    case 'W': {
        int level, rarity, unused;
        long cost;
        // The third number must be present for the count of four, but no field takes it:
        // "10:2:0:500" sets level 10, rarity 2 and cost 500.
        if (std::sscanf(rest, "%d:%d:%d:%ld", &level, &rarity, &unused, &cost) != 4) return PARSE_SYNTAX;
        if (int result = check_depth(level)) return result;
        e->level = static_cast<uint8_t>(level);
        e->rarity = static_cast<uint8_t>(rarity);
        e->cost = static_cast<int32_t>(cost);
        return PARSE_OK;
    }
    case 'X': {
        int rating, xtra;
        if (std::sscanf(rest, "%d:%d", &rating, &xtra) != 2) return PARSE_SYNTAX;
        e->rating = static_cast<uint8_t>(rating);
        e->xtra = static_cast<uint8_t>(xtra);
        return PARSE_OK;
    }
    case 'T': {
        // Each T line takes the next slot, and the counter moves on only after a good scan. That
        // keeps the three arrays in step: the same index in tval, min_sval and max_sval belongs to
        // one T line.
        if (parse.ego_tvals >= EGO_TVALS) return PARSE_SYNTAX;
        int tval, min_sval, max_sval;
        if (std::sscanf(rest, "%d:%d:%d", &tval, &min_sval, &max_sval) != 3) return PARSE_SYNTAX;
        e->tval[parse.ego_tvals] = static_cast<uint8_t>(tval);
        e->min_sval[parse.ego_tvals] = static_cast<uint8_t>(min_sval);
        e->max_sval[parse.ego_tvals] = static_cast<uint8_t>(max_sval);
        ++parse.ego_tvals;
        return PARSE_OK;
    }
    case 'C': {
        int to_h, to_d, to_a, pval;
        if (std::sscanf(rest, "%d:%d:%d:%d", &to_h, &to_d, &to_a, &pval) != 4) return PARSE_SYNTAX;
        e->max_to_h = static_cast<uint8_t>(to_h);
        e->max_to_d = static_cast<uint8_t>(to_d);
        e->max_to_a = static_cast<uint8_t>(to_a);
        e->max_pval = static_cast<uint8_t>(pval);
        return PARSE_OK;
    }
    case 'F':
        return parse_item_flags(rest, e, "未知の名のあるアイテム・フラグ '%s'。");
    default:
        return PARSE_UNKNOWN_LINE;
    }
}
