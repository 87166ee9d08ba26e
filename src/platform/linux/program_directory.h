// Where the running program file lies: the lib tree and the window-system module sit beside it.
#pragma once

#include <string>

// The directory of the program file, or "." when the system does not say.
std::string program_directory();
