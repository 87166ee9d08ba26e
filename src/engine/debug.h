// The debug commands.
#pragma once

void do_cmd_debug();
