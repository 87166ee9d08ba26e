// The constant families scripts read, beside those the object headers keep as lists of their own.
#pragma once

#include <span>

struct script_constant {
    const char *name;
    double value;
};

extern const std::span<const script_constant> script_constants;
// The flag families kept as name tables (monster flags, class flags, blow methods and effects,
// activations), each with its prefix; a name of "" or "XXX..." is an unused bit.
void add_named_families(void (*add)(const char *name, double value, void *context), void *context);
