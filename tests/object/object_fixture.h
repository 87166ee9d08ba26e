// A small world of item records for the object tests: kinds of each family the rules treat
// apart, one artifact, one ego, flavours and a name heap; every global it touches is put back.
#pragma once

#include <gtest/gtest.h>

#include "data/lent_tables.h"
#include "data/records.h"
#include "object/object.h"

struct object_test : ::testing::Test {
    static constexpr int KINDS = 20;
    static constexpr int ARTIFACTS = 4;
    static constexpr int EGOS = 3;
    static constexpr int FLAVORS = 12;
    static constexpr int OBJECTS = 40;

    lent_tables lent;
    // Kind indexes of the fixture.
    enum {
        K_ARROW = 1, K_SWORD, K_WAND, K_ROD, K_WATER, K_CURE, K_SCROLL, K_CHEST, K_TORCH, K_RING,
        K_RATION, K_ARMOUR, K_STAFF, K_MUSHROOM, K_BOW, K_MAGIC_BOOK, K_GOLD, K_MISTMELON, K_POISON
    };
    enum { A_BLADE = 1, A_RING, A_QUOTED };
    enum { E_FLAME = 1, E_WARDEN };

    info_limits test_limits{};
    object_kind kinds[KINDS]{};
    artifact_type artifacts[ARTIFACTS]{};
    ego_item_type egos[EGOS]{};
    flavor_type flavors[FLAVORS]{};
    object_type objects[OBJECTS]{};
    char names[2048] = {};
    size_t names_end = 1;

    void SetUp() override;
    void TearDown() override;

    // Puts text in the name heap and gives its offset.
    uint32_t name(const char *text);
    // A fresh record of the kind, one item, with the kind's figures.
    object_type make(int k_idx, int number = 1) const;
    static void set_option(int index, bool on);
};
