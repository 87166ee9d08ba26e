// Random artifacts through a save file: the values as stored, the names made again from the seed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "data/game_state.h"
#include "engine/savefile.h"
#include "object/random_artifacts_fixture.h"
#include "object/store.h"
#include "term/options.h"

namespace fs = std::filesystem;

TEST_F(random_artifacts_test, ASaveBringsThemBackAsTheyWere) {
    fs::path dir = fs::temp_directory_path() /
                   ("velmire_randart_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::strcpy(savefile_path, (dir / "Seeker").c_str());
    store_init_arrays();
    std::strcpy(op_ptr->full_name, "Seeker");
    player.lev = player.max_lev = 1;
    player.mhp = player.chp = 10;
    op_ptr->opt[OPT_adult_rand_artifacts] = true;
    generate(1, 3);
    artifact_seed = 0x0ABCDEF;
    make_random_artifacts(artifact_seed);
    a_info[20].cur_num = 1;
    const std::vector<artifact_view> made = artifacts_now();
    ASSERT_TRUE(save_game_file());

    make_random_artifacts(1);  // another character's set stands in the way
    ASSERT_TRUE(load_game_file());
    EXPECT_EQ(artifacts_now(), made);

    random_artifacts_forget();  // the content file's set
    ASSERT_TRUE(load_game_file());
    EXPECT_EQ(artifacts_now(), made);

    // A character saved without the rule gets the content file's artifacts back.
    op_ptr->opt[OPT_adult_rand_artifacts] = false;
    ASSERT_TRUE(save_game_file());
    random_artifacts_forget();
    const std::vector<artifact_view> standard = artifacts_now();
    make_random_artifacts(7);
    ASSERT_TRUE(load_game_file());
    EXPECT_EQ(artifacts_now(), standard);

    // A dead character's set is read and dropped, for the next character is a new one.
    op_ptr->opt[OPT_adult_rand_artifacts] = true;
    make_random_artifacts(artifact_seed);
    player.is_dead = true;
    ASSERT_TRUE(save_game_file());
    random_artifacts_forget();
    ASSERT_TRUE(load_game_file());
    EXPECT_EQ(artifacts_now(), standard);

    fs::remove_all(dir);
    savefile_path[0] = '\0';
}

