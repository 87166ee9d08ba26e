// The pick-up rules command.
#pragma once

void do_cmd_reload_autopick();
