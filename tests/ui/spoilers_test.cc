// Names of the info files as the spoiler files write them.
#include <gtest/gtest.h>

#include "ui/spoilers.h"

TEST(Spoilers, InfoNamesLoseTheirMarkers) {
    struct {
        const char *name, *plain;
    } cases[] = {
        {"& Rat Skull~", "Rat Skull"},
        {"Cure Light Wounds", "Cure Light Wounds"},
        {"& Pinch~ of Salt", "Pinch of Salt"},
        {"", ""},
    };
    for (const auto &c : cases) {
        char out[64];
        plain_info_name(out, sizeof(out), c.name);
        EXPECT_STREQ(out, c.plain) << c.name;
    }
    char small[5];
    plain_info_name(small, sizeof(small), "& Ribcage~");
    EXPECT_STREQ(small, "Ribc");  // cut to the buffer, ended
}
