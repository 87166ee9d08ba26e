// Spell books: the spells of a book, their failure chance and list, choosing one, browsing,
// studying, casting and praying.
#pragma once

#include "object/object.h"

// At most this many spells in one book, at positions 0-8.
constexpr int BOOK_SPELLS = 9;

// The spells of the book, in position order; empty positions and numbers outside 0-63 are left out.
int book_spells(const object_type *book, int spells[BOOK_SPELLS]);
// With known, whether the spell may be cast now; without it, whether it may be learned now.
bool spell_okay(int spell, bool known);
// The failure chance in percent (0-95); 100 for a class without books.
int spell_chance(int spell);
// The list with its heading at (row, column) and a spell to a row below it.
void print_spells(const int *spells, int count, int row, int column);
// Asks for a spell of the book for the verb ("学ぶ", "唱える"); -1 when cancelled, -2 when none passes
// spell_okay(spell, known).
int get_spell(const object_type *book, const char *verb, bool known);
// The object-recall window for a kind: its name, and the spells of one of the class's books.
void show_book_spells(int k_idx);
// The spells of one of the class's books over the screen, until a key; the key.
char show_spells_over_screen(const object_type *book, const char *prompt);

void do_cmd_browse();
void do_cmd_study();
void do_cmd_cast();
void do_cmd_pray();
