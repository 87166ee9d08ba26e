// The constant families scripts read: each value is the code's own constant, under its own name.
#include "script/constants.h"

#include <cstdio>
#include <cstring>

#include "data/names.h"

namespace {

#define NAMED(name) {#name, static_cast<double>(name)},
constexpr script_constant table[] = {
    {"", 0},
};
#undef NAMED

}  // namespace

const std::span<const script_constant> script_constants{table + 1, table + sizeof(table) / sizeof(table[0])};

void add_named_families(void (*add)(const char *name, double value, void *context), void *context) {
    char name[64];
    const struct {
        const char *prefix;
        const flag_names &names;
    } flags[] = {{"RF1_", rf1_names}, {"RF2_", rf2_names}, {"RF3_", rf3_names}, {"RF4_", rf4_names},
                 {"RF5_", rf5_names}, {"RF6_", rf6_names}, {"CF_", class_flag_names}};
    for (const auto &f : flags) {
        for (int bit = 0; bit < FLAG_BITS; ++bit) {
            if (!f.names[bit][0] || std::strncmp(f.names[bit], "XXX", 3) == 0) continue;
            std::snprintf(name, sizeof(name), "%s%s", f.prefix, f.names[bit]);
            add(name, static_cast<double>(1u << bit), context);
        }
    }
    for (int i = 1; i < BLOW_METHOD_COUNT; ++i) {
        std::snprintf(name, sizeof(name), "RBM_%s", blow_method_names[i]);
        add(name, i, context);
    }
    for (int i = 1; i < BLOW_EFFECT_COUNT; ++i) {
        std::snprintf(name, sizeof(name), "RBE_%s", blow_effect_names[i]);
        add(name, i, context);
    }
    for (int i = 0; i < ACT_MAX; ++i) {
        std::snprintf(name, sizeof(name), "ACT_%s", activation_names[i]);
        add(name, i, context);
    }
    add("ACT_MAX", ACT_MAX, context);
}
