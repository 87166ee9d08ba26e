// Runs the game through its headless front end: keys in, screen out, on a private copy of a lib tree.
#pragma once

#include <string>
#include <vector>

struct headless_result {
    int status = -1;              // exit status of the program
    std::string screen;           // the screen file (UTF-8), empty when none was written
    std::string errors;           // standard error (UTF-8)
    std::vector<std::string> rows;  // the screen split into rows
};

struct headless_game {
    std::string dir;  // private working directory holding lib/, the key file and the screen file
    std::string lib;  // dir + "/lib"
    std::string tmp;  // dir + "/tmp", the program's TMPDIR
    std::string environment;  // variables set for the program, such as "VELMIRE_STOP_AT=save-synced"

    // Copies the given lib tree (the game's run tree by default) into a new private directory.
    explicit headless_game(const std::string &source_lib = VELMIRE_RUN_LIB);
    ~headless_game();

    // Leaves the copy's shops without their script, so that they stock nothing: for tests whose
    // seed must reach the dungeon with the draws it had before the shops stocked anything.
    void without_shop_stock() const;

    // Runs the program with the key text and the extra arguments (for example "--size=79x24").
    headless_result run(const std::string &keys, const std::string &extra_args = "") const;
};

// From the start menu into the town with a quick character: the first sex, race and class,
// the first roll, the name "Tester", yes to replacing the save of an earlier Tester when there
// is one, and any key to begin.
inline std::string new_character_keys(bool over_a_save = false) {
    return over_a_save ? "naaa\\rTester\\ry\\r" : "naaa\\rTester\\r\\r";
}

// Literals in the tests are Shift_JIS; the screen file is UTF-8, so tests write u8"..." for it.
inline std::string utf8(const char8_t *text) { return reinterpret_cast<const char *>(text); }

// The bytes of a file, empty when it cannot be read.
std::string read_whole_file(const std::string &path);

// True when some row of the screen contains the text (UTF-8).
bool screen_has(const headless_result &r, const std::string &text);
inline bool screen_has(const headless_result &r, const char8_t *text) { return screen_has(r, utf8(text)); }

// A screen row as terminal cells: a character of several bytes fills two cells, shown as "??".
inline std::string screen_cells(const std::string &row) {
    std::string out;
    for (size_t i = 0; i < row.size();) {
        unsigned char c = static_cast<unsigned char>(row[i]);
        if (c < 0x80) {
            out += row[i++];
            continue;
        }
        out += "??";
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    }
    return out;
}
