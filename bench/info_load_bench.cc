// Loading all thirteen info files of the real content, from their raw caches and from their text files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "data/info_files.h"
#include "foundation/dirs.h"

namespace fs = std::filesystem;

namespace {

fs::path bench_lib;  // a private copy of the run tree, so its caches can be removed freely

void load_all() {
    for (int id = 0; id < INFO_FILE_COUNT; ++id) init_info_file(static_cast<info_file_id>(id));
}

void remove_caches() {
    for (int id = 0; id < INFO_FILE_COUNT; ++id) {
        fs::remove(bench_lib / "data/jp" / (std::string(info_file_name(static_cast<info_file_id>(id))) + ".raw"));
    }
}

void BM_load_from_caches(benchmark::State &state) {
    load_all();  // makes sure every cache is there
    for (auto _ : state) load_all();
}

void BM_load_from_text(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        remove_caches();
        state.ResumeTiming();
        load_all();
    }
}

BENCHMARK(BM_load_from_caches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_from_text)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per load to print their ratio at the end.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv) {
    for (int id = 0; id < INFO_FILE_COUNT; ++id) {
        fs::path text = fs::path(VELMIRE_RUN_LIB) / "edit/jp" / (std::string(info_file_name(static_cast<info_file_id>(id))) + ".txt");
        if (!fs::exists(text)) {
            std::printf("info_load_bench skipped: %s is not written yet\n", text.c_str());
            return 0;
        }
    }
    std::string pattern = (fs::temp_directory_path() / "velmire-bench-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    bench_lib = dir / "lib";
    fs::copy(VELMIRE_RUN_LIB, bench_lib, fs::copy_options::recursive);
    init_directories(bench_lib.c_str());

    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    release_info_files();
    fs::remove_all(dir);

    double cache = reporter.times["BM_load_from_caches"], text = reporter.times["BM_load_from_text"];
    if (cache > 0 && text > 0) {
        std::printf("from the caches: %.3f ms, from the text files: %.3f ms, text / cache: %.1f\n", cache, text,
                    text / cache);
    }
    return 0;
}
