// The recording front end: every hook call becomes one line of text.
#include "term/recording_frontend.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "term/inkey.h"

// Turns each hook call into a line of text in a global list, which tests take and compare with the
// calls they expect. The action hook also plays the keyboard, moving one key from recording_keys
// into the terminal's ring per event. The hooks share these three globals, so the calls of several
// attached terminals land in one list in the order they happen. A recording_term opens, attaches
// and activates a terminal and starts with an empty record.
std::vector<std::string> recorded_calls;
std::string recording_keys;
bool recording_refuses_waits;

static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

static const char *action_name(int code) {
    switch (code) {
    case TERM_ACT_EVENT: return "event";
    case TERM_ACT_FLUSH: return "flush";
    case TERM_ACT_CLEAR: return "clear";
    case TERM_ACT_SHAPE: return "shape";
    case TERM_ACT_ROW: return "row";
    case TERM_ACT_FRESH: return "fresh";
    case TERM_ACT_NOISE: return "noise";
    case TERM_ACT_SOUND: return "sound";
    case TERM_ACT_BORED: return "bored";
    case TERM_ACT_REACT: return "react";
    case TERM_ACT_LEVEL: return "level";
    case TERM_ACT_DELAY: return "delay";
    default: return "action?";
    }
}

static bool is_cell_call(const std::string &call) {
    // A search from the back that starts at position 0 can match only there, so this tests how the
    // line begins.
    for (const char *prefix : {"text ", "wipe ", "picture "})
        if (call.rfind(prefix, 0) == 0) return true;
    return false;
}

static void record_open(term *) { recorded_calls.push_back("open"); }
static void record_close(term *) { recorded_calls.push_back("close"); }

static int record_user(int n) {
    recorded_calls.push_back("user " + std::to_string(n));
    return 0;
}

// Records the action before deciding the answer, so refused events show up too. For an event,
// value 0 is a poll and any other value a wait; 0 means a key was queued, 1 that none was.
static int record_action(int code, int value) {
    recorded_calls.push_back(std::string(action_name(code)) + " " + std::to_string(value));
    if (code != TERM_ACT_EVENT) return 0;
    if (recording_keys.empty()) {
        // Three cases are refused without failing the test: a poll, a front end set to refuse
        // waits, and a wait while the ring still holds keys, which shows as head and tail being
        // apart.
        if (!value || recording_refuses_waits || current_term->key_head != current_term->key_tail) return 1;
        // A wait that no key will ever end: the test is wrong, and Escape lets it unwind.
        ADD_FAILURE() << "the game waited for a key and the test had none left";
        Term_key_add(ESCAPE);
        return 0;
    }
    // Without the cast a byte such as 0x82 would become negative where char is signed.
    Term_key_add(static_cast<unsigned char>(recording_keys[0]));
    recording_keys.erase(0, 1);
    return 0;
}

static int record_cursor(int x, int y) {
    recorded_calls.push_back("cursor " + at(x, y));
    return 0;
}

static int record_wide_cursor(int x, int y) {
    recorded_calls.push_back("wide_cursor " + at(x, y));
    return 0;
}

static int record_wipe(int x, int y, int n) {
    recorded_calls.push_back("wipe " + at(x, y) + " " + std::to_string(n));
    return 0;
}

static int record_text(int x, int y, int n, uint8_t colour, const char *bytes) {
    // Exactly n bytes are copied, so the text needs no terminator.
    recorded_calls.push_back("text " + at(x, y) + " " + std::to_string(colour) + ":" + std::string(bytes, n));
    return 0;
}

static int record_picture(int x, int y, int n, const uint8_t *attrs, const char *chars, const uint8_t *tile_attrs,
                          const char *tile_chars) {
    std::string call = "picture " + at(x, y);
    for (int i = 0; i < n; ++i) {
        char cell[16];
        // A cell takes 12 characters and the terminator. The casts stop a signed 0x85 from
        // printing as ffffff85.
        std::snprintf(cell, sizeof(cell), " %02x:%02x:%02x:%02x", attrs[i], static_cast<uint8_t>(chars[i]),
                      tile_attrs[i], static_cast<uint8_t>(tile_chars[i]));
        call += cell;
    }
    recorded_calls.push_back(call);
    return 0;
}

// Attach before the terminal is first made current, or its "open" goes unrecorded.
void recording_attach(term *t) {
    t->on_open = record_open;
    t->on_close = record_close;
    t->on_user = record_user;
    t->on_action = record_action;
    t->on_cursor = record_cursor;
    t->on_wide_cursor = record_wide_cursor;
    t->on_wipe = record_wipe;
    t->on_text = record_text;
    t->on_picture = record_picture;
}

std::vector<std::string> recording_take() {
    std::vector<std::string> calls;
    // Swapping with an empty list hands over the lines and empties the record in one step.
    calls.swap(recorded_calls);
    return calls;
}

std::vector<std::string> recording_take_cells() {
    std::vector<std::string> calls;
    // Takes the whole record, so the row, cursor and other lines are gone afterwards as well.
    for (std::string &call : recording_take())
        if (is_cell_call(call)) calls.push_back(std::move(call));
    return calls;
}

std::string wanted_row(int y) {
    const term *t = current_term;
    // The explicit length keeps zero bytes and trailing blanks, so a never-written cell can be
    // told from a space.
    return std::string(reinterpret_cast<const char *>(t->wanted->chars[y]), t->width);
}

std::string wanted_row_attrs(int y) {
    std::string attrs;
    for (int x = 0; x < current_term->width; ++x) {
        char cell[4];
        std::snprintf(cell, sizeof(cell), x ? " %02x" : "%02x", current_term->wanted->attrs[y][x]);
        attrs += cell;
    }
    return attrs;
}

recording_term::recording_term(int width, int height, int key_queue_size) : t{}, previous(current_term) {
    term_open(&t, width, height, key_queue_size);
    recording_attach(&t);
    Term_make_current(&t);
    recording_keys.clear();
    recording_refuses_waits = false;
    // Opening and activating have already been recorded by now; clearing drops those lines.
    recorded_calls.clear();
}

recording_term::~recording_term() {
    term_close(&t);
    // Must follow term_close, which can leave current_term null. Setting the pointer directly
    // makes no hook calls on the previous terminal.
    current_term = previous;
    recorded_calls.clear();
    recording_keys.clear();
    recording_refuses_waits = false;
}
