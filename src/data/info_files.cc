// Loading the thirteen info files at start-up, each from its raw cache or its text file.
#include "data/info_files.h"

#include <unistd.h>

#include "data/parse.h"
#include "data/parsers.h"
#include "data/raw_cache.h"
#include "data/records.h"
#include "foundation/dirs.h"
#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "foundation/report.h"

namespace {

// Loads each info file through one table row that gives its record codec, record count, parsers
// and the globals to set. init_info_file sizes a header from the limits, load_info_file fills it
// from the raw cache or by parsing the text, and the row's publish step then points the globals
// into the header's blocks. The limits file must come first, because the other counts and heap
// capacities are read from it. A freshly parsed file is saved as a cache and read back before use.
// The headers own the memory, and the globals only borrow it.
struct info_file {
    const char *name;
    record_codec codec;
    uint32_t (*count)(const info_limits &l);
    line_parser_fn line_parser;
    end_parser_fn end_parser;
    void (*publish)(info_header *h);  // points the file's globals at what was loaded
};

// Indexed by info_file_id, so the rows must stay in the order of that enum: a swapped pair would
// load one file with the parser and globals of another. The count functions widen to 32 bits
// before they multiply, which lets init_info_file see a product that is too large for 16 bits.
const info_file info_files[INFO_FILE_COUNT] = {
    {"limits", make_codec<info_limits, 36>(), [](const info_limits &) { return 1u; }, parse_limits_line, nullptr,
     [](info_header *h) { limits = header_records<info_limits>(h); }},
    {"terrain", make_codec<terrain_type, 20>(), [](const info_limits &l) { return uint32_t{l.max_terrain}; },
     parse_terrain_line, nullptr,
     [](info_header *h) {
         terrain_info = header_records<terrain_type>(h);
         terrain_name = h->names;
         terrain_text = h->texts;
     }},
    {"object", make_codec<object_kind, 64>(), [](const info_limits &l) { return uint32_t{l.max_kinds}; },
     parse_object_line, nullptr,
     [](info_header *h) {
         k_info = header_records<object_kind>(h);
         k_name = h->names;
         k_text = h->texts;
     }},
    {"artifact", make_codec<artifact_type, 56>(), [](const info_limits &l) { return uint32_t{l.max_artifacts}; },
     parse_artifact_line, nullptr,
     [](info_header *h) {
         a_info = header_records<artifact_type>(h);
         a_name = h->names;
         a_text = h->texts;
     }},
    {"ego_item", make_codec<ego_item_type, 48>(), [](const info_limits &l) { return uint32_t{l.max_egos}; },
     parse_ego_item_line, nullptr,
     [](info_header *h) {
         e_info = header_records<ego_item_type>(h);
         e_name = h->names;
         e_text = h->texts;
     }},
    {"monster", make_codec<monster_race, 76>(), [](const info_limits &l) { return uint32_t{l.max_monster_races}; },
     parse_monster_line, nullptr,
     [](info_header *h) {
         mr_info = header_records<monster_race>(h);
         mr_name = h->names;
         mr_text = h->texts;
     }},
    {"vault", make_codec<vault_plan, 12>(), [](const info_limits &l) { return uint32_t{l.max_vaults}; },
     parse_vault_line, parse_vault_end,
     [](info_header *h) {
         vault_info = header_records<vault_plan>(h);
         vault_name = h->names;
         vault_text = h->texts;
     }},
    {"p_hist", make_codec<hist_type, 8>(), [](const info_limits &l) { return uint32_t{l.max_history}; },
     parse_history_line, nullptr,
     [](info_header *h) {
         hist_info = header_records<hist_type>(h);
         hist_text = h->texts;
     }},
    {"p_race", make_codec<player_race, 68>(), [](const info_limits &l) { return uint32_t{l.max_player_races}; },
     parse_player_race_line, nullptr,
     [](info_header *h) {
         pr_info = header_records<player_race>(h);
         pr_name = h->names;
         pr_text = h->texts;
     }},
    {"p_class", make_codec<player_class, 436>(), [](const info_limits &l) { return uint32_t{l.max_classes}; },
     parse_player_class_line, nullptr,
     [](info_header *h) {
         pc_info = header_records<player_class>(h);
         pc_name = h->names;
         pc_text = h->texts;
     }},
    {"shop_own", make_codec<store_owner, 16>(),
     [](const info_limits &l) { return uint32_t{l.owners_per_store} * STORE_COUNT; }, parse_shop_owner_line, nullptr,
     [](info_header *h) {
         owner_info = header_records<store_owner>(h);
         owner_name = h->names;
     }},
    {"cost_adj", make_codec<uint8_t, 1>(),
     [](const info_limits &l) { return uint32_t{l.max_player_races} * l.max_player_races; }, parse_cost_adj_line,
     nullptr, [](info_header *h) { price_adj = header_records<uint8_t>(h); }},
    {"flavor", make_codec<flavor_type, 20>(), [](const info_limits &l) { return uint32_t{l.max_flavors}; },
     parse_flavor_line, nullptr,
     [](info_header *h) {
         flavor_info = header_records<flavor_type>(h);
         flavor_name = h->names;
         flavor_text = h->texts;
     }},
};

// Static, so the pointers are null before the first load, and pointers handed out by
// info_file_header stay valid for the whole run.
info_header info_headers[INFO_FILE_COUNT];

constexpr int CACHE_PERMISSION = 0644;

// Three lines on what went wrong and where, then the end of the program.
[[noreturn]] void report_parse_error(const char *name, int code, const char *line) {
    // error_line and error_index were left by parse_info_text. When the end parser fails, they
    // name the last line read and the last record begun.
    info_message(format_shared("'%s.txt'ファイルの %d 行目にエラー", name, error_line));
    info_message(format_shared("レコード %d に '%s' のエラーがあります。", error_index, parse_error_text(code)));
    info_message(format_shared("構文 '%s'。", line));
    quit_program_fmt("'%s.txt'ファイルにエラー。", name);
}

// The cache goes to a new name and is renamed into place only when every byte is written,
// so a full disk or a crash never leaves a short cache under the real name. The new name is the
// process's own: games starting together each write theirs, and the last rename wins whole.
bool save_cache(const char *path, const info_header *header) {
    char temp[DIR_PATH_MAX];
    // For a path ending in monster.raw and process 4242 the name ends in monster.raw.4242.new. It
    // stays in the same directory as the real file, so the rename does not have to cross file
    // systems.
    format_into(temp, sizeof(temp), "%s.%d.new", path, static_cast<int>(getpid()));
    remove_file(temp);  // left by an interrupted run of a process with this number
    int out = create_file_new(temp, CACHE_PERMISSION);
    if (out < 0) {
        show_note_fmt("'%s'ファイルを作成できません！", utf8_to_sjis(path).c_str());  // paths are UTF-8
        return false;
    }
    bool written = write_raw_cache(out, header) == 0;
    // The close comes first in the condition so that it runs even after a failed write; the other
    // way round the descriptor would leak. A failed close counts as a failed write, since some
    // errors are reported only then.
    written = close_file_raw(out) == 0 && written;
    // The rename is tried only after a complete write, so on failure any older cache keeps its
    // place.
    if (!written || rename_file(temp, path) != 0) {
        remove_file(temp);
        show_note_fmt("'%s'ファイルに書き込めません！", utf8_to_sjis(path).c_str());
        return false;
    }
    return true;
}

}  // namespace

