// What every benchmark program shares: the private run tree, fixed iterations and the printed figures.
#include "support/bench_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

// Compacts argv in place: kept starts at 1 to preserve the program name and never runs ahead of i,
// so no unread argument is overwritten. With "--quick --x", argc falls from 3 to 2 and "--x" moves
// to slot 1. When both flags are given, the later one wins.
int take_iterations_flag(int &argc, char **argv) {
    int iterations = 0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // The 13 is the length of "--iterations=". Zero or text that is no number becomes 1,
        // because 0 is kept to mean that no flag was given.
        if (std::strcmp(argv[i], "--quick") == 0) iterations = 1;
        else if (std::strncmp(argv[i], "--iterations=", 13) == 0) iterations = std::max(1, std::atoi(argv[i] + 13));
        else argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return iterations;
}

int run_with_private_lib(const char *program, const std::function<int(const std::string &lib)> &body) {
    std::string pattern = (fs::temp_directory_path() / "velmire-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so pattern holds the real directory afterwards.
    if (!mkdtemp(pattern.data())) {
        std::perror(program);
        return 1;
    }
    fs::path dir = pattern;
    std::error_code ec;
    fs::copy(VELMIRE_RUN_LIB, dir / "lib", fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot copy the run tree: %s\n", program, ec.message().c_str());
        fs::remove_all(dir, ec);
        return 1;
    }
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int status = body((dir / "lib").string());
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the parent, and
        // stdio's own flush too, hence the explicit one before it.
        _exit(status);
    }
    int status = 0;
    // A status of -1 reads as neither an exit nor a signal, so a failed fork or wait falls through
    // to the final return of 1.
    if (child < 0 || waitpid(child, &status, 0) != child) status = -1;
    fs::remove_all(dir, ec);
    if (child > 0 && WIFEXITED(status)) return WEXITSTATUS(status);
    if (child > 0 && WIFSIGNALED(status))
        std::fprintf(stderr, "%s: ended by signal %d (%s)\n", program, WTERMSIG(status), strsignal(WTERMSIG(status)));
    return 1;
}

void print_figure(const std::string &what, double value, const char *unit) {
    // Whole numbers with thousands marks; small values keep two decimals.
    char digits[64];
    if (value >= 100) {
        std::snprintf(digits, sizeof(digits), "%.0f", std::round(value));
        std::string grouped;
        int n = static_cast<int>(std::strlen(digits));
        for (int i = 0; i < n; ++i) {
            // A comma goes in wherever the digits left are a multiple of three: 12345 gets one at
            // i = 2, giving 12,345. Testing i first keeps 345 from becoming ,345.
            if (i && (n - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        std::printf("%s: %s %s\n", what.c_str(), grouped.c_str(), unit);
    } else {
        std::printf("%s: %.2f %s\n", what.c_str(), value, unit);
    }
    std::fflush(stdout);
}

namespace {

// Prints each run as its figure: iterations per second of CPU time.
class figure_reporter : public benchmark::BenchmarkReporter {
public:
    explicit figure_reporter(const std::map<std::string, const rate_benchmark *> &by_name) : by_name(by_name) {}
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            // The function name is the text as registered, without the suffix the library adds for
            // fixed iterations, so it matches the map's key.
            auto it = by_name.find(run.run_name.function_name);
            if (it == by_name.end()) continue;
            if (run.error_occurred) {
                std::printf("%s: failed: %s\n", it->second->what.c_str(), run.error_message.c_str());
                failed = true;
                continue;
            }
            double seconds = run.cpu_accumulated_time;
            // The time is the total over all iterations: 500 of them in 0.25 s give 2000. A run
            // with no measured time reports 0 instead of dividing by zero.
            double rate = seconds > 0 ? static_cast<double>(run.iterations) / seconds : 0;
            print_figure(it->second->what, rate, it->second->unit);
        }
    }
    const std::map<std::string, const rate_benchmark *> &by_name;
    bool failed = false;
};

}  // namespace

int run_rate_benchmarks(int argc, char **argv, int iterations, const std::vector<rate_benchmark> &benchmarks) {
    std::map<std::string, const rate_benchmark *> by_name;
    for (const rate_benchmark &b : benchmarks) {
        // Both the lambda and by_name refer to the caller's element without copying it, so the
        // vector must stay unchanged until the run is over.
        auto *registered = benchmark::RegisterBenchmark(b.what.c_str(), [&b](benchmark::State &state) { b.run(state); });
        if (iterations) registered->Iterations(iterations);
        by_name[b.what] = &b;
    }
    // The library takes its own flags out of argv here, and anything left ends the program with 2.
    // Our flags must therefore have been stripped by take_iterations_flag already.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    figure_reporter reporter(by_name);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
