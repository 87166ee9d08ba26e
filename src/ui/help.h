// The help viewer.
#pragma once

void do_cmd_help();
