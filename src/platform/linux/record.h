// Recorded games: a game kept as its start (version, size, seed, options, time zone, user, score file) and the
// keys it read, with the clock it read, a hash of the screen at each key and of each save file
// written; and the headless replay that plays a recording back and reports the first difference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Opens the recording's file before the front end starts; false with a reason when it cannot be
// written. Recording begins once the front end has opened the main terminal; every line is
// flushed as it is written, so that a crash keeps the keys read up to it.
bool record_open(const std::string &path, std::string &error);
void record_begin(const std::string &frontend, const std::string &save_file);
// Notes the options as start-up left them.
void record_options();

struct replay_answer {
    long quiet_before = 0;  // asks that brought no key, before this one
    char ask = 'e';         // e an event, b an idle moment, d a delay
    uint64_t screen = 0;    // hash of the main screen when the key was asked for
    std::string keys;
};

struct replay_save {
    long after_key = 0;
    uint64_t hash = 0;
};

struct replay_resize {
    long after_key = 0, at_ask = 0;
    int width = 80, height = 24;
};

struct recording {
    std::string version;
    int width = 80, height = 24;
    int64_t seed = -1;
    std::string save_file;
    long zone_offset = 0;  // seconds east of UTC
    bool has_zone = false;
    int64_t user = -1;     // the user number the score list shows, -1 when not recorded
    std::string options;   // one '0' or '1' an option
    std::string scores;    // the score file's bytes at the start
    bool has_scores = false;
    std::vector<replay_answer> answers;
    long quiet_after = 0;  // asks with no key after the last key
    std::vector<int64_t> clock;
    std::vector<replay_save> saves;
    std::vector<replay_resize> resizes;
    bool ended = false;    // the game quit (a recording cut short by a crash has no end)
    uint64_t end_screen = 0;
    std::vector<std::string> end_rows;  // the last screen, UTF-8
};

// Reads a recording; false with a reason naming the line for a malformed one.
bool recording_read(const std::string &text, recording &r, std::string &error);

// Takes over the headless main terminal's asks, the clock and the save and quit hooks to play the
// recording back; at the end (the game quits or the keys run out) it compares and exits, 0 when
// everything matched and 1 with the first difference on standard error.
void replay_begin(const recording &r);
// Sets the options the recording started with.
void replay_options();

// FNV-1a over bytes, the hash of saves and screens.
uint64_t record_hash(const void *bytes, size_t n, uint64_t h = 0xcbf29ce484222325ull);
