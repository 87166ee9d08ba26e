// A front end for tests: its hooks record every call the terminal makes to the platform, one line per call
// ("text 3,0 1:ab", "wipe 0,1 5", "picture 2,0 81:82:00:00", "cursor 4,1", "row 1", "fresh 0", ...),
// and hand out the keys of `recording_keys` one per TERM_ACT_EVENT. A wait for a key once they are used up
// fails the test and is answered with Escape, so that the game gives up instead of waiting forever.
#pragma once

#include <string>
#include <vector>

#include "term/term.h"

extern std::vector<std::string> recorded_calls;  // since the last take
extern std::string recording_keys;               // polls are refused once it is empty, waits fail the test
extern bool recording_refuses_waits;             // a front end that cannot wait: waits are refused as well

void recording_attach(term *t);                      // installs the recording hooks on t
std::vector<std::string> recording_take();           // the calls so far, forgotten afterwards
std::vector<std::string> recording_take_cells();     // the same, keeping only text, wipe and picture calls
std::string wanted_row(int y);                       // the characters the current terminal wants in row y
std::string wanted_row_attrs(int y);                 // its attribute bytes in hexadecimal, "01 11 21 ..."

// A terminal opened, recorded and made current for one test; the previous current terminal comes back after.
struct recording_term {
    term t;
    term *previous;
    explicit recording_term(int width = 80, int height = 24, int key_queue_size = 1024);
    ~recording_term();
    recording_term(const recording_term &) = delete;
    recording_term &operator=(const recording_term &) = delete;
};
