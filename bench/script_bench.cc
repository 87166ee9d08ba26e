// The cost of calling the scripts: one hook round trip that a script answers, one left to its default,
// and a whole use_object call with a record passed by reference, all through the game's own init.lua.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "data/script_hooks.h"
#include "foundation/dirs.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "script/script.h"

namespace {

// The run tree's init.lua, with the rows a benchmark needs added to its dispatch table.
void start_scripts() {
    std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_RUN_LIB "/script/jp");
    script_init();
    script_execute_string(
        "hooks.get_spell_index = function(book, position) return position end\n"
        "hooks.use_object = function(o)\n"
        "  if o.tval == TV_POTION then o.timeout = o.timeout + 1 return true, true end\n"
        "  return false, false\n"
        "end\n");
}

void BM_hook_answered(benchmark::State &state) {
    start_scripts();
    object_type book{};
    int sum = 0;
    for (auto _ : state) sum += get_spell_index(&book, 3);
    benchmark::DoNotOptimize(sum);
    script_free();
}
BENCHMARK(BM_hook_answered);

void BM_hook_default(benchmark::State &state) {
    start_scripts();
    int sum = 0;
    for (auto _ : state) sum += script_get_store_choice(2);
    benchmark::DoNotOptimize(sum);
    script_free();
}
BENCHMARK(BM_hook_default);

void BM_use_object(benchmark::State &state) {
    start_scripts();
    object_type potion{};
    potion.tval = TV_POTION;
    bool ident = false, used = false;
    for (auto _ : state) used = use_object(&potion, 0, &ident);
    benchmark::DoNotOptimize(used);
    script_free();
}
BENCHMARK(BM_use_object);

}  // namespace

BENCHMARK_MAIN();
