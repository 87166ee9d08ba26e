// Stand-ins for the message line, prompts and the key reader, over the terminal alone.
// They keep the outer loop running until the real message line and key reader land;
// that work replaces this file and its callers' includes.
#pragma once

#include <cstddef>
#include <cstdint>

char inkey();
void flush();
void msg_print(const char *text);
void message_flush();
void prt(const char *text, int row, int col);
void put_str(const char *text, int row, int col);
void c_put_str(uint8_t colour, const char *text, int row, int col);
bool ask_yes_no(const char *prompt);
bool ask_string(const char *prompt, char *buffer, size_t length);
void screen_save();
void screen_load();
void sound(int type);

// Sound events of the ambient music.
constexpr int MSG_AMBIENT_DAY = 129;
constexpr int MSG_AMBIENT_NITE = 130;
constexpr int MSG_AMBIENT_DNG1 = 131;
constexpr int MSG_AMBIENT_DNG2 = 132;
constexpr int MSG_AMBIENT_DNG3 = 133;
constexpr int MSG_AMBIENT_DNG4 = 134;
constexpr int MSG_AMBIENT_DNG5 = 135;
