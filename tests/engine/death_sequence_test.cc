// The end of a dead character's game: what it carried is known before the tombstone's lists, the
// score and the dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/game.h"
#include "foundation/encoding.h"
#include "ui/sheet_fixture.h"

namespace {

struct death_sequence_test : sheet_test {
    char dir[40] = "/tmp/velmire_death_XXXXXX";
    char saved_apex[DIR_PATH_MAX], saved_save[sizeof(savefile_path)];

    void SetUp() override {
        sheet_test::SetUp();
        ASSERT_NE(mkdtemp(dir), nullptr);
        std::memcpy(saved_apex, dir_apex, sizeof(saved_apex));
        std::memcpy(saved_save, savefile_path, sizeof(saved_save));
        std::strcpy(dir_user, dir);
        std::strcpy(dir_apex, dir);  // no score file: the score step has nothing to enter
        std::snprintf(dir_file, sizeof(dir_file), "%s/file/jp", VELMIRE_RUN_LIB);
        savefile_path[0] = '\0';  // the save fails and says so; the sequence goes on
    }
    void TearDown() override {
        std::remove(path("Ilse.txt").c_str());
        rmdir(dir);
        std::memcpy(dir_apex, saved_apex, sizeof(saved_apex));
        std::memcpy(savefile_path, saved_save, sizeof(saved_save));
        player.is_dead = false;
        sheet_test::TearDown();
    }
    std::string path(const char *name) const { return std::string(dir) + "/" + name; }
};

}  // namespace

TEST_F(death_sequence_test, CarriedItemsAreKnownBeforeTheDump) {
    pack_items[0] = make(K_CURE, 2);
    object_type &sword = pack_items[SLOT_WEAPON] = make(K_SWORD);
    sword.to_h = 3;
    sword.to_d = 4;
    ASSERT_FALSE(kinds[K_CURE].aware);
    player.is_dead = true;
    std::strcpy(player.died_from, "途中終了");

    // Past the save failure, "f" and Return for the dump under its offered name, then Escape and
    // yes; the spare pairs cover any message that waits for one more key.
    k.later = " f\r \033y\033y\033y";
    finish_game();

    EXPECT_TRUE(kinds[K_CURE].aware);
    EXPECT_TRUE(pack_items[0].ident & IDENT_KNOWN);
    EXPECT_TRUE(sword.ident & IDENT_KNOWN);
    std::ifstream in(path("Ilse.txt"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string dump = utf8_to_sjis(s.str());
    EXPECT_NE(dump.find("2服の 軽傷の治療の薬"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("琥珀色の"), std::string::npos) << "the potion's flavour is no longer its name";
    EXPECT_NE(dump.find("(+3,+4)"), std::string::npos);
}
