// A virtual X display for the window front end's tests, and the game run on it.
#include "platform/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/headless_run.h"

namespace {

// Milliseconds of a steady clock (<chrono> cannot be built with the game's character set).
long long now_ms() {
    // A monotonic clock does not jump when the system time is set, so the timeouts built on it
    // hold. 2 s and 345678901 ns give 2345.
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

void sleep_ms(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

int elapsed_ms(long long since) { return static_cast<int>(now_ms() - since); }

// Makes one shell word of any text. A single quote inside closes the quoting, is written as \' and
// opens it again, so it's becomes 'it'\''s'.
std::string quoted(const std::string &s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs in a forked child before exec, so that the started program neither reads the test's input
// nor writes into its output.
void null_standard_files() {
    int null = open("/dev/null", O_RDWR);
    if (null < 0) return;
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // If open returned 0, 1 or 2, that descriptor is now one of the standard ones and must stay
    // open.
    if (null > 2) close(null);
}

// Ends a child of ours and collects it.
void stop(pid_t &pid, int sig) {
    // kill with 0 or -1 would signal a whole group of processes. Since pid becomes -1 below,
    // stopping twice does nothing the second time.
    if (pid <= 0) return;
    kill(pid, sig);
    int status;
    waitpid(pid, &status, 0);
    pid = -1;
}

}  // namespace

// Starts Xvfb and learns its display number through a pipe. name is set only at the very end, so
// each early return leaves it empty with the reason in why.
virtual_display::virtual_display() {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for Xvfb";
        return;
    }
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        null_standard_files();
        // The write end stays open across exec, and Xvfb is told its number as text.
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char *>(nullptr));
        // Reached only if exec failed. _exit skips the exit handlers and stream buffers copied
        // from the test program.
        _exit(127);
    }
    // The parent must drop its copy of the write end. Otherwise the pipe would not report end of
    // file when Xvfb dies, and the loop below would run to its time limit.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        why = "cannot start Xvfb";
        return;
    }
    // Xvfb writes the number of the display it took once it is ready.
    std::string number;
    pollfd p = {fds[0], POLLIN, 0};
    long long start = now_ms();
    // poll returns after at most a second, so the 15 second limit is checked even when nothing
    // arrives.
    while (elapsed_ms(start) < 15000 && poll(&p, 1, 1000) >= 0) {
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        char c;
        // Reads a byte at a time up to the newline, so "99\n" gives the display ":99". End of
        // file, when Xvfb has died, leaves the loop too.
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        stop(pid, SIGTERM);
        why = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    name = ":" + number;
}

virtual_display::~virtual_display() { stop(pid, SIGTERM); }