// The id is not checked: it must be below INFO_FILE_COUNT.
const char *info_file_name(info_file_id id) { return info_files[id].name; }

// Each return gives 0, because a failure that leaves no usable data ends the program instead. The
// header must already hold its count, codec, capacities and parsers.
int load_info_file(const char *name, info_header *header) {
    char file_name[64], raw_path[DIR_PATH_MAX], text_path[DIR_PATH_MAX];
    format_into(file_name, sizeof(file_name), "%s.raw", name);
    join_path(raw_path, sizeof(raw_path), dir_data, file_name);
    format_into(file_name, sizeof(file_name), "%s.txt", name);
    join_path(text_path, sizeof(text_path), dir_edit, file_name);

    int in = open_file_raw(raw_path, FILE_READ);
    if (in >= 0) {
        // The age test comes first, so a cache older than its text is not read at all. A cache
        // that fails to read is treated like a missing one, and the text is parsed instead.
        bool loaded = text_is_newer(in, file_name) == 0 && read_raw_cache(in, header) == 0;
        close_file_raw(in);
        if (loaded) return 0;
    }

    // Drops whatever a failed cache read may have left before new blocks replace it.
    release_info(header);
    // Zeroed, because record numbers in the text may skip: a record without lines of its own stays
    // all zero.
    header->records = alloc_zeroed(header->record_count * header->codec->memory_size);
    // The limits file has a capacity of 0 and still gets one zero byte, so offset 0 reads as an
    // empty string there too.
    header->names = static_cast<char *>(alloc_zeroed(header->name_heap_max ? header->name_heap_max : 1));
    header->texts = static_cast<char *>(alloc_zeroed(header->text_heap_max ? header->text_heap_max : 1));

    FILE *text = open_file(text_path, "r");
    if (!text) quit_program_fmt("'%s.txt'ファイルをオープンできません。", name);
    char line[INFO_LINE_SIZE];
    // The line buffer belongs to this function so that the offending line is still at hand for the
    // error report.
    int result = parse_info_text(text, line, header, header->line_parser);
    close_file(text);
    if (result != PARSE_OK) report_parse_error(name, result, line);

    if (!save_cache(raw_path, header)) return 0;  // the parsed data serves this run

    // The game always runs on what was read back, so a cache that loads is a cache that works.
    release_info(header);
    in = open_file_raw(raw_path, FILE_READ);
    // There is no falling back from here on, as the parsed copy has just been released.
    if (in < 0) quit_program_fmt("'%s.raw'ファイルをロードできません。", name);
    result = read_raw_cache(in, header);
    close_file_raw(in);
    if (result != 0) quit_program_fmt("'%s.raw'ファイルを解析できません。", name);
    return 0;
}

