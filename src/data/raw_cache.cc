// The raw cache of an info file: its header, records and heaps, little-endian, as the last parse left them.
#include "data/raw_cache.h"

#include <cstring>
#include <vector>

#include "foundation/files.h"
#include "foundation/memory.h"

namespace {

// Moves an info file between memory and a descriptor as a fixed header, the packed records, the
// name heap and the text heap, in that order. Reading checks each part against what the caller's
// header expects and replaces the caller's data only after the last check has passed. Writing goes
// through the same record codec, so both directions agree on the layout. The small put and get
// helpers fix the byte order whatever the machine uses.
void put_u16(uint8_t *out, uint16_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
}

void put_u32(uint8_t *out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint16_t get_u16(const uint8_t *in) { return static_cast<uint16_t>(in[0] | in[1] << 8); }

// Each byte is widened before its shift: a plain int shifted by 24 would push a top byte of 0x80
// or more into the sign bit.
uint32_t get_u32(const uint8_t *in) {
    return uint32_t{in[0]} | uint32_t{in[1]} << 8 | uint32_t{in[2]} << 16 | uint32_t{in[3]} << 24;
}

// The four pointer slots at 24..39 are written as zeros and never read.
void encode_header(const info_header *header, uint8_t *out) {
    std::memset(out, 0, INFO_HEADER_SIZE);
    std::memcpy(out, header->version, 4);
    put_u16(out + 4, header->record_count);
    put_u16(out + 6, header->record_size);
    put_u32(out + 8, header->header_size);
    put_u32(out + 12, header->records_size);
    put_u32(out + 16, header->name_heap_used);
    put_u32(out + 20, header->text_heap_used);
}

// A heap read back must start with the NUL of offset 0 and end with the NUL of its last string.
char *read_heap(int descriptor, uint32_t used) {
    // An empty heap still gets one byte, because the caller takes a null pointer as failure.
    char *heap = static_cast<char *>(alloc_zeroed(used ? used : 1));
    if (used && (read_file_raw(descriptor, heap, used) != 0 || heap[0] != '\0' || heap[used - 1] != '\0')) {
        return static_cast<char *>(free_block(heap));
    }
    return heap;
}

}  // namespace

int read_raw_cache(int descriptor, info_header *header) {
    uint8_t raw[INFO_HEADER_SIZE];
    if (read_file_raw(descriptor, raw, sizeof(raw)) != 0) return -1;
    if (std::memcmp(raw, header->version, 4) != 0 || get_u16(raw + 4) != header->record_count ||
        get_u16(raw + 6) != header->record_size || get_u32(raw + 8) != header->header_size ||
        get_u32(raw + 12) != header->records_size) {
        return -1;
    }
    // The used sizes differ from parse to parse, so they are bounded by the heap maxima instead of
    // compared for equality.
    uint32_t names_used = get_u32(raw + 16);
    uint32_t texts_used = get_u32(raw + 20);
    if (names_used > header->name_heap_max || texts_used > header->text_heap_max) return -1;

    std::vector<uint8_t> bytes(header->records_size);
    if (read_file_raw(descriptor, bytes.data(), bytes.size()) != 0) return -1;
    char *names = read_heap(descriptor, names_used);
    // A failed name heap leaves texts null as well, so one test covers both heaps.
    char *texts = names ? read_heap(descriptor, texts_used) : nullptr;
    if (!texts) {
        free_block(names);
        return -1;
    }

    const record_codec *codec = header->codec;
    char *records = static_cast<char *>(alloc_zeroed(header->record_count * codec->memory_size));
    for (size_t i = 0; i < header->record_count; ++i) {
        void *record = records + i * codec->memory_size;
        // The two strides differ: memory_size steps through the structs, file_size through the
        // packed bytes. The records_size of the header must therefore be at least record_count
        // times file_size.
        codec->decode(record, bytes.data() + i * codec->file_size);
        if (!codec->offsets_ok(record, names_used, texts_used)) {
            free_block(records);
            free_block(names);
            free_block(texts);
            return -1;
        }
    }
    // The old records and heaps go only now, so a failure further up leaves the header as it was.
    release_info(header);
    header->name_heap_used = names_used;
    header->text_heap_used = texts_used;
    header->records = records;
    header->names = names;
    header->texts = texts;
    return 0;
}

int write_raw_cache(int descriptor, const info_header *header) {
    const record_codec *codec = header->codec;
    std::vector<uint8_t> bytes(INFO_HEADER_SIZE + header->records_size);
    uint8_t head[INFO_HEADER_SIZE];
    encode_header(header, head);
    std::memcpy(bytes.data(), head, sizeof(head));
    const char *records = static_cast<const char *>(header->records);
    for (size_t i = 0; i < header->record_count; ++i) {
        codec->encode(records + i * codec->memory_size, bytes.data() + INFO_HEADER_SIZE + i * codec->file_size);
    }
    if (write_file_raw(descriptor, bytes.data(), bytes.size()) != 0) return -1;
    // An empty heap writes nothing, which matches read_heap taking no bytes for a used size of 0.
    if (header->name_heap_used && write_file_raw(descriptor, header->names, header->name_heap_used) != 0) return -1;
    if (header->text_heap_used && write_file_raw(descriptor, header->texts, header->text_heap_used) != 0) return -1;
    return 0;
}

// Only the three pointers change; the counts and used sizes in the header keep their values.
void release_info(info_header *header) {
    header->records = free_block(header->records);
    header->names = static_cast<char *>(free_block(header->names));
    header->texts = static_cast<char *>(free_block(header->texts));
}
