// The monster turn: every monster with enough energy acts.
#pragma once

// Gives a turn to every monster with at least this much energy.
void process_monsters(int min_energy);
// One monster's turn.
void monster_turn(int m_idx);
