// The cost of calling the scripts: one hook round trip that a script answers, one left to its default,
// and a whole use_object call with a record passed by reference, all through the game's own init.lua.
#include <cstdio>
#include <string>
#include <vector>

#include "data/script_hooks.h"
#include "foundation/dirs.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "script/script.h"
#include "support/bench_support.h"

namespace {

// The run tree's init.lua, with the rows a benchmark needs added to its dispatch table.
void start_scripts(const std::string &lib) {
    std::snprintf(dir_script, sizeof(dir_script), "%s/script/jp", lib.c_str());
    script_init();
    script_execute_string(
        "hooks.get_spell_index = function(book, position) return position end\n"
        "hooks.use_object = function(o)\n"
        "  if o.tval == TV_POTION then o.timeout = o.timeout + 1 return true, true end\n"
        "  return false, false\n"
        "end\n");
}

void hook_answered(benchmark::State &state, const std::string &lib) {
    start_scripts(lib);
    object_type book{};
    int sum = 0;
    for (auto _ : state) sum += get_spell_index(&book, 3);
    benchmark::DoNotOptimize(sum);
    script_free();
}

void hook_default(benchmark::State &state, const std::string &lib) {
    start_scripts(lib);
    int sum = 0;
    for (auto _ : state) sum += script_process_command('x');  // no script answers commands
    benchmark::DoNotOptimize(sum);
    script_free();
}

void object_use(benchmark::State &state, const std::string &lib) {
    start_scripts(lib);
    object_type potion{};
    potion.tval = TV_POTION;
    bool ident = false, used = false;
    for (auto _ : state) used = use_object(&potion, 0, &ident);
    benchmark::DoNotOptimize(used);
    script_free();
}

}  // namespace

int main(int argc, char **argv) {
    int iterations = take_iterations_flag(argc, argv);
    return run_with_private_lib("script_bench", [&](const std::string &lib) {
        std::vector<rate_benchmark> benchmarks = {
            {"script hook answered by the script", "calls/s", [&lib](benchmark::State &s) { hook_answered(s, lib); }},
            {"script hook left to its default", "calls/s", [&lib](benchmark::State &s) { hook_default(s, lib); }},
            {"use_object through the scripts", "calls/s", [&lib](benchmark::State &s) { object_use(s, lib); }},
        };
        return run_rate_benchmarks(argc, argv, iterations, benchmarks);
    });
}
