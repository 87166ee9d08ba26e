// Recorded games: a game played on the terminal front end under a pseudo-terminal is recorded,
// replayed headless to the same save file, and a recording with one key changed is caught there.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/headless_run.h"

namespace fs = std::filesystem;

namespace {

// Reads what the program draws until it has been quiet for a while (it waits for a key) or has ended.
void drain(int fd, int quiet_ms) {
    char buffer[4096];
    for (int reads = 0; reads < 10000; ++reads) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, quiet_ms) <= 0) return;
        if (read(fd, buffer, sizeof(buffer)) <= 0) return;
    }
}

// Plays the keys on the terminal front end in an 80x24 pseudo-terminal, one key each time the
// game has gone quiet, widening the window to 100x30 after the given number of keys; the exit
// status of the program.
int play_on_tty(const headless_game &game, const std::string &keys, size_t widen_after, const std::string &record) {
    winsize size = {24, 80, 0, 0};
    int fd = -1;
    pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("TMPDIR", game.tmp.c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::string lib = "--lib=" + game.lib, rec = "--record=" + record;
        execl(VELMIRE_BINARY, VELMIRE_BINARY, "--frontend=tty", "--seed=7", lib.c_str(), rec.c_str(), nullptr);
        _exit(127);
    }
    if (pid < 0) return -1;
    drain(fd, 300);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (write(fd, &keys[i], 1) != 1) break;
        drain(fd, keys[i] == '\033' ? 300 : 150);
        if (i + 1 == widen_after) {
            winsize wider = {30, 100, 0, 0};
            ioctl(fd, TIOCSWINSZ, &wider);
            kill(pid, SIGWINCH);
            drain(fd, 300);
        }
    }
    // A game that threw away keys typed ahead (it does when it ends) gets an Escape now and then.
    int status = 0;
    for (int waited = 0; waited < 200 && waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        drain(fd, 50);
        if (waited % 10 == 9 && write(fd, "\033", 1) != 1) break;
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(fd);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct replay_result {
    int status = -1;
    std::string out, errors, dir;  // dir: where the replay wrote its files
};

replay_result replay(const headless_game &game, const std::string &record, const std::string &extra_args = "") {
    std::string out = game.dir + "/replay.out", err = game.dir + "/replay.err";
    std::string command = "ASAN_OPTIONS=detect_leaks=0 TMPDIR='" + game.tmp + "' '" VELMIRE_BINARY
                          "' --frontend=headless --replay='" + record + "' --lib='" + game.lib + "' " + extra_args +
                          " >'" + out + "' 2>'" + err + "' </dev/null";
    replay_result r;
    int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_whole_file(out);
    r.errors = read_whole_file(err);
    const std::string said = "the replay writes its files in ";
    size_t at = r.out.find(said);
    if (at != std::string::npos) r.dir = r.out.substr(at + said.size(), r.out.find('\n', at) - at - said.size());
    return r;
}

// A new character, down to the first level and back twice (each a new level; the window is
// widened after the first return), into the general store and out, a save, a few steps and the
// quit that saves again.
const std::string GAME_KEYS = std::string("naaa\rTester\r\r") + ">\r<\r>\r<\r" + "24444444444488886\033" + "\x13" +
                              "2266" + "\x18" + "\r\033";

class Replay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = new headless_game();
        record = game->dir + "/game.rec";
        status = play_on_tty(*game, GAME_KEYS, 17, record);
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    static headless_game *game;
    static std::string record;
    static int status;
};

headless_game *Replay::game;
std::string Replay::record;
int Replay::status;

TEST_F(Replay, GameOnTheTerminalReplaysHeadlessToTheSameSaveFile) {
    ASSERT_EQ(status, 0);
    std::string text = read_whole_file(record);
    EXPECT_NE(text.find("frontend tty\nsize 80x24\nseed 7\n"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("\nsave "), text.rfind("\nsave ")) << "two saves were recorded";
    EXPECT_NE(text.find("\nresize 17 "), std::string::npos);
    EXPECT_NE(text.find("\nend "), std::string::npos);
    std::string save = read_whole_file(game->lib + "/save/Tester");
    ASSERT_FALSE(save.empty());

    // The replay runs on a copy of the lib tree whose save is gone: it must make its own.
    fs::remove(game->lib + "/save/Tester");
    replay_result r = replay(*game, record);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.out.find("the replay matches the recording"), std::string::npos) << r.out;
    ASSERT_FALSE(r.dir.empty()) << r.out;
    EXPECT_TRUE(read_whole_file(r.dir + "/Tester") == save) << "the replayed save file differs from the recorded game's";
    EXPECT_FALSE(fs::exists(game->lib + "/save/Tester")) << "a replay writes only in its own directory";
    fs::remove_all(r.dir);
}

