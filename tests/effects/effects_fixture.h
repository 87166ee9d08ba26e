// A level for the projection effects: the monster test level with an item kind of every family, floor
// piles and a pack to fill, sturdy monsters made to order, and the messages that were shown.
#pragma once

#include <string>
#include <vector>

#include "monster/monster_fixture.h"
#include "object/object.h"

struct effects_test : monster_test {
    // One kind per item family, in the order of `families`; kind 0 is never used.
    static constexpr int FAMILY_KINDS = 36;
    object_kind kind_table[FAMILY_KINDS]{};
    object_type object_table[64]{};
    char kind_names[2048] = {};
    artifact_type artifact_table[2]{};  // artifact 1: "古びた"

    void SetUp() override;
    void TearDown() override;

    // The fixture's kind of the item family.
    static int kind_of(int tval);
    // An item of the family: known, marked when seen on the floor.
    static object_type item(int tval, int number = 1);
    // Puts a copy of the item on the grid's pile; its o_list index.
    static int drop(int y, int x, const object_type &o);
    // The item families lying on the grid.
    static std::vector<int> families_on(int y, int x);
    // Puts the item straight into a pack or equipment slot.
    static void wear(int slot, const object_type &o);
    // A monster of the race with these hit points, awake, visible or not.
    static int monster_at(int y, int x, int r_idx, int hp, bool visible = true);
    // Every message since the test began, oldest first, joined by " / ".
    static std::string said();
};
