// Save files: writing the game to a new file swapped in for the old one, and loading it back.
#include "engine/savefile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "engine/game.h"
#include "engine/savefile_blocks.h"
#include "foundation/fault_point.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "monster/monster_list.h"
#include "object/object_list.h"
#include "player/player.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"

uint32_t save_extra, save_time;
uint16_t save_lives, save_count;
bool arg_wizard, arg_fiddle;

namespace {

constexpr size_t SAVE_FILE_LIMIT = 16u << 20;  // far above any real save; larger files are not read
constexpr size_t SAVE_PATH_BUFFER = sizeof(savefile_path) + 8;
// The save under the character's name, then the copies beside it, newest first.
constexpr const char *SAVE_FILE_SUFFIXES[] = {"", ".new", ".old"};

int note_row = 2;

// The whole file in memory; false when it cannot be read or is too large to be a save file.
bool read_whole(FILE *stream, std::vector<uint8_t> &bytes) {
    uint8_t block[16384];
    for (;;) {
        size_t got = std::fread(block, 1, sizeof(block), stream);
        bytes.insert(bytes.end(), block, block + got);
        if (bytes.size() > SAVE_FILE_LIMIT) return false;
        if (got < sizeof(block)) return std::ferror(stream) == 0;
    }
}

// How reading a save file went: all its bytes, some of them, or none because it could not be
// opened or is not there at all.
enum class read_result { READ, FAILED, UNOPENED, MISSING };

read_result read_save_bytes(const char *path, std::vector<uint8_t> &bytes) {
    bytes.clear();
    FILE *stream = open_file(path, "rb");
    if (!stream) return path_exists(path) ? read_result::UNOPENED : read_result::MISSING;
    bool ok = read_whole(stream, bytes);
    close_file(stream);
    return ok ? read_result::READ : read_result::FAILED;
}

// A whole save ends with the two sums of everything before them; a file cut short, or one whose
// bytes were changed, fails this without a byte of it being read into the game.
bool save_bytes_whole(const std::vector<uint8_t> &bytes) {
    if (bytes.size() < 4 + 8) return false;
    save_reader r;
    r.data = bytes.data();
    r.size = bytes.size();
    r.pos = 4;
    r.chain = bytes[3];
    while (r.pos < bytes.size() - 8) r.u8();
    uint32_t plain = r.plain_sum;
    if (r.u32() != plain) return false;
    uint32_t stored = r.stored_sum;
    return r.u32() == stored;
}

bool save_file_whole(const char *path) {
    std::vector<uint8_t> bytes;
    return read_save_bytes(path, bytes) == read_result::READ && save_bytes_whole(bytes);
}

// Files that older versions named in Shift_JIS take their UTF-8 names before anything is read.
void rename_legacy_files(const char *path) {
    char name[SAVE_PATH_BUFFER], legacy[SAVE_PATH_BUFFER];
    for (const char *suffix : SAVE_FILE_SUFFIXES) {
        format_into(name, sizeof(name), "%s%s", path, suffix);
        if (!path_exists(name) && legacy_path(legacy, sizeof(legacy), name) && path_exists(legacy))
            rename_file(legacy, name);
    }
}

// Where the save under the character's name is missing or not whole, the newest whole copy beside
// it: ".new" when a save was stopped after writing it, ".old" the save before. Empty when none.
const char *whole_copy_of(const char *path, std::vector<uint8_t> &bytes) {
    char copy[SAVE_PATH_BUFFER];
    for (const char *suffix : SAVE_FILE_SUFFIXES) {
        if (!suffix[0]) continue;
        format_into(copy, sizeof(copy), "%s%s", path, suffix);
        if (read_save_bytes(copy, bytes) == read_result::READ && save_bytes_whole(bytes)) return suffix;
    }
    bytes.clear();
    return "";
}

// The notes of a recovery, by why the save was not used and which copy was.
const char *recovery_note(bool missing, const char *suffix) {
    bool newest = std::strcmp(suffix, ".new") == 0;
    if (missing) {
        return newest ? "セーブ・ファイルがないので、中断されたセーブから復元しました。"
                      : "セーブ・ファイルがないので、ひとつ前のセーブから復元しました。";
    }
    return newest ? "セーブ・ファイルが壊れているので、中断されたセーブから復元しました。"
                  : "セーブ・ファイルが壊れているので、ひとつ前のセーブから復元しました。";
}

}  // namespace

void load_note(const char *text) {
    Term_erase_span(0, note_row, 255);
    prt(text, note_row, 0);
    Term_refresh();
    note_row = note_row >= 23 ? 2 : note_row + 1;
}

void (*save_written_hook)(const uint8_t *bytes, size_t n);

bool save_file_exists(const char *path) {
    char name[SAVE_PATH_BUFFER], legacy[SAVE_PATH_BUFFER];
    for (const char *suffix : SAVE_FILE_SUFFIXES) {
        format_into(name, sizeof(name), "%s%s", path, suffix);
        if (path_exists(name) || (legacy_path(legacy, sizeof(legacy), name) && path_exists(legacy))) return true;
    }
    return false;
}