// The window was widened to 100x30 during the game: the replay's screen file is the recording's last
// screen at that size.
TEST_F(Replay, ReplayedScreenFileHasTheWidenedSize) {
    ASSERT_EQ(status, 0);
    std::stringstream in(read_whole_file(record));
    std::string recorded;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screen ", 0) == 0) recorded += line.substr(7) + "\n";
    std::string screen = game->dir + "/replayed.txt";
    replay_result r = replay(*game, record, "--screen='" + screen + "'");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n'), 30);
    EXPECT_EQ(read_whole_file(screen), recorded);
    if (!r.dir.empty()) fs::remove_all(r.dir);
}

TEST_F(Replay, ChangedKeyIsReportedAfterThatKey) {
    ASSERT_EQ(status, 0);
    // Key 14 is the first '>': a step south instead leaves the player in the town.
    std::stringstream in(read_whole_file(record));
    std::string changed, line;
    int keys = 0;
    while (std::getline(in, line)) {
        if (line.rfind("key ", 0) == 0 && ++keys == 14) {
            ASSERT_EQ(line.substr(line.size() - 2), " >") << line;
            line.back() = '2';
        }
        changed += line + "\n";
    }
    std::string edited = game->dir + "/changed.rec";
    std::ofstream(edited, std::ios::binary) << changed;
    replay_result r = replay(*game, edited);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("differs from the recording after key 14 (2)"), std::string::npos) << r.errors;
    if (!r.dir.empty()) fs::remove_all(r.dir);
}

// A headless game ends when its keys run out, without quitting: its replay ends the same way and still
// writes the screen file it was given.
TEST(ReplayFile, ReplayOfAGameThatDidNotQuitWritesItsScreen) {
    headless_game game;
    std::string record = game.dir + "/short.rec", screen = game.dir + "/replayed.txt";
    headless_result played = game.run("naaa\\rTester\\r\\r22", "--record='" + record + "'");
    ASSERT_EQ(played.status, 0) << played.errors;
    ASSERT_FALSE(played.screen.empty());
    replay_result r = replay(game, record, "--screen='" + screen + "'");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(read_whole_file(screen), played.screen);
    if (!r.dir.empty()) fs::remove_all(r.dir);
}

// A recording sent with a bug report is replayed by another user: the score list shows the user
// number of the recorded game, so a recording that names another one no longer matches.
TEST(ReplayFile, TheScoreListShowsTheRecordedUser) {
    headless_game game;
    std::ofstream(game.lib + "/apex/scores.raw", std::ios::binary);  // an empty table: the live entry alone
    std::string record = game.dir + "/scores.rec";
    headless_result played = game.run("naaa\\rTester\\r\\r~4", "--record='" + record + "'");
    ASSERT_TRUE(screen_has(played, utf8(u8"ユーザー:") + std::to_string(getuid()))) << played.screen;
    replay_result same = replay(game, record);
    EXPECT_EQ(same.status, 0) << same.errors;
    if (!same.dir.empty()) fs::remove_all(same.dir);

    std::string text = read_whole_file(record), mark = "\nuser " + std::to_string(getuid()) + "\n";
    size_t at = text.find(mark);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 300);
    text.replace(at, mark.size(), "\nuser " + std::to_string(getuid() + 1) + "\n");
    std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
    replay_result other = replay(game, record);
    EXPECT_EQ(other.status, 1) << other.out;
    EXPECT_NE(other.errors.find("the last screens differ"), std::string::npos) << other.errors;
    if (!other.dir.empty()) fs::remove_all(other.dir);
}

TEST(ReplayFile, MalformedRecordingsAreRefusedWithTheirLine) {
    headless_game game;
    struct {
        const char *text;
        const char *reason;
    } cases[] = {
        {"a shopping list\n", "not a recording of this game"},
        {"velmire-recording 1\nsize 80by24\n", "line 2: the size"},
        {"velmire-recording 1\nkey 0 q 0 a\n", "line 2: a key is"},
        {"velmire-recording 1\nkey 0 e 12 \\x\n", "line 2:"},
        {"velmire-recording 1\noptions 0101\n", "line 2: the options"},
        {"velmire-recording 1\nend 0 0\nkey 0 e 0 a\n", "line 3: only the last screen"},
        {"velmire-recording 1\nmystery\n", "line 2: unknown line"},
    };
    for (const auto &c : cases) {
        std::string path = game.dir + "/bad.rec";
        std::ofstream(path, std::ios::binary) << c.text;
        replay_result r = replay(game, path);
        EXPECT_EQ(r.status, 2) << c.text;
        EXPECT_NE(r.errors.find(c.reason), std::string::npos) << c.text << r.errors;
    }
}

}  // namespace
