// The message line with its "-続く-" prompt, the message log, the bell and sound requests.
#include "term/message.h"

#include <cstring>

#include "foundation/jp_text.h"
#include "foundation/strings.h"
#include "term/game_hooks.h"
#include "term/inkey.h"
#include "term/options.h"
#include "term/requests.h"
#include "term/term.h"

// Shows messages on the top row, pausing at a prompt when they do not fit, and records them in a
// log. The log is a ring of slots pointing into a ring of text, and making room for new text drops
// the oldest messages. Printing a message also requests the message window, while the bell logs
// its reason without using the line.
uint8_t message_colours[MESSAGE_TYPES];
bool message_on_line;
int16_t message_col;
bool sound_enabled;

namespace {

// The offset has 16 bits, so positions in the text ring must fit that range.
struct message_slot {
    uint16_t offset, type, count;
};

constexpr int RECENT_TEXT = 8192;  // texts this close to the head may be shared, and longer ones are not logged

message_slot slots[MESSAGE_SLOTS];
// Equal indices mean an empty log, so one slot stays unused and at most MESSAGE_SLOTS - 1 messages
// are held.
int next_slot, oldest_slot;
char text_ring[MESSAGE_TEXT_SIZE];
// The bytes from text_head up to text_tail are free to write.
int text_head, text_tail = MESSAGE_TEXT_SIZE;

int slot_of_age(int age) { return (next_slot + MESSAGE_SLOTS - 1 - age) % MESSAGE_SLOTS; }

// Drops the oldest messages up to the newest one whose text starts in [from, to).
void drop_texts_in(int from, int to) {
    // The scan runs to the end because shared texts put offsets out of order; every message older
    // than the last hit goes too.
    int last = -1;
    for (int i = oldest_slot; i != next_slot; i = (i + 1) % MESSAGE_SLOTS)
        if (slots[i].offset >= from && slots[i].offset < to) last = i;
    if (last >= 0) oldest_slot = (last + 1) % MESSAGE_SLOTS;
}

void take_slot(int offset, int type) {
    int n = next_slot;
    next_slot = (next_slot + 1) % MESSAGE_SLOTS;
    if (next_slot == oldest_slot) oldest_slot = (oldest_slot + 1) % MESSAGE_SLOTS;
    slots[n] = {static_cast<uint16_t>(offset), static_cast<uint16_t>(type), 1};
}

// The distance wraps with the ring. Sharing a text that is soon overwritten would make a new
// message drop out early, along with those before it.
bool recently_written(int offset) {
    int distance = text_head - offset;
    if (distance < 0) distance += MESSAGE_TEXT_SIZE;
    return distance <= RECENT_TEXT;
}

int terminal_width() {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    return w;
}

}  // namespace

void log_message(const char *text, int type) {
    if (!text || !text[0]) return;
    size_t len = std::strlen(text);
    if (len >= RECENT_TEXT) return;
    int count = messages_count();
    if (count > 0) {
        message_slot &newest = slots[slot_of_age(0)];
        if (text_equal(text_ring + newest.offset, text)) {
            // The count stops at its maximum instead of wrapping to 0, and the entry keeps its
            // first type.
            if (newest.count < UINT16_MAX) ++newest.count;
            return;
        }
    }
    // Searches the newest quarter of the log, at most 32 messages: 40 logged gives 10, 200 gives
    // 32.
    int look = count / 4 < 32 ? count / 4 : 32;
    for (int age = 0; age < look; ++age) {
        const message_slot &old = slots[slot_of_age(age)];
        if (!text_equal(text_ring + old.offset, text) || !recently_written(old.offset)) continue;
        take_slot(old.offset, type);
        return;
    }

    int need = static_cast<int>(len) + 1;
    // A text is not split across the end of the ring; it starts again at 0 after the messages
    // there are dropped.
    if (text_head + need > MESSAGE_TEXT_SIZE - 1) {
        drop_texts_in(text_head, MESSAGE_TEXT_SIZE);
        if (text_tail >= text_head) text_tail = 0;
        text_head = 0;
    }
    if (text_tail < text_head + need) {
        int old_tail = text_tail;
        // One step is enough, because a text with its terminator takes at most RECENT_TEXT bytes.
        text_tail += RECENT_TEXT;
        drop_texts_in(text_head, text_tail > old_tail ? text_tail : old_tail);
    }
    std::memcpy(text_ring + text_head, text, static_cast<size_t>(need));
    take_slot(text_head, type);
    text_head += need;
}

int messages_count() { return (next_slot - oldest_slot + MESSAGE_SLOTS) % MESSAGE_SLOTS; }

