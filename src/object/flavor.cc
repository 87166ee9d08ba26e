// Flavours and looks: which flavour each kind wears this game, the scroll titles, and the colours
// and symbols objects are drawn with.
#include "object/flavor.h"

#include <cstring>
#include <iterator>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/appearance.h"
#include "foundation/jp_text.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "object/object_constants.h"

// Decides how unidentified things look in this game and what objects are drawn with. flavor_init
// seeds the quick generator from flavour_seed, so the same seed brings back the same flavours and
// titles. Fixed flavours are given out first, random ones then fill the kinds still without, and
// the scroll titles come last. object_attr and object_char afterwards choose between the look of
// the kind and that of its flavour.
char scroll_titles[SCROLL_TITLES][SCROLL_TITLE_SIZE];
char scroll_titles_kana[SCROLL_TITLES][SCROLL_TITLE_SIZE];

// Titles are drawn by index, so reordering these changes the titles an existing seed gives.
const char *const title_syllables[TITLE_SYLLABLES] = {
    "a",    "ab",   "ag",   "aks",  "ala",  "an",  "ankh", "app",  "arg",  "arze", "ash",  "aus",  "ban",  "bar",
    "bat",  "bek",  "bie",  "bin",  "bit",  "bjor", "blu", "bot",  "bu",   "byt",  "comp", "con",  "cos",  "cre",
    "dalf", "dan",  "den",  "der",  "doe",  "dok", "eep",  "el",   "eng",  "er",   "ere",  "erk",  "esh",  "evs",
    "fa",   "fid",  "flit", "for",  "fri",  "fu",  "gan",  "gar",  "glen", "gop",  "gre",  "ha",   "he",   "hyd",
    "i",    "ing",  "ion",  "ip",   "ish",  "it",  "ite",  "iv",   "jo",   "kho",  "kli",  "klis", "la",   "lech",
    "man",  "mar",  "me",   "mi",   "mic",  "mik", "mon",  "mung", "mur",  "nag",  "nej",  "nelg", "nep",  "ner",
    "nes",  "nis",  "nih",  "nin",  "o",    "od",  "ood",  "org",  "orn",  "ox",   "oxy",  "pay",  "pet",  "ple",
    "plu",  "po",   "pot",  "prok", "re",   "rea", "rhov", "ri",   "ro",   "rog",  "rok",  "rol",  "sa",   "san",
    "sat",  "see",  "sef",  "seh",  "shu",  "ski", "sna",  "sne",  "snik", "sno",  "so",   "sol",  "sri",  "sta",
    "sun",  "ta",   "tab",  "tem",  "ther", "ti",  "tox",  "trol", "tue",  "turs", "u",    "ulk",  "um",   "un",
    "uni",  "ur",   "val",  "viv",  "vly",  "vom", "wah",  "wed",  "werg", "wex",  "whon", "wun",  "x",    "yerg",
    "yp",   "zun",  "tri",  "blaa",
};

