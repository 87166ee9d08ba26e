// Energy per game turn by speed: 110 is normal speed and gives 10.
#include "player/energy.h"

#include <cstddef>

namespace {

struct speed_band {
    int first_speed;  // the band runs up to the next band's first speed
    int energy;       // 0 marks the linear band: speed - 100
};

constexpr speed_band bands[] = {
    {0, 1},    {70, 2},   {87, 3},   {95, 4},   {100, 5},  {104, 6},  {106, 7},  {108, 8},
    {109, 9},  {110, 0},  {136, 36}, {138, 37}, {140, 38}, {142, 39}, {144, 40}, {147, 41},
    {150, 42}, {153, 43}, {156, 44}, {160, 45}, {165, 46}, {170, 47}, {175, 48}, {180, 49},
};

constexpr std::array<uint8_t, SPEED_MAX> build_table() {
    std::array<uint8_t, SPEED_MAX> table{};
    size_t band = 0;
    constexpr size_t band_count = sizeof(bands) / sizeof(bands[0]);
    for (int speed = 0; speed < SPEED_MAX; ++speed) {
        while (band + 1 < band_count && bands[band + 1].first_speed <= speed) ++band;
        int energy = bands[band].energy ? bands[band].energy : speed - 100;
        table[speed] = static_cast<uint8_t>(energy);
    }
    return table;
}

}  // namespace

extern const std::array<uint8_t, SPEED_MAX> speed_energy;
constexpr std::array<uint8_t, SPEED_MAX> speed_energy = build_table();
static_assert(speed_energy[110] == 10 && speed_energy[135] == 35 && speed_energy[136] == 36 &&
              speed_energy[199] == 49);
