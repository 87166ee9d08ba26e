// The town's stores and the home: their records, prices, stock keeping and restocking.
#pragma once

#include <cstdint>
#include <iterator>

#include "data/records.h"  // STORE_COUNT
#include "object/object.h"

constexpr int STORE_BLACK_MARKET = 6;
constexpr int STORE_HOME = 7;
constexpr int STORE_STOCK = 24;        // entries of a store and of the ordinary home
constexpr int HOME_STOCK_MAX = 240;    // the home's records, all usable with powerup_home
constexpr int STORE_PAGE = 12;         // entries shown on one page

struct store_record {
    uint8_t owner_index;
    uint8_t stock_count;
    int16_t stock_capacity;
    object_type *stock;  // stock_capacity records, allocated at start-up
};

extern store_record store_list[STORE_COUNT];
// The store being visited or worked on, its owner index and the first entry of the shown page.
extern int current_store, current_owner, page_top;

// Price percentage by the charisma index.
inline constexpr uint8_t tab_chr_price[] = {
    130, 125, 122, 120, 118, 116, 114, 112, 110, 108, 106, 104, 103, 102, 101, 100, 99, 98, 97,
    96,  95,  94,  93,  92,  91,  90,  89,  88,  87,  86,  85,  84,  83,  82,  81,  80,  80, 80,
};
static_assert(std::size(tab_chr_price) == 38);

// Allocates the stock of the eight stores.
void store_init_arrays();
// The owner record of a store.
const store_owner &store_owner_of(int which);
// The name of a store, as its entrance is named.
const char *store_name(int which);
// Entries the store may hold: the home's depends on powerup_home.
int store_usable_size(int which);

// These work on current_store.
// The price of one item when the store sells it (selling false) or buys it; 0 for a worthless object.
int32_t store_price(const object_type *o, int greed, bool selling);
int stock_stack_size(const object_type *o);
bool stock_similar(const object_type *o, const object_type *j);
void stock_absorb(object_type *o, const object_type *j);
bool stock_has_room(const object_type *o);
// The entry the object went to, -1 when refused.
int home_add(const object_type *o);
int stock_add(const object_type *o);
void stock_count_change(int index, int n);
void stock_remove_empty(int index);
bool black_market_rejects(const object_type *o);
void stock_discard_random();
void stock_make_new();

void store_restock(int which);
void store_new_owner(int which);
void store_reset(int which);

// Enters the store the player stands on.
void do_cmd_enter_store();
