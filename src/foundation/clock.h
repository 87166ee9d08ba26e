// The wall clock the game reads (the random seed, the time of saving, dates on scores and the
// tombstone), through one hook so that a recorded game can be replayed with the same times.
#pragma once

#include <ctime>

// Answers clock_now in place of the system clock when set; a recorder or a replay installs it.
extern std::time_t (*clock_hook)();

std::time_t clock_now();
