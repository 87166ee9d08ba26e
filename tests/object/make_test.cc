// Finding kinds by family and sub-type.
#include "object/make.h"

#include <gtest/gtest.h>

#include <string>

#include "data/records.h"
#include "object/object_constants.h"
#include "term/recording_frontend.h"

namespace {

// Lends lookup_kind a table of four records through the global pointers, then checks which index a
// search gives and what a failed one writes on the top row.
TEST(LookupKind, FirstMatchFromIndexOneElseZeroWithMessage) {
    recording_term screen;
    info_limits small{};
    small.max_kinds = 4;
    object_kind kinds[4]{};
    kinds[0].tval = TV_SWORD;  // record 0 is never a kind
    kinds[0].sval = SV_DAGGER;
    kinds[1].tval = TV_POTION;
    kinds[2].tval = TV_SWORD;
    kinds[2].sval = SV_DAGGER;
    kinds[3].tval = TV_SWORD;
    kinds[3].sval = SV_DAGGER;
    info_limits *old_limits = limits;
    object_kind *old_kinds = k_info;
    limits = &small;
    k_info = kinds;

    EXPECT_EQ(lookup_kind(TV_SWORD, SV_DAGGER), 2);
    EXPECT_EQ(lookup_kind(TV_POTION, 0), 1);
    EXPECT_EQ(lookup_kind(TV_GOLD, 18), 0);
    const std::string shown = "アイテムがない (100,18)";
    EXPECT_EQ(wanted_row(0).substr(0, shown.size()), shown);

    // The pointers go back before the local arrays die; the checks are EXPECT, so a failure still
    // reaches these lines.
    limits = old_limits;
    k_info = old_kinds;
}

}  // namespace
