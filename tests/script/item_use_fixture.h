// The level the item tests use things on: the game's content and scripts, a wounded, hungry
// first-level character in a lit room, a sturdy monster three steps east in view, and a way to use
// an object once through its command and read what the use answered.
#pragma once

#include <string>

#include "dungeon/generate_fixture.h"

struct use_answer {
    bool answered = false;  // the hook returned (no script error)
    bool identified = false, used = false;  // its two answers
    int said = 0;  // messages the use showed itself, not counting the command's
};

struct item_use_test : generate_test {
    static constexpr int ROOM_Y = 10, ROOM_X = 20;

    void SetUp() override;
    void TearDown() override;

    // A fresh level from the seed, with the character and the monster in place and an empty pack.
    void fresh_level(int seed);
    // Carries number of the kind (with the charges for a device), its kind not yet known.
    static void carry(int k_idx, int number, int charges = 0);
    // Runs the command on the first pack object: its letter, the keys, then the first of whatever a
    // prompt offers and Escapes for anything more.
    use_answer use(void (*command)(), const std::string &keys = "");
    // The index of the monster east of the character.
    static int monster();
};

// The kind of the family and sub-type in the loaded content.
int kind_index(int tval, int sval);
// The number carried of the kind and the charges of that stack; zeros when it is gone.
std::pair<int, int> carried(int k_idx);
