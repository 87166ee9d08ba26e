// Reading an info text file line by line, and the pieces its line parsers share.
#include "data/parse.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/alloc.h"
#include "foundation/files.h"
#include "foundation/report.h"

// Drives the parsing of an info text file and supplies the helpers that its line parsers are built
// from. parse_info_text reads the lines, checks the version and hands the rest to the file's own
// parser, which opens records through begin_record and stores strings in the header's heaps.
// Position and per-record progress are kept in globals, so only one file can be parsed at a time.
// The first result other than PARSE_OK stops the run, leaving the position for the error report.
int32_t error_index;
int32_t error_line;
// Progress within the current record; begin_record clears it, so nothing carries over to the next
// one.
parse_state parse;

void info_message(const char *text) { show_note(text); }

int parse_info_text(FILE *file, char *buffer, info_header *header, line_parser_fn line_parser) {
    error_index = -1;
    error_line = 0;
    header->name_heap_used = 0;
    header->text_heap_used = 0;
    parse = parse_state{};
    parse.record = -1;
    bool version_seen = false;

    for (;;) {
        if (read_text_line(file, buffer, INFO_LINE_SIZE) != 0) {
            if (std::feof(file)) break;
            ++error_line;  // a line too long for the buffer must not end the file quietly
            return PARSE_SYNTAX;
        }
        ++error_line;
        if (buffer[0] == '\0' || buffer[0] == '#') continue;
        // Also catches a line of a single character, whose second byte is the NUL.
        if (buffer[1] != ':') return PARSE_SYNTAX;
        if (buffer[0] == 'V') {
            int major, minor, patch;
            // Only V:3.0.5 passes; the fourth byte of INFO_VERSION is not compared.
            if (std::sscanf(buffer + 2, "%d.%d.%d", &major, &minor, &patch) != 3 ||
                major != INFO_VERSION[0] || minor != INFO_VERSION[1] || patch != INFO_VERSION[2]) {
                return PARSE_OLD_FILE;
            }
            version_seen = true;
            continue;
        }
        // The version has to come before the first data line, though comments and blank lines may
        // precede it.
        if (!version_seen) return PARSE_OLD_FILE;
        int result = line_parser(buffer, header);
        if (result != PARSE_OK) return result;
    }
    if (header->end_parser) {
        int result = header->end_parser(header);
        if (result != PARSE_OK) return result;
    }
    // Turns the offset of the last NUL into a byte count: after the single name abc it goes from 4
    // to 5. An unused heap stays at 0.
    if (header->name_heap_used) ++header->name_heap_used;  // the final NUL
    if (header->text_heap_used) ++header->text_heap_used;
    return version_seen ? PARSE_OK : PARSE_OLD_FILE;
}

int begin_record(info_header *header, int32_t index) {
    // Indices must rise but may leave gaps. As error_index starts at -1, this also refuses
    // negative and repeated numbers.
    if (index <= error_index) return PARSE_OUT_OF_ORDER;
    if (index >= header->record_count) return PARSE_TOO_MANY_ENTRIES;
    error_index = index;
    parse = parse_state{};
    parse.record = index;
    return PARSE_OK;
}

int parse_n_line(char *line, info_header *header, uint32_t *name) {
    const char *rest = line + 2;
    const char *colon = std::strchr(rest, ':');
    if (!colon || colon[1] == '\0') return PARSE_SYNTAX;
    int index;
    if (std::sscanf(rest, "%d", &index) != 1) return PARSE_SYNTAX;
    // The index is checked before the name is stored, so a refused record takes no heap space.
    int result = begin_record(header, index);
    if (result != PARSE_OK) return result;
    uint32_t offset = add_name(header, colon + 1);
    if (!offset) return PARSE_NO_MEMORY;
    *name = offset;
    return PARSE_OK;
}

int parse_j_line(char *line, info_header *header, uint32_t *jp_name, uint32_t *text) {
    // Testing line[2] first keeps a short line from being read past its NUL.
    if (line[2] == '\0' || line[3] != ':') return PARSE_UNKNOWN_LINE;
    const char *rest = line + 4;
    // A null jp_name or text means that the file has no such field, and the line is then reported
    // as unknown.
    if (line[2] == 'N' && jp_name) {
        uint32_t offset = add_name(header, rest);
        if (!offset) return PARSE_NO_MEMORY;
        *jp_name = offset;
        return PARSE_OK;
    }
    if (line[2] == 'D' && text) return add_text(header, text, rest) ? PARSE_OK : PARSE_NO_MEMORY;
    return PARSE_UNKNOWN_LINE;
}

// Words are parted by spaces or bars, and their bits are added to those already set: with
// tr1_names, STR | SPEED sets bits 0 and 12, or 0x1001. special_word sees each word before the
// tables do and returns true to claim it.
int parse_flag_words(const char *words, const flag_target *targets, int target_count, const char *unknown_message,
                     bool (*special_word)(const char *word, int *result)) {
    char word[INFO_LINE_SIZE];
    const char *p = words;
    for (;;) {
        while (*p == ' ' || *p == '|') ++p;
        if (*p == '\0') return PARSE_OK;
        size_t length = std::strcspn(p, " |");
        if (length >= sizeof(word)) length = sizeof(word) - 1;
        std::memcpy(word, p, length);
        word[length] = '\0';
        p += length;

        int special = PARSE_OK;
        if (special_word && special_word(word, &special)) {
            if (special != PARSE_OK) return special;
            continue;
        }
        bool found = false;
        for (int t = 0; t < target_count && !found; ++t) {
            int bit = name_index(*targets[t].names, word);
            if (bit >= 0) {
                *targets[t].flags |= uint32_t{1} << bit;
                found = true;
            }
        }
        if (!found) {
            info_message(format_shared(unknown_message, word));
            return PARSE_BAD_FLAG;
        }
    }
}

// The upper bound matches the slots that build_table counts in.
int check_depth(int value) { return check_range(value, 0, DEPTH_SLOTS - 1, "階層 %d は 0 から 127 の範囲にありません。"); }

int check_range(int value, int low, int high, const char *message) {
    if (value >= low && value <= high) return PARSE_OK;
    info_message(format_shared(message, value));
    return PARSE_OUT_OF_RANGE;
}

bool read_number(const char **text, int *value) {
    const char *p = *text;
    while (*p == ' ') ++p;
    char *end;
    long v = std::strtol(p, &end, 10);
    // The number must end at a delimiter, so 12d is refused. The delimiter is not consumed: after
    // 10|20 the text points at the bar, and the caller has to step over it. On failure neither
    // output changes.
    if (end == p || (*end != '\0' && *end != ' ' && *end != '|' && *end != ':')) return false;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    *value = static_cast<int>(v);
    *text = end;
    return true;
}
