// Stopping points for tests, compiled in only where the tests are built.
#include "foundation/fault_point.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

void fault_point(const char *name) {
#ifdef VELMIRE_FAULT_POINTS
    const char *stop = std::getenv("VELMIRE_STOP_AT");
    if (stop && std::strcmp(stop, name) == 0) _exit(FAULT_POINT_STATUS);  // no flushing, no clean-up
#else
    (void)name;
#endif
}
