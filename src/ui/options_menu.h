// The options screens.
#pragma once

void do_options_menu();
