// The header every info file is loaded through, its two string heaps, and the parse error codes.
#pragma once

#include <cstdint>

#include "data/record_layout.h"

constexpr uint8_t INFO_VERSION[4] = {3, 0, 5, 0};
constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr int INFO_LINE_SIZE = 1024;

struct info_header;
using line_parser_fn = int (*)(char *line, info_header *header);
using end_parser_fn = int (*)(info_header *header);

struct info_header {
    // As in the first 40 bytes of the raw cache.
    uint8_t version[4];
    uint16_t record_count;
    uint16_t record_size;  // bytes of one record in the cache
    uint32_t header_size;
    uint32_t records_size;
    uint32_t name_heap_used;
    uint32_t text_heap_used;
    void *records;
    char *names;
    char *texts;
    line_parser_fn line_parser;

    // Only in memory.
    const record_codec *codec;
    uint32_t name_heap_max;  // capacities while the text file is parsed
    uint32_t text_heap_max;
    end_parser_fn end_parser;  // checks the last record once the file is read; may be empty
};

enum parse_error : int {
    PARSE_OK = 0,
    PARSE_SYNTAX = 1,
    PARSE_OLD_FILE = 2,
    PARSE_NO_RECORD = 3,
    PARSE_OUT_OF_ORDER = 4,
    PARSE_BAD_FLAG = 5,
    PARSE_UNKNOWN_LINE = 6,
    PARSE_NO_MEMORY = 7,
    PARSE_OUT_OF_RANGE = 8,
    PARSE_TOO_FEW = 9,
    PARSE_TOO_MANY = 10,
    PARSE_TOO_MANY_ALLOCATIONS = 11,
    PARSE_BAD_SPELL_FREQUENCY = 12,
    PARSE_BAD_ITEM_COUNT = 13,
    PARSE_TOO_MANY_ENTRIES = 14,
    PARSE_VAULT_TOO_BIG = 15,
};

// The text shown for a parse result; "未知" for codes without one.
const char *parse_error_text(int code);

// Stores a name at name_heap_used + 1 and returns its offset; 0 when the heap is full.
uint32_t add_name(info_header *header, const char *text);
// Starts the text of *slot, or continues it over the heap's last NUL; false when the heap is full.
bool add_text(info_header *header, uint32_t *slot, const char *text);

// Fills a header with the expected values of a file of count records.
void init_info_header(info_header *header, uint16_t count, const record_codec *codec);

template <class T> inline T *header_records(info_header *header) { return static_cast<T *>(header->records); }
