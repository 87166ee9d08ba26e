// The game turn: energy, world processing, the player's turn and command dispatch.
#pragma once

// Runs game turns until the player leaves the level.
void run_game_turns();
void take_player_turn();
void dispatch_command();
