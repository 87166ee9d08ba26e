// Random artifacts on the game's own content: one seed, one set of artifacts; the names-only pass
// agrees with the full one; every value keeps the artifact bounds; play's sequence is untouched;
// a save file brings them back as they were; the content file's artifacts come back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/generate_fixture.h"
#include "engine/savefile.h"
#include "foundation/random.h"
#include "object/artifact_limits.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "object/random_artifacts.h"
#include "object/store.h"
#include "term/options.h"

namespace fs = std::filesystem;

namespace {

// One artifact as the game sees it: its record without the name offsets, and its two names.
struct artifact_view {
    std::vector<unsigned char> record;
    std::string name, jp_name;
    bool operator==(const artifact_view &) const = default;
};

std::vector<artifact_view> artifacts_now() {
    std::vector<artifact_view> all;
    for (int a = 0; a < limits->max_artifacts; ++a) {
        artifact_type r = a_info[a];
        artifact_view v;
        v.name = r.name ? a_name + r.name : "";
        v.jp_name = r.jp_name ? a_name + r.jp_name : "";
        r.name = r.jp_name = 0;
        const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&r);
        v.record.assign(bytes, bytes + sizeof(r));
        all.push_back(v);
    }
    return all;
}

std::vector<std::string> names_now() {
    std::vector<std::string> names;
    for (const artifact_view &v : artifacts_now()) names.push_back(v.name + "/" + v.jp_name);
    return names;
}

struct random_artifacts_test : generate_test {
    void TearDown() override {
        random_artifacts_forget();
        generate_test::TearDown();
    }
};

}  // namespace

TEST_F(random_artifacts_test, OneSeedMakesOneSetAndOtherSeedsOthers) {
    const std::vector<artifact_view> standard = artifacts_now();
    make_random_artifacts(1234);
    const std::vector<artifact_view> first = artifacts_now();
    random_artifacts_forget();
    EXPECT_EQ(artifacts_now(), standard) << "the content file's artifacts come back";
    make_random_artifacts(1234);
    EXPECT_EQ(artifacts_now(), first);
    make_random_artifacts(1235);  // over a random set, not only over the content file's
    const std::vector<artifact_view> other = artifacts_now();

    int remade = 0, differ = 0;
    for (int a = 1; a < limits->max_artifacts; ++a) {
        if (standard[a].name.empty()) continue;
        SCOPED_TRACE("artifact " + std::to_string(a) + " " + standard[a].name);
        if (random_artifact_kept(a)) {
            EXPECT_EQ(first[a], standard[a]);
            continue;
        }
        ++remade;
        EXPECT_NE(first[a].name, standard[a].name);
        EXPECT_NE(first[a].jp_name, standard[a].jp_name);
        if (first[a] != other[a]) ++differ;
        int tval = a_info[a].tval;
        EXPECT_TRUE((tval >= TV_BOW && tval <= TV_SWORD) || (tval >= TV_BOOTS && tval <= TV_DRAG_ARMOR)) << tval;
    }
    EXPECT_GT(remade, 90);
    EXPECT_EQ(differ, remade);
    for (int a : {int{ART_LANTERN_OF_VELMIRE}, int{ART_CROWN_OF_DROWNED_BELLS}, int{ART_MAUL_OF_LIGHTLESS_TIDES}})
        EXPECT_TRUE(random_artifact_kept(a)) << a;
}

TEST_F(random_artifacts_test, TheNamesOnlyPassNamesAsTheFullPassDoes) {
    for (uint32_t seed : {0u, 1u, 77u, 0x0FFFFFFFu}) {
        SCOPED_TRACE(seed);
        make_random_artifacts(seed);
        std::vector<std::string> full = names_now();
        random_artifacts_forget();
        name_random_artifacts(seed);
        EXPECT_EQ(names_now(), full);
        random_artifacts_forget();
    }
}

TEST_F(random_artifacts_test, EveryValueKeepsTheBoundsOverManySeeds) {
    int cursed = 0, activating = 0, names = 0;
    std::vector<std::string> seen;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        make_random_artifacts(seed * 2654435761u % 0x10000000u);
        for (int a = 1; a < limits->max_artifacts; ++a) {
            if (!a_info[a].name) continue;
            for (const std::string &rule : artifact_broken_rules(a))
                ADD_FAILURE() << "seed " << seed << ", artifact " << a << " " << a_name + a_info[a].name << ": " << rule;
            if (random_artifact_kept(a)) continue;
            if (a_info[a].flags3 & TR3_LIGHT_CURSE) ++cursed;
            if (a_info[a].flags3 & TR3_ACTIVATE) ++activating;
            const char *name = a_name + a_info[a].name;
            EXPECT_TRUE(!std::strncmp(name, "of ", 3) || name[0] == '\'') << name;
            if (seed == 0) seen.push_back(name);
            ++names;
        }
    }
    EXPECT_GT(cursed, 0);
    EXPECT_LT(cursed, names / 10) << "cursed artifacts are rare";
    EXPECT_GT(activating, names / 10);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "one seed gives no name twice";
}

TEST_F(random_artifacts_test, PlaysSequenceAndTheQuickStreamAreLeftAsTheyWere) {
    auto draws = [](bool generate) {
        state_index = 0;
        Rand_start_normal(99);
        std::vector<int32_t> out;
        for (int i = 0; i < 5; ++i) out.push_back(rand_int(1000000));
        if (generate) make_random_artifacts(5);
        for (int i = 0; i < 5; ++i) out.push_back(rand_int(1000000));
        EXPECT_FALSE(Rand_quick);
        return out;
    };
    EXPECT_EQ(draws(true), draws(false));

    Rand_quick = true;
    quick_value = 4321;
    name_random_artifacts(6);
    EXPECT_TRUE(Rand_quick);
    EXPECT_EQ(quick_value, 4321u);
}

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

    fs::remove_all(dir);
    savefile_path[0] = '\0';
}
