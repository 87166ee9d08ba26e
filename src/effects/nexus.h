// Nexus: the player thrown about the level or off it, or two statistics swapped.
#pragma once

// The source monster's index; 0 when there is none.
void apply_nexus(int m_idx);