// DISPLAY is set in front of the command, so in the shell it holds for the first simple command
// only. A status of -1 means that the shell could not be started or did not exit normally.
std::string run_on(const virtual_display &display, const std::string &command, int *status) {
    std::string full = "DISPLAY=" + display.name + " " + command + " 2>/dev/null";
    std::string out;
    FILE *p = popen(full.c_str(), "r");
    if (!p) {
        if (status) *status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), p)) > 0) out.append(buffer, n);
    int raw = pclose(p);
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// The parent returns as soon as it has forked, before any window exists, so callers wait with
// window() first. The display is kept by reference and must outlive this object.
window_game::window_game(const virtual_display &d, const std::string &lib, const std::string &config_home,
                         const std::string &dir)
    : display(d), screen(dir + "/window-screen.txt") {
    pid = fork();
    if (pid != 0) return;
    null_standard_files();
    setenv("DISPLAY", d.name.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    std::string lib_arg = "--lib=" + lib, screen_arg = "--screen=" + screen;
    execl(VELMIRE_BINARY, VELMIRE_BINARY, "--frontend=window", lib_arg.c_str(), "--seed=1", screen_arg.c_str(),
          static_cast<char *>(nullptr));
    _exit(127);
}

// SIGKILL gives the game no chance to save or write its settings. A test that needs those must end
// the game itself and call wait_exit first.
window_game::~window_game() { stop(pid, SIGKILL); }

std::string window_game::window(const std::string &title, int timeout_ms) const {
    long long start = now_ms();
    do {
        // xdotool takes the name as a pattern that may match part of a title, so "Term-1" also
        // finds longer titles. The quoted comparison with xprop's answer keeps the exact one.
        std::string ids = run_on(display, "xdotool search --onlyvisible --name " + quoted(title));
        std::istringstream lines(ids);
        for (std::string id; std::getline(lines, id);) {
            std::string name = run_on(display, "xprop -id " + id + " _NET_WM_NAME");
            if (name.find("= \"" + title + "\"") != std::string::npos) return id;
        }
        sleep_ms(100);
    } while (elapsed_ms(start) < timeout_ms);
    return "";
}

// The screen file is read before the key is sent, and a change in it means the key was handled. A
// key that changes nothing on the main screen costs the full ten seconds and is then passed over
// without an error.
void window_game::keys(const std::vector<std::string> &names) const {
    for (const std::string &key : names) {
        std::string before = read_whole_file(screen);
        run_on(display, "xdotool key " + quoted(key));
        // The game shows the key's effect (and writes its text) when it next waits for a key.
        long long start = now_ms();
        while (read_whole_file(screen) == before && elapsed_ms(start) < 10000) sleep_ms(20);
        sleep_ms(50);
    }
}

// Unlike keys(), this does not wait for the game to react; only the 200 ms between characters
// paces it.
void window_game::type(const std::string &text) const { run_on(display, "xdotool type --delay 200 " + quoted(text)); }

bool window_game::wait_for_screen(const std::string &expected, std::string &last, int timeout_ms) const {
    long long start = now_ms();
    do {
        last = read_whole_file(screen);
        if (last == expected) return true;
        sleep_ms(100);
    } while (elapsed_ms(start) < timeout_ms);
    return false;
}

int window_game::wait_exit(int timeout_ms) {
    long long start = now_ms();
    do {
        int status;
        // WNOHANG makes this a poll. Once the child is collected, pid is cleared so that the
        // destructor does not signal a number the system may have given to another process.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        sleep_ms(50);
    } while (elapsed_ms(start) < timeout_ms);
    return -1;
}

uint32_t screenshot::pixel(int x, int y) const {
    // Points outside the picture read as black, so an empty screenshot looks entirely dark.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
}

// An XWD file: a header of 25 big-endian words, the window name, the colour map, then the pixels.
screenshot take_screenshot(const virtual_display &display, const std::string &path) {
    screenshot shot;
    run_on(display, "xwd -root -silent -out " + quoted(path));
    std::string data = read_whole_file(path);
    // 25 words of four bytes. A shorter file has no full header to read, and the empty picture is
    // returned.
    if (data.size() < 100) return shot;
    // Puts a header word together byte by byte, whatever the byte order of the machine: 00 00 05
    // 00 gives 1280.
    auto word = [&](int i) {
        const auto *p = reinterpret_cast<const unsigned char *>(data.data()) + 4 * i;
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    uint32_t header = word(0), width = word(4), height = word(5), byte_order = word(7), bits = word(11);
    uint32_t line = word(12), masks[3] = {word(13), word(14), word(15)}, colours = word(19);
    // The header size in word 0 includes the window name, and each colour map entry takes 12
    // bytes. A header of 107 with 256 colours puts the pixels at 107 + 3072 = 3179.
    size_t bytes = bits / 8, start = header + static_cast<size_t>(colours) * 12;
    // line is the stored length of a row and may exceed width times bytes because of padding, so
    // both this check and the row offsets use it.
    if ((bytes != 3 && bytes != 4) || data.size() < start + static_cast<size_t>(line) * height) return shot;
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    shot.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const auto *p = reinterpret_cast<const unsigned char *>(data.data()) + start + y * line + x * bytes;
            uint32_t v = 0;
            // The bytes 11 22 33 give 0x332211 with the low byte first and 0x112233 when
            // byte_order is set.
            for (size_t b = 0; b < bytes; ++b) v |= static_cast<uint32_t>(p[b]) << (byte_order ? 8 * (bytes - 1 - b) : 8 * b);
            for (int c = 0; c < 3; ++c) {
                // Shifts the mask down to bit 0 and the value by as much: mask 0xFF00 gives shift
                // 8 and mask 0xFF, so 0x112233 yields 0x22. A zero mask yields 0.
                uint32_t mask = masks[c], shift = 0;
                while (mask && !(mask & 1)) mask >>= 1, ++shift;
                shot.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] = static_cast<uint8_t>((v >> shift) & mask);
            }
        }
    }
    return shot;
}
