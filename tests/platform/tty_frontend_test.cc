// The terminal front end in a real terminal: the game runs in a tmux pane, whose size the test changes
// and whose screen it reads back. A saved character skips the birth screens.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/headless_run.h"

namespace fs = std::filesystem;

namespace {

std::string output_of(const std::string &command) {
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof(buffer), p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

bool have_tmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A tmux server of our own, on a socket in the game's private directory, running one pane.
struct tmux_pane {
    std::string tmux;

    tmux_pane(const std::string &dir, const std::string &script, int cols, int rows)
        : tmux("LANG=C.UTF-8 tmux -u -f /dev/null -S '" + dir + "/tmux.sock' ") {
        std::system((tmux + "new-session -d -s game -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
                     " \"sh '" + script + "'\"")
                        .c_str());
    }
    ~tmux_pane() { std::system((tmux + "kill-server 2>/dev/null").c_str()); }

    std::vector<std::string> screen() const {
        std::stringstream lines(output_of(tmux + "capture-pane -p -t game"));
        std::vector<std::string> rows;
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }
    std::string show(const char *format) const { return output_of(tmux + "display -p -t game '" + format + "'"); }
    void resize(int cols, int rows) const {
        std::system((tmux + "resize-window -t game -x " + std::to_string(cols) + " -y " + std::to_string(rows))
                        .c_str());
    }

    // Waits up to 20 seconds for the screen to satisfy the test.
    bool wait_for(const std::function<bool(const std::vector<std::string> &)> &test) const {
        for (int i = 0; i < 200; ++i) {
            if (test(screen())) return true;
            usleep(100 * 1000);
        }
        return false;
    }
};

std::string joined(const std::vector<std::string> &rows) {
    std::string out;
    for (const std::string &row : rows) out += row + "\n";
    return out;
}

// The row that shows the depth, "町" in the town, or -1.
int status_row(const std::vector<std::string> &rows) {
    for (size_t y = 1; y < rows.size(); ++y)
        if (rows[y].find(utf8(u8"町")) != std::string::npos && rows[y].find_first_not_of(' ') > 60)
            return static_cast<int>(y);
    return -1;
}

// What stty says of the terminal's modes, without its first line: the speed and the size.
std::string modes(const std::string &stty) {
    size_t line = stty.find('\n');
    return line == std::string::npos ? "" : stty.substr(line + 1);
}

}  // namespace

TEST(TtyFrontEnd, FollowsTheWindowSizeAndGivesTheTerminalBackOnAFatalSignal) {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed (tools/install-deps installs it)";
    headless_game game;
    ASSERT_EQ(game.run(new_character_keys() + "^X").status, 0);
    ASSERT_TRUE(fs::exists(game.lib + "/save/Tester"));

    // The inner shell leaves its number and becomes the game; the outer one notes how it ended.
    std::string script = game.dir + "/play.sh";
    std::ofstream(script) << "export ASAN_OPTIONS=detect_leaks=0\n"
                          << "cd '" << game.dir << "'\n"
                          << "stty -a > modes-before\n"
                          << "sh -c 'echo $$ > pid; exec \"$0\" \"$@\"' '" VELMIRE_BINARY "' --lib='" << game.lib
                          << "' Tester\n"
                          << "echo $? > status\n"
                          << "stty -a > modes-after.new && mv modes-after.new modes-after\n"
                          << "sleep 60\n";
    tmux_pane pane(game.dir, script, 80, 24);
    ASSERT_TRUE(pane.wait_for([](const auto &rows) { return status_row(rows) == 23; })) << joined(pane.screen());

    pane.resize(100, 30);
    EXPECT_TRUE(pane.wait_for([](const auto &rows) { return status_row(rows) == 29; })) << joined(pane.screen());

    pane.resize(70, 20);
    EXPECT_TRUE(pane.wait_for([](const auto &rows) {
        return !rows.empty() && rows[0].find("70x20") != std::string::npos &&
               joined(rows).find("80x24") != std::string::npos;
    })) << joined(pane.screen());
    pane.resize(90, 26);
    EXPECT_TRUE(pane.wait_for([](const auto &rows) { return status_row(rows) == 25; })) << joined(pane.screen());

    ASSERT_NE(modes(read_whole_file(game.dir + "/modes-before")), "");
    int pid = std::atoi(read_whole_file(game.dir + "/pid").c_str());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(pane.show("#{alternate_on}"), "1\n");
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_TRUE(pane.wait_for([&](const auto &) { return fs::exists(game.dir + "/modes-after"); }));
    EXPECT_EQ(read_whole_file(game.dir + "/status"), std::to_string(128 + SIGTERM) + "\n");  // ended by the signal
    EXPECT_EQ(modes(read_whole_file(game.dir + "/modes-after")), modes(read_whole_file(game.dir + "/modes-before")));
    EXPECT_EQ(pane.show("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}"), "0 1 0\n");
}
