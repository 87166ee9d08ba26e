// The save file's base name derived from the character's name.
#include <gtest/gtest.h>

#include <string>

#include "data/game_state.h"
#include "foundation/dirs.h"
#include "foundation/strings.h"
#include "player/names.h"
#include "term/options.h"

static std::string base_name_of(const char *full_name) {
    copy_bounded(op_ptr->full_name, full_name, sizeof(op_ptr->full_name));
    make_save_name(false);
    return op_ptr->base_name;
}

TEST(SaveName, BaseNameKeepsLettersDigitsAndWholeDoubleByteCharacters) {
    struct {
        const char *full;
        const char *base;
    } cases[] = {
        {"a b", "a_b"},
        {"Ringo-7", "Ringo_7"},
        {"霧の剣士abc", "霧の剣士"},  // four double-byte characters fill the 8 bytes
        {"a霧の剣士", "a霧の剣"},      // the cut never leaves half a character
        {"Abcdefghij", "Abcdefgh"},
        {"", "PLAYER"},
        {"\x83/etc", "__etc"},       // a lead byte whose next byte cannot end it is not a character
        {"\x83\x20x", "__x"},
        {"ab\x83", "ab_"},
    };
    for (const auto &c : cases) EXPECT_EQ(base_name_of(c.full), c.base) << c.full;
}

TEST(SaveName, BuildsThePathInTheSaveDirectory) {
    init_directories("/tmp/velmire-lib");
    savefile_path[0] = '\0';
    copy_bounded(op_ptr->full_name, "Mist", sizeof(op_ptr->full_name));
    make_save_name(true);
    EXPECT_EQ(std::string(savefile_path), "/tmp/velmire-lib/save/Mist");
}

TEST(SaveNameDeathTest, ControlCodeEndsTheProgram) {
    EXPECT_EXIT(base_name_of("bad\x01name"), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(base_name_of("bad\x83\x0Aname"), testing::ExitedWithCode(1), "") << "also behind a lead byte";
}
