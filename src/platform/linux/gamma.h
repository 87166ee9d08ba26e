// The gamma correction of the window colours: a table of 256 levels built from one setting.
#pragma once

#include <array>
#include <cstdint>

using gamma_levels = std::array<uint8_t, 256>;

// The levels for gamma g, where 256 changes nothing: the power series of 256 * (i / 256)^(g / 256).
gamma_levels build_gamma_table(int g);
