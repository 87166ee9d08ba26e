// The line parsers of the monster races and the vault plans.
#include <cstdlib>
#include <cstring>

#include "data/parse.h"
#include "data/parsers.h"
#include "foundation/strings.h"

namespace {

// Fills monster races and vault plans from their text files, one line at a time. An N line starts
// a record and the first letter of each later line decides which fields it sets. Repeated B lines
// take the next free blow slot, and an S line passes its race to the frequency callback through
// spell_race. A plan's D rows are counted and measured in parse and compared with the size from
// the X line, in whichever order the two come. Missing rows can only be noticed when the plan
// ends, so that test runs at the next N line or through parse_vault_end.
constexpr int LESSER_VAULT = 7;
constexpr int GREATER_VAULT = 8;

// Kept outside the functions because the special_word callback receives just the word and the
// result, with no place for the race.
monster_race *spell_race;  // the race a "1_IN_n" word of an S line sets

// Gives two answers: the return value says whether the word has this form at all, and *result says
// whether its number was good. For other words *result is left alone.
bool parse_spell_frequency(const char *word, int *result) {
    if (!text_begins_with(word, "1_IN_")) return false;
    int n;
    // The number starts behind the five characters of "1_IN_". Holding n to 1-100 rules out a
    // division by zero and keeps the quotient below at 1 or more.
    if (std::sscanf(word + 5, "%d", &n) != 1 || n < 1 || n > 100) {
        *result = PARSE_BAD_SPELL_FREQUENCY;
        return true;
    }
    // Integer division turns one in n into a percentage: n = 3 gives 33 and n = 100 gives 1.
    spell_race->freq_innate = spell_race->freq_spell = static_cast<uint8_t>(100 / n);
    *result = PARSE_OK;
    return true;
}

// The part of text up to the next ':' (or the end) into word; returns what follows the ':', or nullptr.
const char *take_field(const char *text, char *word) {
    const char *colon = std::strchr(text, ':');
    size_t length = colon ? static_cast<size_t>(colon - text) : std::strlen(text);
    // word must have room for the longest possible piece and its terminator, which is why
    // parse_blow passes buffers of INFO_LINE_SIZE.
    std::memcpy(word, text, length);
    word[length] = '\0';
    return colon ? colon + 1 : nullptr;
}

// "method[:effect[:dice]]" into the first free blow slot.
int parse_blow(const char *rest, monster_race *r) {
    monster_blow *blow = nullptr;
    // Method 0 marks a free slot, so blows fill the array in file order. With no slot free, blow
    // stays null and the line is refused.
    for (monster_blow &b : r->blow) {
        if (b.method == 0) {
            blow = &b;
            break;
        }
    }
    if (!blow) return PARSE_SYNTAX;

    // A line may stop after the method or the effect. The initialisers make sure the lookup and
    // atoi below still read terminated strings then.
    char method[INFO_LINE_SIZE], effect[INFO_LINE_SIZE] = "", dice[INFO_LINE_SIZE] = "";
    const char *next = take_field(rest, method);
    if (next) next = take_field(next, effect);
    if (next) take_field(next, dice);

    int m = name_index(blow_method_names, method);
    int e = name_index(blow_effect_names, effect);
    // Method 0 is refused along with unknown names, because storing it would leave the slot
    // looking free. Effect 0 is allowed.
    if (m <= 0 || e < 0) return PARSE_SYNTAX;
    blow->method = static_cast<uint8_t>(m);
    blow->effect = static_cast<uint8_t>(e);
    // atoi stops at the first character that is no digit: "3d8" gives 3 here, and the text behind
    // the d gives 8 sides.
    blow->d_dice = static_cast<uint8_t>(std::atoi(dice));
    const char *d = std::strchr(dice, 'd');
    blow->d_side = static_cast<uint8_t>(d ? std::atoi(d + 1) : 0);
    return PARSE_OK;
}

}  // namespace

