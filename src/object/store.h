// The town's stores and the home.
#pragma once
#include "data/records.h"  // STORE_COUNT

constexpr int STORE_BLACK_MARKET = 6;
constexpr int STORE_HOME = 7;

// Sells off and restocks one store.
void store_maint(int which);
// Gives a store a new owner.
void store_shuffle(int which);

// A new owner and an empty stock.
void store_reset(int which);
// Sells off some stock and makes new stock.
void store_restock(int which);
// Enters the store the player stands on.
void do_cmd_enter_store();
