// Energy per game turn by speed: 110 is normal speed and gives 10.
#pragma once

#include <array>
#include <cstdint>

constexpr int SPEED_MAX = 200;
extern const std::array<uint8_t, SPEED_MAX> speed_energy;

// The energy of a speed, with speeds outside the table clipped to its ends.
inline int energy_for_speed(int speed) {
    return speed_energy[speed < 0 ? 0 : speed >= SPEED_MAX ? SPEED_MAX - 1 : speed];
}
