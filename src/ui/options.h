// The option table: every option with its index, name, description, default and page.
#pragma once

// Sets all 256 options to their defaults.
void options_set_defaults();
