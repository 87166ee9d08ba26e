// The grids of a projection path: straight, slanting and diagonal lines, walls, monsters and range.
#include "effects/project.h"

#include <gtest/gtest.h>

#include <string>

#include "dungeon/cave_fixture.h"

namespace {

struct path_test : cave_test {
    void SetUp() override {
        cave_test::SetUp();
        room(2, 2, 40, 60, true);
    }
    static std::string trace(int range, int y1, int x1, int y2, int x2, int flags = 0) {
        uint16_t path[PROJECT_RANGE + 1];
        int n = projection_path(path, range, y1, x1, y2, x2, flags);
        std::string out;
        for (int i = 0; i < n; ++i)
            out += (i ? " " : "") + std::to_string(path_row(path[i])) + "," + std::to_string(path_col(path[i]));
        return out;
    }
};

TEST_F(path_test, LinesEndAtTheTargetUnlessPassingIt) {
    EXPECT_EQ(trace(18, 10, 10, 10, 13), "10,11 10,12 10,13");
    EXPECT_EQ(trace(18, 10, 10, 10, 13, PROJ_PASS_TARGET).substr(0, 23), "10,11 10,12 10,13 10,14");
    EXPECT_EQ(trace(18, 10, 10, 12, 14), "10,11 11,12 11,13 12,14");  // a slant steps sideways on the way
    EXPECT_EQ(trace(18, 10, 10, 14, 11), "11,10 12,10 13,11 14,11");
    EXPECT_EQ(trace(18, 10, 10, 7, 7), "9,9 8,8 7,7");
    EXPECT_EQ(trace(18, 10, 10, 10, 10), "");
}

TEST_F(path_test, RangeCountsDiagonalStepsAsOneAndAHalf) {
    uint16_t path[PROJECT_RANGE + 1];
    EXPECT_EQ(projection_path(path, 18, 5, 5, 30, 30, 0), 12);
    EXPECT_EQ(projection_path(path, 99, 5, 5, 5, 59, 0), PROJECT_RANGE);  // never beyond the longest range
    EXPECT_EQ(projection_path(path, 4, 5, 5, 5, 59, 0), 4);
}

TEST_F(path_test, WallsEndThePathOnThemselvesAndMonstersOnlyWhenAsked) {
    set_terrain(10, 13, TERRAIN_GRANITE);
    EXPECT_EQ(trace(18, 10, 10, 10, 20), "10,11 10,12 10,13");
    add_monster(20, 12, 1, true);
    EXPECT_EQ(trace(18, 20, 10, 20, 14), "20,11 20,12 20,13 20,14");
    EXPECT_EQ(trace(18, 20, 10, 20, 14, PROJ_STOP_AT_MONSTER), "20,11 20,12");
}

}  // namespace
