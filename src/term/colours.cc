// The sixteen colours: their English names and the default red, green and blue of the colour table.
#include <iterator>

#include "term/term.h"

namespace {
// Holds the sixteen default colours once and feeds two users from them: the first rows of the
// writable 256-row colour table and the lookup of English names. Later changes to the table leave
// the defaults and the names as they are.
struct colour_default {
    const char *english;
    uint8_t red, green, blue;
};

constexpr colour_default colour_defaults[] = {
    {"Dark", 0, 0, 0},          {"White", 255, 255, 255},  {"Slate", 128, 128, 128}, {"Orange", 255, 128, 0},
    {"Red", 192, 0, 0},         {"Green", 0, 128, 64},     {"Blue", 0, 64, 255},     {"Umber", 128, 64, 0},
    {"L.Dark", 96, 96, 96},     {"L.Slate", 192, 192, 192}, {"Violet", 255, 0, 255},  {"Yellow", 255, 255, 0},
    {"L.Red", 255, 64, 64},     {"L.Green", 0, 255, 0},    {"L.Blue", 0, 255, 255},  {"L.Umber", 192, 128, 64},
};
static_assert(std::size(colour_defaults) == COLOUR_COUNT);
}  // namespace

// A row is a leading 0 followed by red, green and blue, so row 3 starts as {0, 255, 128, 0}.
#define DEFAULT_ROW(i) {0, colour_defaults[i].red, colour_defaults[i].green, colour_defaults[i].blue}
// Rows 16 to 255 have no initialiser and start as zeros.
uint8_t colour_table[256][4] = {
    DEFAULT_ROW(0),  DEFAULT_ROW(1),  DEFAULT_ROW(2),  DEFAULT_ROW(3),  DEFAULT_ROW(4),  DEFAULT_ROW(5),
    DEFAULT_ROW(6),  DEFAULT_ROW(7),  DEFAULT_ROW(8),  DEFAULT_ROW(9),  DEFAULT_ROW(10), DEFAULT_ROW(11),
    DEFAULT_ROW(12), DEFAULT_ROW(13), DEFAULT_ROW(14), DEFAULT_ROW(15),
};
#undef DEFAULT_ROW

const char *colour_english_name(int colour) {
    if (colour < 0 || colour >= COLOUR_COUNT) return "Icky";
    return colour_defaults[colour].english;
}
