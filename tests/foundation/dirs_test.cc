// The lib directories are built below the lib path with the platform's separator.
#include "foundation/dirs.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/report.h"

TEST(Directories, BuiltBelowLib) {
    init_directories("/tmp/velmire-lib/");
    EXPECT_EQ(std::string(dir_edit), "/tmp/velmire-lib/edit/jp");
    EXPECT_EQ(std::string(dir_data), "/tmp/velmire-lib/data/jp");
    EXPECT_EQ(std::string(dir_autopick), "/tmp/velmire-lib/user/autopick");
}

// The report of a missing directory is the game's text: a Japanese lib path in the game's characters.
TEST(Directories, AMissingDirectoryIsNamedInTheGamesCharacters) {
    struct quit_called {
        std::string text;
    };
    report_hook saved = quit_hook;
    quit_hook = [](const char *text) { throw quit_called{text}; };
    std::string said;
    init_directories(reinterpret_cast<const char *>(u8"/nonexistent-velmire/資料"));
    try {
        check_directories();
    } catch (const quit_called &q) {
        said = q.text;
    }
    quit_hook = saved;
    EXPECT_EQ(said, "必要なディレクトリ[/nonexistent-velmire/資料]が見あたりません。");
}
