// The message line with its "-続く-" prompt, the message log, the bell and sound requests.
#pragma once

#include <cstdint>

#include "foundation/format.h"
#include "term/message_types.h"

constexpr int MESSAGE_SLOTS = 2048;
constexpr int MESSAGE_TEXT_SIZE = 32768;

extern uint8_t message_colours[MESSAGE_TYPES];
extern bool message_on_line;
extern int16_t message_col;
// The front end's sound switch.
extern bool sound_enabled;

void print_message_typed(int type, const char *text);
void msg_print(const char *text);
void message(int type, int extra, const char *text);
void message_flush();
// Forgets the text on the top line without asking for a key (a new command is being read).
void message_mark_read();
void wait_more(int column);

void log_message(const char *text, int type);
int messages_count();
// Age 0 is the newest; out of range gives "". The text lives in a shared buffer.
const char *message_text(int age);
int message_kind(int age);
uint8_t message_colour_of(int type);
int set_message_colour(int type, uint8_t colour);
// The message state's one reset: empties the log and forgets the top line. The message colours
// and the sound switch are settings and stay.
void message_state_reset();

void bell(const char *reason);
void sound(int type);

template <typename... Args>
inline void msg_print_fmt(const char *format, Args... args) {
    char buffer[1024];
    format_into(buffer, sizeof(buffer), format, args...);
    msg_print(buffer);
}

template <typename... Args>
inline void message_fmt(int type, int extra, const char *format, Args... args) {
    char buffer[1024];
    format_into(buffer, sizeof(buffer), format, args...);
    message(type, extra, buffer);
}
