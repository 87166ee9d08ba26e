// The script menu of debug mode.
#pragma once

void do_cmd_debug_scripts();
