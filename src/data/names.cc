// The words of the info files: flag names by bit, blow and activation names by index, colour codes.
#include "data/names.h"

#include "foundation/strings.h"
#include "term/term.h"

namespace {

// Indexed by colour; the letters are the terminal's.
constexpr const char *colour_names[COLOUR_COUNT] = {
    "dark",      "white",      "slate",  "orange", "red",      "green",      "blue",      "umber",
    "lightdark", "lightwhite", "violet", "yellow", "lightred", "lightgreen", "lightblue", "lightumber",
};

}  // namespace

void flag_word_unknown() {}

int colour_letter_to_attr(char letter) {
    for (int i = 0; i < COLOUR_COUNT; ++i) {
        if (COLOUR_LETTERS[i] == letter) return i;
    }
    return -1;
}

int colour_name_to_attr(const char *name) {
    for (int i = 0; i < COLOUR_COUNT; ++i) {
        if (compare_nocase(colour_names[i], name) == 0) return i;
    }
    return -1;
}