const char *message_text(int age) {
    if (age < 0 || age >= messages_count()) return "";
    const message_slot &s = slots[slot_of_age(age)];
    if (s.count <= 1) return text_ring + s.offset;
    // A repeated message, such as "Hit <3x>", is built in a static buffer that the next repeated
    // one overwrites.
    static char shown[1024];
    format_into(shown, sizeof(shown), "%s <%dx>", text_ring + s.offset, static_cast<int>(s.count));
    return shown;
}

int message_kind(int age) {
    if (age < 0 || age >= messages_count()) return 0;
    return slots[slot_of_age(age)].type;
}

uint8_t message_colour_of(int type) {
    // Colour 0 counts as unset, so setting it brings back white.
    if (type < 0 || type >= MESSAGE_TYPES || message_colours[type] == 0) return TERM_WHITE;
    return message_colours[type];
}

int set_message_colour(int type, uint8_t colour) {
    if (type < 0 || type >= MESSAGE_TYPES) return 1;
    message_colours[type] = colour;
    return 0;
}

void message_state_reset() {
    next_slot = oldest_slot = 0;
    text_head = 0;
    text_tail = MESSAGE_TEXT_SIZE;
    message_on_line = false;
    message_col = 0;
}

void wait_more(int column) {
    Term_put_text_at(column, 0, -1, TERM_L_BLUE, "-続く-");
    if (!op_ptr->opt[OPT_auto_more]) {
        for (;;) {
            char key = inkey();
            if (op_ptr->opt[OPT_quick_messages]) break;
            if (key == ESCAPE || key == ' ' || key == '\r' || key == '\n') break;
            // The bell also requests a flush, so the next inkey call discards queued keys before
            // reading.
            bell("無効なキーです！");
        }
    }
    Term_erase_span(0, 0, 255);
}

void print_message_typed(int type, const char *text) {
    // On 80 columns the limit is 72, which leaves room for the prompt after the text.
    int limit = terminal_width() - 8;
    if (!message_on_line) message_col = 0;
    int len = text ? static_cast<int>(std::strlen(text)) : 0;
    // A null text prints nothing but still makes the player acknowledge a waiting message.
    if (message_on_line && (!text || message_col + len > limit)) {
        wait_more(message_col);
        message_on_line = false;
        message_col = 0;
    }
    if (!text || len > 1000) return;

    if (game_hooks.game_generated() && !game_hooks.player_is_dead()) log_message(text, type);
    game_hooks.request_window(PW_MESSAGE);

    char buffer[1024];
    copy_bounded(buffer, text, sizeof(buffer));
    uint8_t colour = message_colour_of(type);
    char *rest = buffer;
    while (static_cast<int>(std::strlen(rest)) > limit) {
        int split = static_cast<int>(line_break_at(rest, static_cast<size_t>(limit), true));
        if (split <= 1) split = static_cast<int>(line_break_at(rest, static_cast<size_t>(limit), false));  // a break that would not move on
        if (split <= 1) split = limit;
        Term_put_text_at(0, 0, split, colour, rest);
        wait_more(split + 1);
        // Steps back one byte and overwrites it with a space, so the next line is indented without
        // losing text. This advances split - 1 bytes, hence a split of 1 would loop forever.
        rest += split - 1;
        rest[0] = ' ';
    }
    Term_put_text_at(message_col, 0, -1, colour, rest);
    message_on_line = true;
    // The extra column separates this message from the next one on the same row.
    message_col = static_cast<int16_t>(message_col + std::strlen(rest) + 1);
    if (op_ptr->opt[OPT_fresh_after]) Term_refresh();
}

void msg_print(const char *text) { print_message_typed(MSG_GENERIC, text); }

void message(int type, int extra, const char *text) {
    // The sound is requested first, since printing may stop at the prompt.
    sound(type);
    print_message_typed(type, text);
}

void message_flush() {
    if (message_on_line) wait_more(message_col);
    message_on_line = false;
    message_col = 0;
}

// Forgets the waiting message without a prompt; the next one starts at column 0.
void message_mark_read() { message_on_line = false; }

void bell(const char *reason) {
    Term_refresh();
    if (game_hooks.game_generated() && reason) {
        log_message(reason, MSG_BELL);
        game_hooks.request_window(PW_MESSAGE);
        game_hooks.handle_stuff();
    }
    if (op_ptr->opt[OPT_ring_bell]) Term_action(TERM_ACT_NOISE, 0);
    flush();
}

void sound(int type) {
    if (sound_enabled) Term_action(TERM_ACT_SOUND, type);
}
