// Word-wrapped text output, to the screen at the cursor or to a file in lines of 75 bytes.
#pragma once

#include <cstdint>
#include <cstdio>

using text_out_fn = void (*)(uint8_t colour, const char *text);

extern text_out_fn text_out_target;
extern FILE *text_out_stream;
extern int text_out_width;
extern int text_out_margin;

void text_out(const char *text);
void text_out_colour(uint8_t colour, const char *text);
void text_out_screen(uint8_t colour, const char *text);
void text_out_file_line(uint8_t colour, const char *text);
// Points the file target at a stream with an empty line buffer.
void text_out_to_file(FILE *stream);
