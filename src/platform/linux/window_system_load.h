// Opens the window-system module that lies beside the program.
#pragma once

#include <string>

#include "platform/linux/window_system.h"

// The module's table; nullptr with a reason when it cannot be opened or is of another version.
const window_system *load_window_system(std::string &error);
