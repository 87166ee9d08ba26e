// Random artifacts on the game's own content: one seed, one set of artifacts; the names-only pass
// agrees with the full one; every value keeps the artifact bounds; play's sequence is untouched;
// the content file's artifacts come back afterwards; only the kept ones tell their stories.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "object/artifact_limits.h"
#include "object/make.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "object/object_info.h"
#include "object/random_artifacts_fixture.h"
#include "term/options.h"
#include "../term/key_fixture.h"

TEST_F(random_artifacts_test, OneSeedMakesOneSetAndOtherSeedsOthers) {
    // Taken before anything is generated, this is the reference both for the kept artifacts and
    // for what random_artifacts_forget has to bring back.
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
        // An entry without a name in the content file holds no artifact to compare.
        if (standard[a].name.empty()) continue;
        SCOPED_TRACE("artifact " + std::to_string(a) + " " + standard[a].name);
        // A kept artifact must match in its whole record and in both names, and it stays out of
        // the two counts below.
        if (random_artifact_kept(a)) {
            EXPECT_EQ(first[a], standard[a]);
            continue;
        }
        ++remade;
        EXPECT_NE(first[a].name, standard[a].name);
        EXPECT_NE(first[a].jp_name, standard[a].jp_name);
        if (first[a] != other[a]) ++differ;
        // This reads the live table, which now holds the set of seed 1235, while the name checks
        // above look at the set of seed 1234.
        int tval = a_info[a].tval;
        EXPECT_TRUE((tval >= TV_BOW && tval <= TV_SWORD) || (tval >= TV_BOOTS && tval <= TV_DRAG_ARMOR)) << tval;
    }
    // Guards against random_artifact_kept answering true for nearly everything, which would leave
    // the loop with little to check.
    EXPECT_GT(remade, 90);
    // Every remade artifact has to change between the neighbouring seeds 1234 and 1235, so the two
    // counts must be equal.
    EXPECT_EQ(differ, remade);
    for (int a : {int{ART_LANTERN_OF_VELMIRE}, int{ART_CROWN_OF_DROWNED_BELLS}, int{ART_MAUL_OF_LIGHTLESS_TIDES}})
        EXPECT_TRUE(random_artifact_kept(a)) << a;
}

TEST_F(random_artifacts_test, TheNamesOnlyPassNamesAsTheFullPassDoes) {
    // The seeds include both ends of the range below 0x10000000, the same range the test of the
    // bounds draws from.
    for (uint32_t seed : {0u, 1u, 77u, 0x0FFFFFFFu}) {
        SCOPED_TRACE(seed);
        make_random_artifacts(seed);
        std::vector<std::string> full = names_now();
        // The names-only pass must start from the content file's artifacts; otherwise the names
        // left by the full pass would make the comparison succeed by themselves.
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
        // The product wraps at 32 bits and the remainder keeps it below 0x10000000, which spreads
        // the 200 seeds over the range: 0 stays 0, and 1 becomes 238516657.
        make_random_artifacts(seed * 2654435761u % 0x10000000u);
        for (int a = 1; a < limits->max_artifacts; ++a) {
            if (!a_info[a].name) continue;
            // The rules are checked before the kept artifacts are skipped, so those have to obey
            // them too. Only remade ones enter the shares counted below.
            for (const std::string &rule : artifact_broken_rules(a))
                ADD_FAILURE() << "seed " << seed << ", artifact " << a << " " << a_name + a_info[a].name << ": " << rule;
            if (random_artifact_kept(a)) continue;
            if (a_info[a].flags3 & TR3_LIGHT_CURSE) ++cursed;
            if (a_info[a].flags3 & TR3_ACTIVATE) ++activating;
            const char *name = a_name + a_info[a].name;
            // A name follows the item's own, so it is either "of something" or a quoted word;
            // strncmp gives 0 on a match.
            EXPECT_TRUE(!std::strncmp(name, "of ", 3) || name[0] == '\'') << name;
            // Names must be unique within one seed only, so just the first set is collected.
            if (seed == 0) seen.push_back(name);
            ++names;
        }
    }
    EXPECT_GT(cursed, 0);
    EXPECT_LT(cursed, names / 10) << "cursed artifacts are rare";
    EXPECT_GT(activating, names / 10);
    // adjacent_find compares neighbours only, so equal names have to be brought together first.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "one seed gives no name twice";
}

TEST_F(random_artifacts_test, PlaysSequenceAndTheQuickStreamAreLeftAsTheyWere) {
    // Gives five draws before and five after an optional generation, from the same start. The two
    // lists agree only if generating neither uses up nor reseeds the sequence of play.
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

    // The same promise with the quick generator switched on: both the flag and its value 4321 must
    // survive the names-only pass.
    Rand_quick = true;
    quick_value = 4321;
    name_random_artifacts(6);
    EXPECT_TRUE(Rand_quick);
    EXPECT_EQ(quick_value, 4321u);
}

namespace {

std::string screen_at_wait;
// Stands in for the player. When the game waits for a key and the queue is empty, as head equal to
// tail shows, it saves the screen and queues an escape. Without that key the wait in
// object_info_screen would not end.
int screen_action(int code, int value) {
    if (code == TERM_ACT_EVENT && value == 1 && current_term->key_head == current_term->key_tail) {
        screen_at_wait.clear();
        for (int y = 0; y < current_term->height; ++y) screen_at_wait += key_terminal::wanted_row(y);
        Term_key_add(ESCAPE);
    }
    return 0;
}

}  // namespace

TEST_F(random_artifacts_test, OnlyAKeptArtifactTellsItsStory) {
    make_random_artifacts(3);
    struct row {
        int artifact;
        bool story;
    } rows[] = {{ART_LANTERN_OF_VELMIRE, true}, {ART_MIN_NORMAL + 4, false}};
    for (const row &r : rows) {
        SCOPED_TRACE(r.artifact);
        // Makes sure the row still describes a kept or a remade artifact before the screen is
        // judged by it.
        ASSERT_EQ(random_artifact_kept(r.artifact), r.story);
        std::string story(a_text + a_info[r.artifact].text, 10);  // five characters of it
        object_type o{};
        object_prep(&o, lookup_kind(a_info[r.artifact].tval, a_info[r.artifact].sval));
        o.name1 = static_cast<uint8_t>(r.artifact);
        // The object is marked as fully known, so a story that does not appear cannot be put down
        // to missing knowledge.
        o.ident |= IDENT_KNOWN | IDENT_MENTAL;
        key_terminal keys;
        keys.t.on_action = screen_action;
        op_ptr->opt[OPT_adult_rand_artifacts] = true;  // the key terminal starts from the default options
        object_info_screen(&o);
        // Checks both directions: the kept artifact must show its story, and the remade one must
        // not show the text still stored in its record.
        EXPECT_EQ(screen_at_wait.find(story) != std::string::npos, r.story) << screen_at_wait;
    }
}
