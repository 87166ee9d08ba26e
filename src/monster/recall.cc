// Monster recall: what the player knows of a race, as a paragraph.
#include "monster/recall.h"

#include "data/records.h"
#include "term/prompt.h"
#include "term/term.h"

// Shows the race's name only: the recall text comes later.
void roff_top(int r_idx) {
    Term_erase_span(0, 0, 255);
    Term_add_text(-1, TERM_WHITE, mr_name + mr_info[r_idx].jp_name);
}

// Shows the title only: the recall text comes later.
void screen_roff(int r_idx) {
    clear_from(1);
    roff_top(r_idx);
}
