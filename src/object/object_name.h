// Object names in Japanese or English by what the player knows, inscriptions, and the slot labels.
#pragma once

#include <cstddef>

#include "object/object.h"

// Mode 0 is the bare name; 1 adds dice and bonuses; 2 powers, charges and fuel; 3 the braces with
// the inscription and the feeling.
void object_desc(char *buffer, size_t size, const object_type *o, bool prefix, int mode);
// Names the object as if bought in a store: everything shown, no flavour.
void object_desc_as_known(char *buffer, size_t size, const object_type *o, bool prefix, int mode);
void object_desc_japanese(char *buffer, size_t size, const object_type *o, bool prefix, int mode);
void object_desc_english(char *buffer, size_t size, const object_type *o, bool prefix, int mode);

// The inscription with each % replaced by the abbreviations of the powers the player knows.
void expand_inscription(char *out, size_t size, const object_type *o);
// The abbreviations of the abilities only full identification shows (an artifact's powers, an
// item's extra random power), as the inscription's "%" writes them; false, and empty, when none.
bool ability_notes(char *out, size_t size, const object_type *o);

char index_to_label(int i);
// The pack or equipment slot named by a letter, -1 when none holds an object.
int label_to_inven(int c);
int label_to_equip(int c);
// The word of a feeling number (INSCRIP_*); empty for any other number.
const char *feeling_name(int feeling, bool english);
