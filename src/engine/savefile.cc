// Save files: writing the game to a new file swapped in for the old one, and loading it back.
#include "engine/savefile.h"

#include <cstdio>
#include <vector>

#include "dungeon/cave.h"
#include "dungeon/generate.h"
#include "engine/game.h"
#include "engine/savefile_blocks.h"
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

int note_row = 2;

bool write_whole(FILE *stream, const std::vector<uint8_t> &bytes) {
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    ok = std::fflush(stream) == 0 && ok;
    ok = std::ferror(stream) == 0 && ok;
    return close_file(stream) == 0 && ok;
}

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

}  // namespace

void load_note(const char *text) {
    Term_erase_span(0, note_row, 255);
    prt(text, note_row, 0);
    Term_refresh();
    note_row = note_row >= 23 ? 2 : note_row + 1;
}

bool save_game_file() {
    if (!savefile_path[0]) return false;
    char new_path[1100], old_path[1100];
    format_into(new_path, sizeof(new_path), "%s.new", savefile_path);
    format_into(old_path, sizeof(old_path), "%s.old", savefile_path);

    remove_file(new_path);
    int fd = create_file_new(new_path, 0644);
    if (fd < 0) return false;
    if (close_file_raw(fd) != 0) {
        remove_file(new_path);
        return false;
    }
    FILE *stream = open_file(new_path, "wb");
    if (!stream) {
        remove_file(new_path);
        return false;
    }
    if (!player.is_dead) {
        compact_objects(0);
        compact_monsters(0);
    }
    save_writer w;
    write_save_file(w);
    if (!write_whole(stream, w.bytes)) {
        remove_file(new_path);
        return false;
    }

    // The old file stays as ".old" until the new one holds its name; a failed swap puts it back.
    remove_file(old_path);
    bool kept_old = rename_file(savefile_path, old_path) == 0;
    if (rename_file(new_path, savefile_path) != 0) {
        if (kept_old) rename_file(old_path, savefile_path);
        return false;
    }
    if (kept_old) remove_file(old_path);
    game_loaded = true;
    return true;
}

bool load_game_file() {
    game_turn = 0;
    player.is_dead = false;
    if (!savefile_path[0]) return true;

    FILE *probe = open_file(savefile_path, "rb");
    if (!probe) {
        msg_print("セーブ・ファイルがありません。");
        message_flush();
        return true;
    }
    close_file(probe);

    sf_major = sf_minor = sf_patch = sf_extra = 0;
    const char *reason = nullptr;
    std::vector<uint8_t> bytes;
    FILE *stream = open_file(savefile_path, "rb");
    if (!stream) {
        reason = "セーブ・ファイルをオープンできません";
    } else {
        bool read_ok = read_whole(stream, bytes);
        close_file(stream);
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
