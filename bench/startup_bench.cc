// Whole-process start-up to the first screen: the terminal front end under a pseudo-terminal and the
// headless one, each warm (its files already in memory) and cold (the program, its libraries and the
// run tree evicted from the page cache first). Each start ends at the first key the game waits for:
// the headless front end has no key to give, the terminal one is sent "q" for the start menu.
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/bench_support.h"

namespace fs = std::filesystem;

namespace {

struct start_cost {
    bool ok = false;
    double cpu_ms = 0;   // user and system time of the game's process
    double wall_ms = 0;  // from fork to its end
    std::string output;  // what it printed, for the check and for the report of a failure
};

double ms_of(const timeval &tv) { return tv.tv_sec * 1e3 + tv.tv_usec / 1e3; }

double now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void finish(start_cost &cost, pid_t pid, double began) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return;
    cost.wall_ms = now_ms() - began;
    cost.cpu_ms = ms_of(usage.ru_utime) + ms_of(usage.ru_stime);
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string read_file(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The headless front end with no keys: it writes its screen at the first wait and ends.
start_cost start_headless(const std::string &lib, const fs::path &work) {
    fs::path keys = work / "no-keys.txt", screen = work / "screen.txt", errors = work / "errors.txt";
    std::ofstream(keys).close();
    fs::remove(screen);
    std::string keys_arg = "--keys=" + keys.string(), screen_arg = "--screen=" + screen.string();
    std::string lib_arg = "--lib=" + lib;
    start_cost cost;
    double began = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execl(VELMIRE_BINARY, "velmire", "--frontend=headless", keys_arg.c_str(), screen_arg.c_str(),
              lib_arg.c_str(), "--seed=1", static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid < 0) return cost;
    finish(cost, pid, began);
    cost.output = read_file(screen) + read_file(errors);
    return cost;
}

// The terminal front end on a pseudo-terminal of 80 x 24, answering the start menu with "q".
start_cost start_tty(const std::string &lib) {
    start_cost cost;
    std::string lib_arg = "--lib=" + lib;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    int master = -1;
    double began = now_ms();
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(VELMIRE_BINARY, "velmire", lib_arg.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid < 0) return cost;
    // The key waits in the terminal until the game reads it at the start menu.
    if (write(master, "q", 1) != 1) std::perror("startup_bench");
    char buffer[4096];
    for (;;) {
        ssize_t n = read(master, buffer, sizeof(buffer));
        if (n <= 0) break;  // EIO once the game has closed its side
        cost.output.append(buffer, static_cast<size_t>(n));
    }
    close(master);
    finish(cost, pid, began);
    return cost;
}

// The files a start reads: the program, the libraries the loader maps for it, and the run tree.
std::vector<std::string> files_of_a_start(const std::string &lib) {
    std::vector<std::string> files = {VELMIRE_BINARY};
    int pipe_ends[2];
    if (pipe(pipe_ends) == 0) {
        pid_t pid = fork();
        if (pid == 0) {
            dup2(pipe_ends[1], 1);
            close(pipe_ends[0]);
            setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);  // the loader lists what it maps, and stops
            execl(VELMIRE_BINARY, "velmire", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(pipe_ends[1]);
        std::string listing;
        char buffer[1024];
        for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof(buffer))) > 0;) listing.append(buffer, n);
        close(pipe_ends[0]);
        if (pid > 0) waitpid(pid, nullptr, 0);
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) {
            size_t slash = line.find('/');
            if (slash == std::string::npos) continue;
            files.push_back(line.substr(slash, line.find(' ', slash) - slash));
        }
    }
    for (const auto &entry : fs::recursive_directory_iterator(lib)) {
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    return files;
}

// Asks the kernel to forget the files' pages; pages that other programs have mapped may stay.
void evict(const std::vector<std::string> &files) {
    for (const std::string &file : files) {
        int fd = open(file.c_str(), O_RDONLY);
        if (fd < 0) continue;
        fdatasync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts the game the number of times and prints the median costs; false when a start failed.
template <typename Start>
bool measure(const char *what, int times, const std::vector<std::string> *evicted, const char *first_screen,
             Start start) {
    std::vector<double> cpu, wall;
    for (int i = 0; i < times; ++i) {
        if (evicted) evict(*evicted);
        start_cost cost = start();
        if (!cost.ok || cost.output.find(first_screen) == std::string::npos) {
            std::printf("%s: the game did not reach its first screen:\n%s\n", what, cost.output.c_str());
            return false;
        }
        cpu.push_back(cost.cpu_ms);
        wall.push_back(cost.wall_ms);
    }
    std::printf("%s: %.2f ms of CPU (%.2f ms wall), median of %d\n", what, median(cpu), median(wall), times);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    int iterations = take_iterations_flag(argc, argv);
    return run_with_private_lib("startup_bench", [iterations](const std::string &lib) {
        fs::path work = fs::path(lib).parent_path();
        const char *menu = "[q]";  // the start menu's last choice, in either front end's output
        // The first start builds the raw caches; every measured start finds them.
        if (!start_headless(lib, work).ok) {
            std::printf("startup_bench: the headless front end does not start\n");
            return 1;
        }
        std::vector<std::string> files = files_of_a_start(lib);
        int warm = iterations ? iterations : 40, cold = iterations ? iterations : 10;
        bool ok = measure("start-up to the first screen, terminal, warm", warm, nullptr, menu,
                          [&] { return start_tty(lib); }) &&
                  measure("start-up to the first screen, terminal, cold", cold, &files, menu,
                          [&] { return start_tty(lib); }) &&
                  measure("start-up to the first screen, headless, warm", warm, nullptr, menu,
                          [&] { return start_headless(lib, work); }) &&
                  measure("start-up to the first screen, headless, cold", cold, &files, menu,
                          [&] { return start_headless(lib, work); });
        return ok ? 0 : 1;
    });
}
