// Loading all thirteen info files of the real content, from their raw caches and from their text files.
#include <filesystem>
#include <string>
#include <vector>

#include "data/info_files.h"
#include "foundation/dirs.h"
#include "support/bench_support.h"

namespace fs = std::filesystem;

namespace {

// Walks the ids from 0 up to INFO_FILE_COUNT by casting the counter, so it depends on the
// info_file_id values running without a gap.
void load_all() {
    for (int id = 0; id < INFO_FILE_COUNT; ++id) init_info_file(static_cast<info_file_id>(id));
}

// Deletes each info file's .raw cache under data/jp. A cache that is already gone is no error, but
// any other failure to delete throws.
void remove_caches(const std::string &lib) {
    for (int id = 0; id < INFO_FILE_COUNT; ++id) {
        fs::remove(fs::path(lib) / "data/jp" / (std::string(info_file_name(static_cast<info_file_id>(id))) + ".raw"));
    }
}

}  // namespace

int main(int argc, char **argv) {
    int iterations = take_iterations_flag(argc, argv);
    return run_with_private_lib("info_load_bench", [&](const std::string &lib) {
        init_directories(lib.c_str());
        std::vector<rate_benchmark> benchmarks = {
            {"info files, all thirteen from the raw caches", "loads/s",
             [](benchmark::State &state) {
                 load_all();  // makes sure every cache is there
                 for (auto _ : state) load_all();
             }},
            {"info files, all thirteen from the text files", "loads/s",
             [&lib](benchmark::State &state) {
                 for (auto _ : state) {
                     state.PauseTiming();
                     // The load in the previous iteration leaves new caches behind, so they go
                     // before each timed load; otherwise only the first would read the text files.
                     // The pause keeps the deletions out of the rate.
                     remove_caches(lib);
                     state.ResumeTiming();
                     load_all();
                 }
             }},
        };
        int status = run_rate_benchmarks(argc, argv, iterations, benchmarks);
        // Released only after the last benchmark, since they all load into the same tables.
        release_info_files();
        return status;
    });
}
