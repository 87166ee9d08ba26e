// Store tests: the real content with the eight stores allocated, a character of a known race and
// charisma, and the owner, race table and kind records a test changes put back afterwards.
#pragma once

#include <cstring>
#include <vector>

#include "object/create_fixture.h"
#include "object/object_constants.h"
#include "object/store.h"

struct store_test : create_test {
    std::vector<store_owner> saved_owners;
    std::vector<uint8_t> saved_adj;
    std::vector<object_kind> saved_kinds;

    void SetUp() override {
        create_test::SetUp();
        saved_owners.assign(owner_info, owner_info + STORE_COUNT * limits->owners_per_store);
        saved_adj.assign(price_adj, price_adj + limits->max_player_races * limits->max_player_races);
        saved_kinds.assign(k_info, k_info + limits->max_kinds);
        store_init_arrays();
        for (int s = 0; s < STORE_COUNT; ++s) store_reset(s);
        for (int s = 0; s < STORE_COUNT; ++s) store_list[s].owner_index = 0;
        current_store = 0;
        page_top = 0;
        player.prace = 0;
        player.stat_ind[A_CHR] = 15;
        std::memset(pack_items, 0, sizeof(pack_items));
        Rand_start_normal(7);
    }
    void TearDown() override {
        std::copy(saved_owners.begin(), saved_owners.end(), owner_info);
        std::copy(saved_adj.begin(), saved_adj.end(), price_adj);
        std::copy(saved_kinds.begin(), saved_kinds.end(), k_info);
        std::memset(pack_items, 0, sizeof(pack_items));
        create_test::TearDown();
    }

    // A known, plain object of the family and sub-type.
    static object_type known(int tval, int sval, int number = 1) {
        object_type o{};
        object_prep(&o, lookup_kind(tval, sval));
        o.number = static_cast<uint8_t>(number);
        object_aware(&o);
        object_known(&o);
        return o;
    }
    // Gives the store's first owner this greed and race, and that race this entry for the player's race.
    static void set_owner(int which, int greed, int race, int adj) {
        store_owner &owner = owner_info[which * limits->owners_per_store];
        owner.greed = static_cast<uint8_t>(greed);
        owner.race = static_cast<uint8_t>(race);
        price_adj[race * limits->max_player_races + player.prace] = static_cast<uint8_t>(adj);
    }
    static int count(int which) { return store_list[which].stock_count; }
};
