// The byte layer of save files: the chained encoding with its two sums, the version being read,
// and the writer and reader of the body blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct object_type;

constexpr uint8_t SAVE_MAJOR = 3, SAVE_MINOR = 0, SAVE_PATCH = 5, SAVE_EXTRA = 0;
constexpr uint32_t RANDART_FORMAT = 62;
constexpr int SAVE_HP_ROLLS = 50;
constexpr int SAVE_SPELLS = 64;
constexpr int SAVE_MESSAGES_COMPRESSED = 40;
constexpr uint16_t SAVE_PACK_END = 0xFFFF;
constexpr int SAVE_GHOST_BYTES = 60;
constexpr char SAVE_GHOST_NAME[] = "Broken Ghost";

// Each byte is stored XORed with the stored byte before it; both sums run over the body.
struct save_writer {
    std::vector<uint8_t> bytes;
    uint8_t chain = 0;
    uint32_t plain_sum = 0, stored_sum = 0;

    void u8(uint8_t v) {
        uint8_t s = static_cast<uint8_t>(chain ^ v);
        chain = s;
        bytes.push_back(s);
        plain_sum += v;
        stored_sum += s;
    }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v & 0xFF));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v & 0xFFFF));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void s16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void s32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void zeros(int n) {
        for (int i = 0; i < n; ++i) u8(0);
    }
    void text(const char *t) {
        for (; *t; ++t) u8(static_cast<uint8_t>(*t));
        u8(0);
    }
};

// Reads the stored bytes from memory; reading past the end sets failed and yields zeros.
struct save_reader {
    const uint8_t *data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    uint8_t chain = 0;
    uint32_t plain_sum = 0, stored_sum = 0;
    bool failed = false;

    uint8_t u8() {
        if (pos >= size) {
            failed = true;
            return 0;
        }
        uint8_t s = data[pos++];
        uint8_t v = static_cast<uint8_t>(s ^ chain);
        chain = s;
        plain_sum += v;
        stored_sum += s;
        return v;
    }
    uint16_t u16() {
        uint16_t low = u8();
        return static_cast<uint16_t>(low | (u8() << 8));
    }
    uint32_t u32() {
        uint32_t low = u16();
        return low | (static_cast<uint32_t>(u16()) << 16);
    }
    int16_t s16() { return static_cast<int16_t>(u16()); }
    int32_t s32() { return static_cast<int32_t>(u32()); }
    void skip(int n) {
        for (int i = 0; i < n && !failed; ++i) u8();
    }
    // A text up to its NUL; what does not fit in size - 1 bytes is read and dropped.
    void text(char *buffer, size_t size) {
        size_t n = 0;
        for (;;) {
            uint8_t c = u8();
            if (failed || c == 0) break;
            if (n + 1 < size) buffer[n++] = static_cast<char>(c);
        }
        buffer[n] = '\0';
    }
};

// The version of the file being read.
extern uint8_t sf_major, sf_minor, sf_patch, sf_extra;
// The file's version is below a.b.c.
bool older_than(int a, int b, int c);

// The whole body after the version bytes, the check sums included.
void write_save_file(save_writer &w);
// Reads the whole file from its version bytes on; false at the first error,
// which has been shown as a note.
bool read_save_body(save_reader &r);

// Shows a line of the loading screen below the previous one.
void load_note(const char *text);
