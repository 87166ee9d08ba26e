// Random artifacts: the birth option that gives the ordinary artifacts new base kinds, powers and
// names, all remade from one seed. The lights, amulets and rings of the first records and the two
// guardians' drops keep their content-file form.
#pragma once

#include <cstdint>

// Remakes every ordinary artifact from the seed: names, base kinds and powers. Draws only in the
// generator's quick mode and leaves its mode and sequence as it found them.
void make_random_artifacts(uint32_t seed);

// Remakes only the names, exactly as make_random_artifacts does for the same seed: for a loaded
// game, whose values come from the save file.
void name_random_artifacts(uint32_t seed);

// Keeps the content file's artifacts aside, before a save file's records are read over them.
void random_artifacts_hold_standard();

// Whether record a keeps its content-file form under the random rule.
bool random_artifact_kept(int a);

// Puts back the content file's artifacts (values and names) when random ones were made; the
// count of each already found stays.
void random_artifacts_forget();