int parse_monster_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        uint32_t name;
        if (int result = parse_n_line(line, header, &name)) return result;
        monster_race *r = current_record<monster_race>(header);
        r->name = r->jp_name = name;
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    monster_race *r = current_record<monster_race>(header);
    const char *rest = line + 2;
    switch (line[0]) {
    case 'J':
        return parse_j_line(line, header, &r->jp_name, &r->text);
    case 'D':
        return PARSE_OK;
    case 'G':
        return parse_glyph(rest, &r->d_char, &r->d_attr);
    case 'I': {
        int speed, hdice, hside, aaf, ac, sleep;
        // "110:4d8:20:16:10" gives speed 110, hdice 4, hside 8, aaf 20, ac 16 and sleep 10.
        if (std::sscanf(rest, "%d:%dd%d:%d:%d:%d", &speed, &hdice, &hside, &aaf, &ac, &sleep) != 6) {
            return PARSE_SYNTAX;
        }
        r->speed = static_cast<uint8_t>(speed);
        r->hdice = static_cast<uint8_t>(hdice);
        r->hside = static_cast<uint8_t>(hside);
        r->aaf = static_cast<uint8_t>(aaf);
        r->ac = static_cast<int16_t>(ac);
        r->sleep = static_cast<int16_t>(sleep);
        return PARSE_OK;
    }
    case 'W': {
        int level, rarity, extra;
        long mexp;
        if (std::sscanf(rest, "%d:%d:%d:%ld", &level, &rarity, &extra, &mexp) != 4) return PARSE_SYNTAX;
        if (int result = check_depth(level)) return result;
        r->level = static_cast<uint8_t>(level);
        r->rarity = static_cast<uint8_t>(rarity);
        r->w_extra = static_cast<int16_t>(extra);
        r->mexp = static_cast<int32_t>(mexp);
        return PARSE_OK;
    }
    case 'B':
        return parse_blow(rest, r);
    case 'F': {
        const flag_target targets[] = {{&rf1_names, &r->flags1}, {&rf2_names, &r->flags2}, {&rf3_names, &r->flags3}};
        return parse_flag_words(rest, targets, 3, "未知のモンスター・フラグ '%s'。");
    }
    case 'S': {
        const flag_target targets[] = {{&rf4_names, &r->flags4}, {&rf5_names, &r->flags5}, {&rf6_names, &r->flags6}};
        // Must be set before the call below, which may run parse_spell_frequency and write through
        // this pointer.
        spell_race = r;
        return parse_flag_words(rest, targets, 3, "未知のモンスター・フラグ '%s'。", parse_spell_frequency);
    }
    default:
        return PARSE_UNKNOWN_LINE;
    }
}

// A plan's map is its X line's height rows of exactly width characters. A row that breaks this is
// reported at its own line once the size is known; rows still missing only at the plan's end.
static bool map_fits_so_far(const vault_plan *v) {
    // Smallest and largest width both equal to v->width means every row has that width, without
    // keeping each one. Before the first row the two extremes mean nothing and are not looked at.
    return parse.vault_rows <= v->height &&
           (parse.vault_rows == 0 || (parse.vault_row_min == v->width && parse.vault_row_max == v->width));
}

static int map_misfit(const vault_plan *v) {
    info_message(format_shared("地下室の地図 (D 行) が X 行の大きさ %d×%d に合いません。", int{v->width}, int{v->height}));
    return PARSE_SYNTAX;
}

// Must run while the finished plan is still the current record. Before the first plan there is
// nothing to test, so the first N line passes.
int parse_vault_end(info_header *header) {
    if (parse.record < 0) return PARSE_OK;
    const vault_plan *v = current_record<vault_plan>(header);
    return map_fits_so_far(v) && parse.vault_rows == v->height ? PARSE_OK : map_misfit(v);
}

int parse_vault_line(char *line, info_header *header) {
    if (line[0] == 'N') {
        // Comes before parse_n_line, which moves on to the new record and resets the row counters
        // this test needs.
        if (int result = parse_vault_end(header)) return result;
        uint32_t name;
        if (int result = parse_n_line(line, header, &name)) return result;
        current_record<vault_plan>(header)->name = name;
        return PARSE_OK;
    }
    if (parse.record < 0) return PARSE_NO_RECORD;
    vault_plan *v = current_record<vault_plan>(header);
    const char *rest = line + 2;
    switch (line[0]) {
    case 'D': {
        int width = static_cast<int>(std::strlen(rest));
        // The first row sets both extremes. Rows of 10, 12 and 11 bytes leave a minimum of 10 and
        // a maximum of 12.
        if (parse.vault_rows == 0 || width < parse.vault_row_min) parse.vault_row_min = width;
        if (parse.vault_rows == 0 || width > parse.vault_row_max) parse.vault_row_max = width;
        ++parse.vault_rows;
        // The new row is already counted, so with a height of 5 the sixth D line fails here.
        if (parse.vault_sized && !map_fits_so_far(v)) return map_misfit(v);
        return add_text(header, &v->text, rest) ? PARSE_OK : PARSE_NO_MEMORY;
    }
    case 'X': {
        int kind, rating, height, width;
        if (std::sscanf(rest, "%d:%d:%d:%d", &kind, &rating, &height, &width) != 4) return PARSE_SYNTAX;
        // Negative sizes pass these two upper limits and are caught by the range checks below,
        // which also cover the other kinds.
        if (kind == LESSER_VAULT && (width > 33 || height > 22)) return PARSE_VAULT_TOO_BIG;
        if (kind == GREATER_VAULT && (width > 66 || height > 44)) return PARSE_VAULT_TOO_BIG;
        // Height and width are kept in bytes; without these checks 256 would be stored as 0 and
        // the map compared with a wrong size.
        if (int result = check_range(height, 0, 255, "地下室の高さ %d が範囲 (0-255) の外です。")) return result;
        if (int result = check_range(width, 0, 255, "地下室の幅 %d が範囲 (0-255) の外です。")) return result;
        v->kind = static_cast<uint8_t>(kind);
        v->rating = static_cast<uint8_t>(rating);
        v->height = static_cast<uint8_t>(height);
        v->width = static_cast<uint8_t>(width);
        parse.vault_sized = true;
        // Tests the rows read ahead of the X line, which the D case could only count.
        return map_fits_so_far(v) ? PARSE_OK : map_misfit(v);
    }
    default:
        return PARSE_UNKNOWN_LINE;
    }
}
