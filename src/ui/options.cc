// The option table: every option with its index, name, description, default and page.
#include "ui/options.h"

// Holds no options yet.
void options_set_defaults() {}
