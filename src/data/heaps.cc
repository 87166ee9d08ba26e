// The two string heaps of an info file, the expected header, and the texts of the parse results.
#include <cstring>

#include "data/info_header.h"

namespace {

// Packs the strings of an info file into two growing heaps and prepares the header that describes
// them. The used counter of a heap is the offset of its last NUL, so a new string starts one byte
// further on, and both add functions check the room before they copy anything. Parsers turn a
// refusal into an error code, whose text is looked up here.
constexpr int PARSE_ERROR_COUNT = 16;
constexpr const char *parse_error_texts[PARSE_ERROR_COUNT] = {
    "エラーなし",
    "文法エラー",
    "古いファイル",
    "記録ヘッダがない",
    "不連続レコード",
    "おかしなフラグ存在",
    "未定義命令",
    "メモリ不足",
    "設定値範囲外",
    "引数不足",
    "引数過剰",
    "配置エントリ過剰",
    "不正な魔法頻度",
    "不正なアイテム数(0-99)",
    "エントリ過剰",
    "巨大な地下室",
};

constexpr uint32_t HEAP_SLACK = 8;

bool heap_has_room(uint32_t used, size_t length, uint32_t max) {
    // Summed in 64 bits so it cannot wrap. With 10 used and a length of 20, max must be at least
    // 38, while the copy ends at byte 31.
    return uint64_t{used} + length + HEAP_SLACK <= max;
}

}  // namespace

const char *parse_error_text(int code) {
    if (code < 1 || code >= PARSE_ERROR_COUNT) return "未知";
    return parse_error_texts[code];
}

// Byte 0 of a heap stays NUL, so offset 0 reads as no text; one NUL ends every string.
uint32_t add_name(info_header *header, const char *text) {
    size_t length = std::strlen(text);
    if (!heap_has_room(header->name_heap_used, length, header->name_heap_max)) return 0;
    uint32_t offset = header->name_heap_used + 1;
    std::memcpy(header->names + offset, text, length + 1);
    header->name_heap_used += static_cast<uint32_t>(length) + 1;
    return offset;
}

bool add_text(info_header *header, uint32_t *slot, const char *text) {
    size_t length = std::strlen(text);
    if (!heap_has_room(header->text_heap_used, length, header->text_heap_max)) return false;
    if (*slot == 0) {
        *slot = header->text_heap_used + 1;
        std::memcpy(header->texts + *slot, text, length + 1);
        header->text_heap_used += static_cast<uint32_t>(length) + 1;
    } else {
        // Only the newest text can grow, since the copy lands at the end of the heap whatever
        // *slot says.
        std::memcpy(header->texts + header->text_heap_used, text, length + 1);  // over the last NUL
        header->text_heap_used += static_cast<uint32_t>(length);
    }
    return true;
}

// Overwrites the pointers without freeing them, so release the old blocks first.
void init_info_header(info_header *header, uint16_t count, const record_codec *codec) {
    *header = info_header{};
    std::memcpy(header->version, INFO_VERSION, sizeof(INFO_VERSION));
    header->record_count = count;
    header->record_size = codec->file_size;
    header->header_size = INFO_HEADER_SIZE;
    header->records_size = uint32_t{count} * codec->file_size;
    header->codec = codec;
}