namespace {

constexpr int TITLE_MAX_LENGTH = 15;  // with the leading space that is dropped

constexpr int random_flavour_families[] = {TV_RING, TV_AMULET, TV_STAFF, TV_WAND,
                                           TV_ROD,  TV_FOOD,   TV_POTION, TV_SCROLL};

void assign_fixed_flavors() {
    for (int f = 1; f < limits->max_flavors; ++f) {
        const flavor_type &flavour = flavor_info[f];
        // Flavours still free are left for the random step.
        if (flavour.sval == FLAVOR_FREE_SVAL) continue;
        for (int k = 1; k < limits->max_kinds; ++k) {
            if (k_info[k].tval == flavour.tval && k_info[k].sval == flavour.sval) {
                k_info[k].flavor = static_cast<uint16_t>(f);
            }
        }
    }
}

void assign_random_flavors(int tval) {
    int free_count = 0;
    for (int f = 1; f < limits->max_flavors; ++f) {
        if (flavor_info[f].tval == tval && flavor_info[f].sval == FLAVOR_FREE_SVAL) ++free_count;
    }
    for (int k = 1; k < limits->max_kinds; ++k) {
        object_kind &kind = k_info[k];
        // Kinds served by the fixed step keep their flavour.
        if (kind.tval != tval || kind.flavor) continue;
        if (tval == TV_FOOD && kind.sval >= SV_FOOD_MIN_ORDINARY) continue;
        if (!free_count) quit_program_fmt("tval %dに必要な外見が不足している。", tval);
        int skip = rand_int(free_count);
        for (int f = 1; f < limits->max_flavors; ++f) {
            flavor_type &flavour = flavor_info[f];
            if (flavour.tval != tval || flavour.sval != FLAVOR_FREE_SVAL) continue;
            // Passes over skip free flavours and takes the next: with 2, the third free one is
            // chosen.
            if (skip--) continue;
            kind.flavor = static_cast<uint16_t>(f);
            // Overwriting the free marker takes this flavour out of later draws, in step with
            // free_count.
            flavour.sval = kind.sval;
            break;
        }
        --free_count;
    }
}

void make_title(char *title) {
    char buffer[TITLE_MAX_LENGTH + 1] = "";
    size_t length = 0;
    for (;;) {
        char word[TITLE_MAX_LENGTH * 2] = "";
        int syllables = rand_int(100) < 30 ? 1 : 2;
        for (int s = 0; s < syllables; ++s) {
            append_bounded(word, title_syllables[rand_int(TITLE_SYLLABLES)], sizeof(word));
        }
        size_t word_length = std::strlen(word);
        // Counts the space before the word: at length 9 a five-letter word still fits, making 15,
        // and a six-letter one ends the title.
        if (length + word_length + 1 > TITLE_MAX_LENGTH) break;
        buffer[length++] = ' ';
        // One byte more than the word, to bring its terminator along.
        std::memcpy(buffer + length, word, word_length + 1);
        length += word_length;
    }
    copy_bounded(title, buffer[0] ? buffer + 1 : buffer, SCROLL_TITLE_SIZE);
}

void make_scroll_titles() {
    for (int i = 0; i < SCROLL_TITLES; ++i) {
        bool repeated;
        do {
            make_title(scroll_titles[i]);
            repeated = false;
            for (int j = 0; j < i && !repeated; ++j) {
                // Titles must differ within their first four characters, otherwise the new one is
                // drawn again.
                repeated = std::strncmp(scroll_titles[i], scroll_titles[j], 4) == 0;
            }
        } while (repeated);
        copy_bounded(scroll_titles_kana[i], romaji_to_katakana(scroll_titles[i]), SCROLL_TITLE_SIZE);
    }
}

}  // namespace

void flavor_init() {
    Rand_quick = true;
    quick_value = flavour_seed;
    assign_fixed_flavors();
    for (int tval : random_flavour_families) assign_random_flavors(tval);
    make_scroll_titles();
    // Switched off as soon as the seeded draws are done, so that later rolls do not follow the
    // flavour seed.
    Rand_quick = false;
    for (int k = 1; k < limits->max_kinds; ++k) {
        object_kind &kind = k_info[k];
        // A kind with no flavour has nothing to hide, so it is known from the start.
        if (kind.name && !kind.flavor) kind.aware = true;
    }
}

static bool shows_kind_look(const object_kind &kind) {
    // Scrolls change to their kind's look once aware; other flavoured kinds keep the flavour's
    // look even then.
    return !kind.flavor || (kind.tval == TV_SCROLL && kind.aware);
}

uint8_t object_attr(const object_type *o) {
    const object_kind &kind = k_info[o->k_idx];
    return shows_kind_look(kind) ? kind.x_attr : flavor_info[kind.flavor].x_attr;
}

char object_char(const object_type *o) {
    const object_kind &kind = k_info[o->k_idx];
    return shows_kind_look(kind) ? kind.x_char : flavor_info[kind.flavor].x_char;
}
