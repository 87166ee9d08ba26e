// Interrupting the player: repeated commands, resting, running and searching stop.
#pragma once

void disturb_player(bool cancel_search);