// Returns non-zero of its own accord only when the limits are not loaded yet. Loading a file again
// is allowed: its old blocks are released first, and its globals are stale until publish runs.
int init_info_file(info_file_id id) {
    const info_file &f = info_files[id];
    if (id != INFO_LIMITS && !limits) return 1;
    // The limits file cannot ask itself for its size, as limits may still be null here, so its
    // single record is fixed.
    uint32_t count = id == INFO_LIMITS ? 1 : f.count(*limits);
    // Checked before the cast below, which would cut the count to 16 bits. The cost_adj count is
    // the square of the race count, so 256 races would need 65536 records, one too many.
    if (count > UINT16_MAX) quit_program_fmt("'limits.txt'ファイルの値では '%s' の件数が多すぎます。", f.name);

    info_header *header = &info_headers[id];
    release_info(header);
    init_info_header(header, static_cast<uint16_t>(count), &f.codec);
    header->line_parser = f.line_parser;
    header->end_parser = f.end_parser;
    // These capacities come from the limits record, so the limits file itself keeps the zeros set
    // by init_info_header.
    if (id != INFO_LIMITS) {
        header->name_heap_max = limits->name_heap_max;
        header->text_heap_max = limits->text_heap_max;
    }
    int result = load_info_file(f.name, header);
    // Must follow the load, which may free and replace the blocks several times before it settles.
    if (result == 0) f.publish(header);
    return result;
}

void release_info_files() {
    // Runs backwards so that the limits go last.
    for (int id = INFO_FILE_COUNT - 1; id >= 0; --id) {
        info_header *header = &info_headers[id];
        release_info(header);
        info_header empty{};
        empty.codec = header->codec;
        // Publishing a header without blocks sets the file's globals to null, so none is left
        // pointing at freed memory. With limits null again, init_info_file refuses other files
        // until the limits are reloaded.
        info_files[id].publish(&empty);
    }
}

const info_header *info_file_header(info_file_id id) { return &info_headers[id]; }
