// The hooks the game calls in the scripts, each with its default when no script answers.
#pragma once

// True when the script built the level at this depth itself.
bool script_generate_level(int depth);