// The new file is complete on the disk before it takes the character's name, and the name always
// holds a whole save: the rename over it is atomic. The save it replaces is kept as ".old".
bool save_game_file() {
    if (!savefile_path[0]) return false;
    char new_path[SAVE_PATH_BUFFER], old_path[SAVE_PATH_BUFFER];
    format_into(new_path, sizeof(new_path), "%s.new", savefile_path);
    format_into(old_path, sizeof(old_path), "%s.old", savefile_path);

    remove_file(new_path);
    int fd = create_file_new(new_path, 0644);
    if (fd < 0) return false;
    fault_point("save-created");
    if (!player.is_dead) {
        compact_objects(0);
        compact_monsters(0);
    }
    save_writer w;
    write_save_file(w);
    size_t half = w.bytes.size() / 2;
    bool ok = write_file_raw(fd, w.bytes.data(), half) == 0;
    fault_point("save-half-written");
    ok = ok && write_file_raw(fd, w.bytes.data() + half, w.bytes.size() - half) == 0;
    fault_point("save-written");
    ok = ok && sync_file_raw(fd) == 0;
    ok = close_file_raw(fd) == 0 && ok;
    if (!ok) {
        remove_file(new_path);
        return false;
    }
    fault_point("save-synced");

    if (save_file_whole(savefile_path)) {  // a damaged file is not worth keeping over the copy there
        remove_file(old_path);
        link_or_copy_file(savefile_path, old_path);
    }
    fault_point("save-kept-old");
    if (rename_file(new_path, savefile_path) != 0) {
        remove_file(new_path);
        return false;
    }
    fault_point("save-renamed");
    if (sync_directory_of(savefile_path) != 0) return false;  // the rename may not outlast a crash
    fault_point("save-done");
    if (save_written_hook) save_written_hook(w.bytes.data(), w.bytes.size());
    game_loaded = true;
    return true;
}

bool load_game_file() {
    game_turn = 0;
    player.is_dead = false;
    game_loaded = false;  // only a living character read from the file below sets it again
    if (!savefile_path[0]) return true;

    rename_legacy_files(savefile_path);
    std::vector<uint8_t> bytes;
    read_result read = read_save_bytes(savefile_path, bytes);
    const char *recovered_from = "";
    bool name_missing = false;
    // A save that is there but cannot be read is an error, never replaced by a copy or a new character.
    if (read == read_result::MISSING || (read == read_result::READ && !save_bytes_whole(bytes))) {
        std::vector<uint8_t> copy;
        recovered_from = whole_copy_of(savefile_path, copy);
        if (recovered_from[0]) {
            bytes.swap(copy);
            name_missing = read == read_result::MISSING;
            read = read_result::READ;
        }
    }
    if (read == read_result::MISSING) {
        msg_print("セーブ・ファイルがありません。");
        message_flush();
        return true;
    }

    sf_major = sf_minor = sf_patch = sf_extra = 0;
    const char *reason = nullptr;
    if (read == read_result::UNOPENED) {
        reason = "セーブ・ファイルをオープンできません";
    } else {
        bool read_ok = read == read_result::READ;
        if (bytes.size() < 4) {
            reason = "セーブ・ファイルを読めません";
        } else {
            sf_major = bytes[0];
            sf_minor = bytes[1];
            sf_patch = bytes[2];
            sf_extra = bytes[3];
            note_row = 2;
            Term_clear();
            if (older_than(2, 9, 0)) {
                reason = "セーブ・ファイルが古すぎます";
            } else if (!older_than(3, 0, 6)) {
                reason = "未来のバージョンのセーブ・ファイルです";
            } else {
                save_reader r;
                r.data = bytes.data();
                r.size = bytes.size();
                if (!read_ok || !read_save_body(r) || r.failed) reason = "セーブ・ファイルを解析できません";
                else if (!game_turn) reason = "セーブ・ファイルが壊れています";
            }
        }
    }
    if (reason) {
        msg_print_fmt("%d.%d.%d 用のセーブ・ファイル読み込み中にエラー発生(%s)", int32_t{sf_major},
                      int32_t{sf_minor}, int32_t{sf_patch}, reason);
        message_flush();
        return false;
    }

    if (recovered_from[0]) {
        if (std::strcmp(recovered_from, ".new") == 0) {  // the save that was stopped is finished
            char new_path[SAVE_PATH_BUFFER];
            format_into(new_path, sizeof(new_path), "%s.new", savefile_path);
            if (rename_file(new_path, savefile_path) == 0) sync_directory_of(savefile_path);
        }
        msg_print(recovery_note(name_missing, recovered_from));
        message_flush();
    }

    if (sf_major != SAVE_MAJOR || sf_minor != SAVE_MINOR || sf_patch != SAVE_PATCH) {
        msg_print_fmt("バージョン %d.%d.%d 用のセーブ・ファイルを変換しました。", int32_t{sf_major},
                      int32_t{sf_minor}, int32_t{sf_patch});
        message_flush();  // read before the start of play writes over the top row
    }

    if (!player.is_dead) {
        game_loaded = true;
        if (player.chp >= 0) copy_bounded(player.died_from, "(元気に生きている)", sizeof(player.died_from));
    } else if (arg_wizard) {
        game_loaded = true;
    } else {
        player.is_dead = false;
        ++save_lives;
        last_level_turn = 0;
        game_turn = 0;
    }
    return true;
}
