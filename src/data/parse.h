// Reading an info text file line by line, and the pieces its line parsers share.
#pragma once

#include <cstdint>
#include <cstdio>

#include "data/info_header.h"
#include "data/names.h"
#include "foundation/format.h"

// For the error report: the record most recently started (-1 before the first) and the line read.
extern int32_t error_index;
extern int32_t error_line;

// What a line parser keeps between lines; parse_info_text clears it, an N line resets the counters.
struct parse_state {
    int32_t record;  // the current record, -1 until the first N line
    int alloc_slots;
    int ego_tvals;
    int titles;
    int jp_titles;
    int start_items;
    int vault_rows;
    int vault_row_min;
    int vault_row_max;
    bool vault_sized;  // the plan's X line has been read
    int32_t next_entry;  // history records and price entries, numbered by their order
};
extern parse_state parse;

// 0, or an error code; buffer holds INFO_LINE_SIZE bytes and keeps the last line read.
int parse_info_text(FILE *file, char *buffer, info_header *header, line_parser_fn line_parser);

// The loader's messages: shown as notes, since the message line has no log yet while data loads.
void info_message(const char *text);

template <class T> inline T *current_record(info_header *header) {
    return header_records<T>(header) + parse.record;
}

// Makes index the current record after the index checks of an N line.
int begin_record(info_header *header, int32_t index);

// "N:index:name": starts the record and stores its name; *name gets the offset.
int parse_n_line(char *line, info_header *header, uint32_t *name);

// The first word of text, up to a blank, '|', ':' or the end, as a number; false when there is none.
bool read_number(const char **text, int *value);

// "J:N:name" replaces jp_name; "J:D:text" continues text when a text slot is given. Any other J line,
// one without the colon after its letter too, is a line type the file does not have.
int parse_j_line(char *line, info_header *header, uint32_t *jp_name, uint32_t *text);

// Words separated by blanks and '|', each looked up in the tables in order; an unknown
// word shows the message (with the word in place of %s) and gives PARSE_BAD_FLAG.
struct flag_target {
    flag_names *names;
    uint32_t *flags;
};
int parse_flag_words(const char *words, const flag_target *targets, int target_count, const char *unknown_message,
                     bool (*special_word)(const char *word, int *result) = nullptr);

// Depths and levels index the depth slots of the allocation tables: 0 to 127.
int check_depth(int value);

// A value that does not fit the range shows the message and gives PARSE_OUT_OF_RANGE.
int check_range(int value, int low, int high, const char *message);
