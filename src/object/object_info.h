// What the player knows an object does: the sentences about its powers and the full information screen.
#pragma once

#include <cstdio>

#include "object/object.h"

// When set, the next sentence opens a paragraph of its own; writing it clears the flag.
extern bool object_info_new_paragraph;

// Writes the sentences about the powers the player knows through text_out; true when any was written.
bool object_info_out(const object_type *o);
// The information screen's text on the current terminal, from its top: the name, the description and the
// powers the player knows.
void object_info_show(const object_type *o);
// The information screen over the main screen, until a key is pressed.
void object_info_screen(const object_type *o);
// The sentences for a character dump, indented 3 and wrapped into the stream's lines.
void identify_random_gen(FILE *stream, const object_type *o);
