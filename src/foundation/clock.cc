// The wall clock the game reads, and its hook.
#include "foundation/clock.h"

std::time_t (*clock_hook)();

std::time_t clock_now() { return clock_hook ? clock_hook() : std::time(nullptr); }
