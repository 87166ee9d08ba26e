// Screen helpers, the nested screen save, and the prompts of the top row with the line editor.
#pragma once

#include <cstddef>
#include <cstdint>

extern int16_t screen_save_depth;
// Screens drawn over the map (saved screens, the store, start-up): the map is not live while non-zero.
extern int16_t screen_overlay_depth;

// The terminal state's one reset: no screen saved, nothing covering the map, text output back on the
// screen. The terminals themselves belong to the front end.
void term_state_reset();

void screen_save();
void screen_load();

void move_cursor_to(int row, int column);
void c_put_str(uint8_t colour, const char *text, int row, int column);
void put_str(const char *text, int row, int column);
void c_prt(uint8_t colour, const char *text, int row, int column);
void prt(const char *text, int row, int column);
void clear_from(int row);
void pause_line(int row);

bool ask_yes_no(const char *prompt);
bool ask_string(const char *prompt, char *buffer, size_t length);
bool edit_line(char *buffer, size_t length);
