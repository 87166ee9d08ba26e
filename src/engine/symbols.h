// What each map symbol stands for, for the symbol query.
#pragma once

struct symbol_description {
    const char *english;  // symbol, ":", description
    const char *japanese;
};

constexpr int SYMBOL_DESCRIPTION_COUNT = 89;
extern const symbol_description SYMBOL_DESCRIPTIONS[SYMBOL_DESCRIPTION_COUNT];

// The row whose English text starts with the symbol, or nullptr.
const symbol_description *find_symbol_description(char symbol);
