// Blocks start all-zero, size 0 gives no block, and running out of memory ends the program.
#include "foundation/memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/report.h"

TEST(Memory, BlocksAndCopies) {
    EXPECT_EQ(alloc_block(0), nullptr);
    EXPECT_EQ(alloc_zeroed(0), nullptr);

    unsigned char *block = static_cast<unsigned char *>(alloc_zeroed(300));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(block[i], 0) << i;
    EXPECT_EQ(free_block(block), nullptr);
    EXPECT_EQ(free_block(nullptr), nullptr);

    char *copy = string_copy_new("銘 of the 刃");
    EXPECT_STREQ(copy, "銘 of the 刃");
    string_release(copy);
    EXPECT_EQ(string_copy_new(nullptr), nullptr);
    string_release(nullptr);
}

TEST(MemoryDeathTest, OutOfMemoryEndsTheProgram) {
    EXPECT_EXIT(out_of_memory(64), testing::ExitedWithCode(1), "Out of Memory!\n.*core\\(\\) failed");
    // A count whose byte size wraps around must not yield a short block.
    EXPECT_EXIT(alloc_array<double>(SIZE_MAX / 4), testing::ExitedWithCode(1), "Out of Memory!");
}
