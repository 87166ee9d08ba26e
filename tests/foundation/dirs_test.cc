// The lib directories are built below the lib path with the platform's separator.
#include "foundation/dirs.h"

#include <gtest/gtest.h>

#include <string>

TEST(Directories, BuiltBelowLib) {
    init_directories("/tmp/velmire-lib/");
    EXPECT_EQ(std::string(dir_edit), "/tmp/velmire-lib/edit/jp");
    EXPECT_EQ(std::string(dir_data), "/tmp/velmire-lib/data/jp");
    EXPECT_EQ(std::string(dir_autopick), "/tmp/velmire-lib/user/autopick");
}
