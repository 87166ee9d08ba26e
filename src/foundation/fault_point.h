// Stopping points for tests: a test build ends the process on the spot, as a kill or a crash
// would, when the environment names the point it has reached.
#pragma once

// The exit status of a process stopped at a fault point.
constexpr int FAULT_POINT_STATUS = 86;

// Ends the process with _exit when VELMIRE_STOP_AT names this point; does nothing outside test builds.
void fault_point(const char *name);
