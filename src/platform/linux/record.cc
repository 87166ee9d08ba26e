// Recorded games and their replay. A recording is a text file of lines, each a word and its
// values: the start (version, front end, size, seed, time zone, user, options, score file), then as the game
// runs every key it read ("key": asks with no key before it, the kind of ask, the screen hash,
// the keys), every clock reading ("clock"), every save written ("save": keys read so far, the
// hash of its bytes), every change of the terminal's size ("resize": keys so far, asks since
// the last key, the size), and at the end the last screen ("end", then one "screen" line a row).
#include "platform/linux/record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "data/game_state.h"
#include "engine/dispatch.h"
#include "engine/game.h"
#include "engine/savefile.h"
#include "foundation/clock.h"
#include "foundation/dirs.h"
#include "foundation/report.h"
#include "platform/linux/frontend.h"
#include "platform/linux/key_text.h"
#include "platform/linux/screen_file.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/scores.h"

namespace {

// Writes a running game's input to a text file, and feeds such a file back to another run that
// stops at the first difference. Both sides work through the clock, save and quit hooks; keys are
// noted through term_answer_hook and given back by replacing the main terminal's on_action. Each
// side counts keys and the asks since the last key, and those counts place saves, resizes and
// quiet stretches. Recording needs record_open, then record_begin once the main terminal exists,
// then record_options. For a replay, recording_read fills the recording that replay_begin copies.
constexpr char RECORD_MAGIC[] = "velmire-recording 1";
constexpr char RECORD_VERSION[] = "3.0.6-J1.4.3";

// Hashes the characters and then the attributes in one chain: the first result is the start value
// of the second. A change of colour alone therefore counts as a different screen, and both sides
// must keep this order.
uint64_t screen_hash() {
    const term *t = term_list[0];
    uint64_t h = record_hash(t->wanted->char_block, static_cast<size_t>(t->width) * t->height);
    return record_hash(t->wanted->attr_block, static_cast<size_t>(t->width) * t->height, h);
}

// Each row is taken with its full width as an explicit length, so a 0 byte in a cell does not end
// it; screen_file_text turns those bytes into blanks.
std::vector<std::string> screen_rows() {
    const term *t = term_list[0];
    std::vector<std::string> rows;
    for (int y = 0; y < t->height; ++y) rows.emplace_back(reinterpret_cast<const char *>(t->wanted->chars[y]), t->width);
    return rows;
}

// The letters must stay those recording_read accepts: e, b and d.
char ask_letter(int code) { return code == TERM_ACT_EVENT ? 'e' : code == TERM_ACT_BORED ? 'b' : 'd'; }

// Key codes as key text: printable ASCII as typed, everything else escaped.
std::string key_text(const char *keys, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(keys[i]);
        // A backslash and a caret get a backslash in front, so that they stand apart from the
        // escapes written below.
        if (c == '\\' || c == '^') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c > ' ' && c < 127) {
            out += static_cast<char>(c);
        } else {
            // A space lands here too and becomes \x20: recording_read skips white space before the
            // keys, so a bare leading space would be lost. The escape key, code 27, becomes \x1B.
            char hex[8];
            std::snprintf(hex, sizeof(hex), "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// --- Recording ---

FILE *record_file;
long record_quiet;  // asks with no key since the last key
long record_keys;
int record_width, record_height;  // the main terminal's size as last noted
// The quit hook found by record_begin, which record_quit passes the text on to.
report_hook record_next_quit;

// Without an open file this does nothing, so the hooks may stay installed after record_end has
// closed it.
void record_line(const std::string &line) {
    if (!record_file) return;
    std::fputs(line.c_str(), record_file);
    std::fputc('\n', record_file);
    std::fflush(record_file);
}

void record_answer(int code, const char *keys, int n) {
    // Asks made while another terminal is current are left out of the counts, since the replay
    // answers only for the main terminal.
    if (current_term != term_list[0]) return;
    const term *t = term_list[0];
    // A new size is noted before this ask is counted. After five keys and two quiet asks, a change
    // seen at the third ask is written as "resize 5 2", and the replay applies it when its own
    // counts stand at 5 and 2.
    if (t->width != record_width || t->height != record_height) {
        record_width = t->width;
        record_height = t->height;
        record_line("resize " + std::to_string(record_keys) + " " + std::to_string(record_quiet) + " " +
                    std::to_string(record_width) + "x" + std::to_string(record_height));
    }
    // Asks without a key are only counted; the count goes out with the next key line or with the
    // end line.
    if (n == 0) {
        ++record_quiet;
        return;
    }
    char head[80];
    std::snprintf(head, sizeof(head), "key %ld %c %016llx ", record_quiet, ask_letter(code),
                  static_cast<unsigned long long>(screen_hash()));
    record_line(head + key_text(keys, n));
    record_quiet = 0;
    ++record_keys;
}

// The reading written is the very one returned, so the game and the recording cannot disagree by a
// second.
std::time_t record_clock() {
    std::time_t now = std::time(nullptr);
    record_line("clock " + std::to_string(static_cast<long long>(now)));
    return now;
}

// The key count ties the save to a place in the game: replay_save_written expects the same number
// in replay_next.
void record_save(const uint8_t *bytes, size_t n) {
    char line[80];
    std::snprintf(line, sizeof(line), "save %ld %016llx", record_keys, static_cast<unsigned long long>(record_hash(bytes, n)));
    record_line(line);
}

// The end is written when the game quits, or when the program ends another way (the headless
// front end ends when its keys run out).
void record_end() {
    // Closing clears the pointer, so the second call, from atexit after a quit, writes nothing.
    if (record_file) {
        char line[80];
        std::snprintf(line, sizeof(line), "end %ld %016llx", record_quiet, static_cast<unsigned long long>(screen_hash()));
        record_line(line);
        std::istringstream rows(screen_file_text(screen_rows()));
        // A blank row still gives a "screen " line, which reads back as an empty row and keeps the
        // rows in their places.
        for (std::string row; std::getline(rows, row);) record_line("screen " + row);
        std::fclose(record_file);
        record_file = nullptr;
    }
}

// The end is written before the earlier hook runs, while the last screen is still there to be
// hashed.
void record_quit(const char *text) {
    record_end();
    if (record_next_quit) record_next_quit(text);
}

// --- Replay ---

recording replay;
size_t replay_next;       // the next answer to give
long replay_quiet_left;   // asks to answer with no key before it
size_t replay_clock_next;
size_t replay_save_next;
size_t replay_resize_next;
// Counts as record_quiet does on the recording side, and is compared with a resize's at_ask.
long replay_asks_since_key;
// Set by a resize and kept until an ask at which the game screen may be laid out anew.
bool replay_layout_pending;
// The handler the terminal had before the replay; it still gets the actions that are not asks for
// a key.
int (*replay_headless_action)(int code, int value);
report_hook replay_next_quit;

void print_screen(const char *title, const std::string &text) {
    std::fprintf(stderr, "%s\n%s", title, text.c_str());
}

// Names the last key given, answers[replay_next - 1], since the difference arose after it; before
// the first key there is none to name. It shows the replay's screen and ends the program with
// status 1.
[[noreturn]] void replay_differs(const std::string &what) {
    std::string key = replay_next ? " (" + key_text(replay.answers[replay_next - 1].keys.data(),
                                                    static_cast<int>(replay.answers[replay_next - 1].keys.size())) + ")"
                                  : std::string();
    std::fprintf(stderr, "%s: the replay differs from the recording after key %zu%s of %zu: %s\n", program_name,
                 replay_next, key.c_str(), replay.answers.size(), what.c_str());
    print_screen("the replay's screen there:", screen_file_text(screen_rows()));
    std::exit(1);
}

// The screen file is written first: a recording cut short ends here, not at the game's quit.
[[noreturn]] void replay_finish(bool quit) {
    bool written = headless_write_screen();
    // Only too few saves can show up here: one too many is already caught by replay_save_written.
    if (replay_save_next != replay.saves.size())
        replay_differs("the recorded game wrote " + std::to_string(replay.saves.size()) + " save files, the replay " +
                       std::to_string(replay_save_next));
    if (quit && replay_next < replay.answers.size()) replay_differs("the replay quit before the recorded keys ran out");
    // A recording without an end line has no last screen to compare with.
    if (replay.ended && screen_hash() != replay.end_screen) {
        std::string recorded;
        for (const std::string &row : replay.end_rows) recorded += row + "\n";
        print_screen("the recorded last screen:", recorded);
        replay_differs("the last screens differ");
    }
    std::printf("the replay matches the recording: %zu keys, %zu save files%s\n", replay.answers.size(),
                replay.saves.size(), replay.ended ? "" : " (the recording was cut short)");
    std::fflush(stdout);
    // A replay that matched still ends with 1 when its screen file could not be written.
    std::exit(written ? 0 : 1);
}

// The terminal front end takes a new window size at once and lays the game screen out anew at the
// next command wait with nothing over the map; the replay does the same at the same ask.
void replay_resizes(int code) {
    // Several resizes may be noted for one ask, so the loop goes on until one belongs to a later
    // place. They are taken strictly in file order.
    while (replay_resize_next < replay.resizes.size()) {
        const replay_resize &z = replay.resizes[replay_resize_next];
        if (z.after_key != static_cast<long>(replay_next) || z.at_ask != replay_asks_since_key) break;
        ++replay_resize_next;
        if (Term_change_size(z.width, z.height) == 0) replay_layout_pending = true;
        Term_redraw_all();
    }
    // The layout waits for an event ask in which the game is waiting for a command with no
    // overlay. Until then the flag stays set, and later asks try again.
    if (code != TERM_ACT_EVENT || !replay_layout_pending || !waiting_for_command || screen_overlay_depth != 0 ||
        !game_in_progress || !game_generated)
        return;
    replay_layout_pending = false;
    player.update |= PU_PANEL;
    do_cmd_redraw();
}

// Answers one ask: first the recorded number of quiet ones, then a key. With quiet_before at 2,
// two calls return without a key and the third checks the kind of ask and the screen hash before
// it queues the keys.
int replay_action(int code, int value) {
    if (code != TERM_ACT_EVENT && code != TERM_ACT_BORED && code != TERM_ACT_DELAY)
        return replay_headless_action(code, value);
    // Resizes come before the hash is compared, because record_answer also notes the size before
    // it hashes the screen. The ask is counted only afterwards, so the first ask after a key has
    // number 0.
    replay_resizes(code);
    ++replay_asks_since_key;
    if (replay_quiet_left > 0) {
        --replay_quiet_left;
        return 0;
    }
    // The keys and the quiet asks after them are used up, so this is the recording's end even
    // though the game did not quit.
    if (replay_next >= replay.answers.size()) replay_finish(false);
    const replay_answer &a = replay.answers[replay_next];
    if (a.ask != ask_letter(code)) replay_differs("the game asked for the next key in another way");
    if (a.screen != screen_hash()) replay_differs("the screens differ");
    for (char k : a.keys) Term_key_add(static_cast<unsigned char>(k));
    ++replay_next;
    replay_asks_since_key = 0;
    // After the last key the quiet asks of the end line are played too; they may still change the
    // last screen.
    replay_quiet_left = replay_next < replay.answers.size() ? replay.answers[replay_next].quiet_before : replay.quiet_after;
    return 0;
}

// Gives the recorded readings in order, so that whatever the game takes from this clock comes out
// as it did then.
std::time_t replay_clock() {
    if (replay_clock_next >= replay.clock.size()) replay_differs("the game read the clock more often");
    return static_cast<std::time_t>(replay.clock[replay_clock_next++]);
}

void replay_save_written(const uint8_t *bytes, size_t n) {
    if (replay_save_next >= replay.saves.size()) replay_differs("the replay wrote a save file the recorded game did not");
    const replay_save &s = replay.saves[replay_save_next++];
    // Both numbers count keys already given, so a save before the first key has 0.
    if (s.after_key != static_cast<long>(replay_next)) replay_differs("the save file was written after another key");
    // The index has already moved on, so the number in the message counts from 1.
    if (s.hash != record_hash(bytes, n))
        replay_differs("save file " + std::to_string(replay_save_next) + " differs from the recorded one");
}

// The earlier hook gets its turn first, because replay_finish ends the program and does not
// return.
void replay_quit(const char *text) {
    if (replay_next_quit) replay_next_quit(text);
    replay_finish(true);
}

bool parse_hex(const std::string &word, uint64_t &value) {
    // Sixteen digits fill 64 bits, so a longer word is refused before it could overflow.
    if (word.empty() || word.size() > 16) return false;
    char *end = nullptr;
    value = std::strtoull(word.c_str(), &end, 16);
    // Anything left after the digits makes the word invalid.
    return *end == '\0';
}

}  // namespace

// The start value h lets a caller continue an earlier hash, as screen_hash does; with n at 0 it
// comes back unchanged.
uint64_t record_hash(const void *bytes, size_t n, uint64_t h) {
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

bool record_open(const std::string &path, std::string &error) {
    record_file = std::fopen(path.c_str(), "w");
    if (!record_file) error = "cannot write the recording " + path;
    return record_file != nullptr;
}

void record_begin(const std::string &frontend, const std::string &save_file) {
    record_quiet = record_keys = 0;
    record_width = term_list[0]->width;
    record_height = term_list[0]->height;
    record_line(RECORD_MAGIC);
    record_line(std::string("version ") + RECORD_VERSION);
    record_line("frontend " + frontend);
    record_line("size " + std::to_string(term_list[0]->width) + "x" + std::to_string(term_list[0]->height));
    // A negative forced_seed means that none was set; the line is then left out and the reader
    // keeps its -1.
    if (forced_seed >= 0) record_line("seed " + std::to_string(forced_seed));
    if (!save_file.empty()) record_line("savefile " + save_file);
    // Dates on the tombstone and the scores are local time: the replay takes the same offset.
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    record_line("zone " + std::to_string(static_cast<long>(local.tm_gmtoff)));
    record_line("user " + std::to_string(score_user_number()));  // shown in the score list
    // The score list the game shows at its end is read from the score file as it was at the start.
    std::ifstream scores(std::string(dir_apex) + "/scores.raw", std::ios::binary);
    // No score file gives no line, while an empty one gives "scores " without digits: has_scores
    // keeps the two apart on reading.
    if (scores) {
        std::stringstream bytes;
        bytes << scores.rdbuf();
        std::string hex;
        for (unsigned char c : bytes.str()) {
            char two[3];
            std::snprintf(two, sizeof(two), "%02x", c);
            hex += two;
        }
        record_line("scores " + hex);
    }
    // The hooks go in after the start lines, so no key, clock or save line can come before them.
    // Call this once: a second call would make record_quit its own next hook.
    term_answer_hook = record_answer;
    clock_hook = record_clock;
    save_written_hook = record_save;
    record_next_quit = quit_hook;
    quit_hook = record_quit;
    std::atexit(record_end);
}

// Must follow record_begin, since the recording's first line has to be RECORD_MAGIC. The digits
// stand in the order of the option array, and replay_options sets them back by index.
void record_options() {
    std::string bits;
    for (bool on : op_ptr->opt) bits += on ? '1' : '0';
    record_line("options " + bits);
}

bool recording_read(const std::string &text, recording &r, std::string &error) {
    // Starts from the defaults, so a missing line leaves its value unset; after a failure r holds
    // what was read up to the bad line.
    r = recording();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Returns false so that a caller can set the message and leave in one statement.
    auto bad = [&](const std::string &why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    if (!std::getline(in, line) || line != RECORD_MAGIC) {
        error = "not a recording of this game";
        return false;
    }
    number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t space = line.find(' ');
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        std::istringstream values(rest);
        // Screen rows are tested first because they alone may follow the end line; after it, even
        // an empty line is refused.
        if (word == "screen") {
            r.end_rows.push_back(rest);
        } else if (r.ended) {
            return bad("only the last screen may follow the end");
        } else if (word == "version") {
            r.version = rest;
        } else if (word == "frontend" || word == "savefile") {
            if (word == "savefile") r.save_file = rest;
        } else if (word == "size") {
            char x = 0, extra = 0;
            // The extra character catches trailing text: "80x24" fills three values, "80x24z"
            // fills four and is refused.
            if (std::sscanf(rest.c_str(), "%d%c%d%c", &r.width, &x, &r.height, &extra) != 3 || x != 'x' ||
                r.width < 1 || r.height < 1 || r.width > 255 || r.height > 255)
                return bad("the size is WIDTHxHEIGHT, each 1 to 255");
        } else if (word == "seed") {
            if (!(values >> r.seed) || r.seed < 0 || r.seed > 0xFFFFFFFFll) return bad("a bad seed");
        } else if (word == "zone") {
            if (!(values >> r.zone_offset) || r.zone_offset < -86400 || r.zone_offset > 86400)
                return bad("a bad time zone");
            r.has_zone = true;
        } else if (word == "user") {
            if (!(values >> r.user) || r.user < 0 || r.user > 0xFFFFFFFFll) return bad("a bad user number");
        } else if (word == "options") {
            if (rest.size() != OPTION_MAX || rest.find_first_not_of("01") != std::string::npos)
                return bad("the options are " + std::to_string(OPTION_MAX) + " digits 0 or 1");
            r.options = rest;
        } else if (word == "scores") {
            if (rest.size() % 2 || rest.find_first_not_of("0123456789abcdef") != std::string::npos)
                return bad("the score file is written in pairs of hexadecimal digits");
            // Two digits make one byte: "4a" becomes 74. The check above leaves only whole pairs
            // of valid digits.
            for (size_t i = 0; i < rest.size(); i += 2)
                r.scores += static_cast<char>(std::stoi(rest.substr(i, 2), nullptr, 16));
            r.has_scores = true;
        } else if (word == "clock") {
            long long t;
            if (!(values >> t)) return bad("a bad clock reading");
            r.clock.push_back(t);
        } else if (word == "key") {
            replay_answer a;
            std::string ask, hash;
            if (!(values >> a.quiet_before >> ask >> hash) || a.quiet_before < 0 || ask.size() != 1 ||
                std::strchr("ebd", ask[0]) == nullptr || !parse_hex(hash, a.screen))
                return bad("a key is: asks before it, e, b or d, the screen hash, the keys");
            a.ask = ask[0];
            std::string keys;
            // The keys are the rest of the line after the blanks; key_text writes no bare space,
            // so nothing of them is lost.
            std::getline(values >> std::ws, keys);
            std::string why;
            if (!decode_key_text(keys, a.keys, why)) return bad(why);
            // An ask without keys belongs in the next line's quiet count, not in a line of its
            // own.
            if (a.keys.empty()) return bad("a key line without keys");
            r.answers.push_back(a);
        } else if (word == "resize") {
            replay_resize z;
            std::string size;
            char x = 0, extra = 0;
            if (!(values >> z.after_key >> z.at_ask >> size) ||
                std::sscanf(size.c_str(), "%d%c%d%c", &z.width, &x, &z.height, &extra) != 3 || x != 'x')
                return bad("a resize is: keys before it, asks since the last key, WIDTHxHEIGHT");
            r.resizes.push_back(z);
        } else if (word == "save") {
            replay_save s;
            std::string hash;
            if (!(values >> s.after_key >> hash) || !parse_hex(hash, s.hash)) return bad("a bad save line");
            r.saves.push_back(s);
        } else if (word == "end") {
            std::string hash;
            if (!(values >> r.quiet_after >> hash) || !parse_hex(hash, r.end_screen)) return bad("a bad end line");
            r.ended = true;
        } else if (!word.empty()) {
            return bad("unknown line " + word);
        }
    }
    // A missing end line is no error: ended stays false, and the replay leaves out the comparison
    // of the last screen.
    return true;
}

void replay_begin(const recording &r) {
    // The hooks carry no context of their own, so they work on this copy; the caller's recording
    // need not outlive the call.
    replay = r;
    if (replay.has_zone) {
        long east = replay.zone_offset, west = east < 0 ? -east : east;
        char zone[40];
        // POSIX time zones count west as positive, so the sign is turned round: an offset of 19800
        // seconds east becomes "REC-05:30:00", and 18000 seconds west becomes "REC+05:00:00".
        std::snprintf(zone, sizeof(zone), "REC%c%02ld:%02ld:%02ld", east > 0 ? '-' : '+', west / 3600, west / 60 % 60,
                      west % 60);
        setenv("TZ", zone, 1);
        tzset();
    }
    if (replay.user >= 0) score_user = replay.user;
    replay_next = replay_clock_next = replay_save_next = replay_resize_next = 0;
    replay_asks_since_key = 0;
    replay_layout_pending = false;
    replay_quiet_left = replay.answers.empty() ? replay.quiet_after : replay.answers[0].quiet_before;
    // The old handler is saved before it is replaced, which needs an open main terminal. A second
    // call would save replay_action itself, and it would then call itself without end.
    replay_headless_action = term_list[0]->on_action;
    term_list[0]->on_action = replay_action;
    clock_hook = replay_clock;
    save_written_hook = replay_save_written;
    replay_next_quit = quit_hook;
    quit_hook = replay_quit;
}

void replay_options() {
    // A recording without an options line has an empty string here and changes nothing; otherwise
    // recording_read has checked that there are OPTION_MAX digits.
    for (size_t i = 0; i < replay.options.size(); ++i) op_ptr->opt[i] = replay.options[i] == '1';
}
