// The high-score file: ranking, entering and showing scores.
#include "ui/scores.h"


#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "data/records.h"
#include "data/game_state.h"
#include "foundation/clock.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"

// Keeps a table of up to 100 fixed-size records, best first, all of it reached through the shared
// descriptor score_fd. At the end of a game, enter_score builds a record, insert_score places it
// by points under an exclusive lock, and score_rank remembers the place for
// display_scores_after_death. predict_score ranks the living character without writing, and
// show_scores slips that record in among the stored ones. Whoever calls in must have score_fd open
// first; show_scores_command opens a read-only one for itself and puts the earlier one back.
int32_t score_points() { return player.max_exp + 100 * player.max_depth; }

// Not constant while a game ends: lock_current_score_file and swap_in_table may close it and put a
// newly opened descriptor in its place, so don't keep a copy across insert_score.
int score_fd = -1;
int score_rank = -1;

constexpr char SCORE_FILE_NAME[] = "scores.raw";
constexpr char SCORE_VERSION[] = "3.0.6";
// Stored in the cause field of a preview record and matched by exact text in show_score_entry, as
// is CAUSE_RETIRED; a changed wording would show old entries as killed by it.
constexpr char CAUSE_ALIVE[] = "nobody (yet!)";
constexpr char CAUSE_RETIRED[] = "Ripe Old Age";
constexpr char NO_SCORE_FILE[] = "スコア・ファイルが使用できません。";
// An entry takes three rows and a blank one, so five fill rows 2 to 20 and leave row 23 for the
// prompt.
constexpr int SCORES_PER_PAGE = 5;
// The low four bits of player.noscore; exclusion_message gives one reason for these and another
// for the bits above them.
constexpr uint16_t NOSCORE_WIZARD_MARKS = 0x000F;

// Ranks count from 0 and records have no header before them, so rank 3 starts at byte 3 * 128 =
// 384.
int score_file_position(int rank) {
    if (rank < 0) return -1;
    return seek_file_raw(score_fd, static_cast<long>(rank) * SCORE_RECORD_SIZE);
}

// Every field ends within its slot, whatever the file held.
static void terminate_fields(high_score *r) {
    char *fields[] = {r->what, r->pts, r->gold, r->turns, r->day, r->who, r->uid, r->sex,
                      r->p_r, r->p_c, r->cur_lev, r->cur_dun, r->max_lev, r->max_dun, r->how};
    // Must list the fields in the same order as the array above; the assertion compares only the
    // lengths, not the pairing.
    const size_t sizes[] = {sizeof(r->what), sizeof(r->pts), sizeof(r->gold), sizeof(r->turns),
                            sizeof(r->day), sizeof(r->who), sizeof(r->uid), sizeof(r->sex),
                            sizeof(r->p_r), sizeof(r->p_c), sizeof(r->cur_lev), sizeof(r->cur_dun),
                            sizeof(r->max_lev), sizeof(r->max_dun), sizeof(r->how)};
    static_assert(std::size(fields) == std::size(sizes));
    for (size_t i = 0; i < std::size(fields); ++i) fields[i][sizes[i] - 1] = '\0';
}

// Fields are terminated only after a successful read, so a caller must not use the record when the
// result is not 0.
int read_score(high_score *record) {
    int result = read_file_raw(score_fd, record, sizeof(*record));
    if (result == 0) terminate_fields(record);
    return result;
}

int write_score(const high_score *record) { return write_file_raw(score_fd, record, sizeof(*record)); }

// Records at the front of the open file that are whole, up to the table's size.
static int read_score_table(high_score *table) {
    // Reading stops at the first record that fails, so the count is also the index just past the
    // last whole entry. The caller holds the lock.
    int count = 0;
    if (score_file_position(0) != 0) return 0;
    while (count < MAX_HISCORES && read_score(&table[count]) == 0) ++count;
    return count;
}

// Where a record with these points goes among count entries: below every entry with as many or more.
static int rank_among(const high_score *table, int count, const high_score *record) {
    // Text comparison works because points are padded on the left with spaces, which sort below
    // digits: "       90" comes before "      100". An equal score keeps its earlier place above
    // the new one.
    int rank = 0;
    while (rank < count && std::strcmp(table[rank].pts, record->pts) >= 0) ++rank;
    // With 100 entries all at least as good, the rank would be 100; it is held to 99, so
    // insert_score lets the new record replace the last entry.
    return rank < MAX_HISCORES ? rank : MAX_HISCORES - 1;
}

// Gives the place the record would take without storing it. The lock covers only the reading,
// since the ranking works on the copy in memory.
int find_score_rank(const high_score *record) {
    if (score_fd < 0) return -1;
    high_score table[MAX_HISCORES];
    lock_file_raw(score_fd, FILE_LOCK_SHARED);
    if (score_file_position(0) != 0) {
        lock_file_raw(score_fd, FILE_UNLOCK);
        return -1;
    }
    int count = read_score_table(table);
    lock_file_raw(score_fd, FILE_UNLOCK);
    return rank_among(table, count, record);
}

static void score_file_path(char *buffer, size_t size) { join_path(buffer, size, dir_apex, SCORE_FILE_NAME); }

// After the lock is held: another game may have swapped a new file in while this one waited, so the
// descriptor moves to the file now at the path, locked in turn.
static bool lock_current_score_file(const char *path) {
    // Each pass locks the descriptor and checks that it is still the file at the path; device and
    // inode together identify a file. A mismatch opens the current file and goes round again, as
    // that one may be replaced too before its lock is granted. After eight passes it gives up with
    // false.
    for (int tries = 0; tries < 8; ++tries) {
        if (lock_file_raw(score_fd, FILE_LOCK_EXCLUSIVE) != 0) return false;
        struct stat held {}, named {};
        if (fstat(score_fd, &held) != 0) return false;
        // If nothing can be found at the path, the locked file is used as it is.
        if (stat(path, &named) != 0 || (held.st_dev == named.st_dev && held.st_ino == named.st_ino)) return true;
        int fresh = open_file_raw(path, FILE_READ_WRITE);
        if (fresh < 0) return true;  // keep the file we hold
        lock_file_raw(score_fd, FILE_UNLOCK);
        close_file_raw(score_fd);
        score_fd = fresh;
    }
    return false;
}

// The new table goes to a new file beside the old one and is renamed over it, so a crash leaves
// either the old table or the new one whole.
static bool swap_in_table(const char *path, const high_score *table, int count) {
    // Sixteen bytes beyond the longest path leave room for the ".new" suffix.
    char temp[DIR_PATH_MAX + 16];
    format_into(temp, sizeof(temp), "%s.new", path);
    struct stat held {};
    // The new file takes over the old one's permission bits, since the rename would otherwise
    // change who may open the table.
    mode_t mode = fstat(score_fd, &held) == 0 ? (held.st_mode & 07777) : 0644;
    // A temporary file left by an interrupted run is cleared out of the way of the new one.
    remove_file(temp);
    int fd = create_file_new(temp, mode);
    if (fd < 0) return false;
    // The mode given at creation is cut down by the process umask; this sets the bits in full.
    fchmod(fd, mode);
    // The data is synced before the rename, so the path doesn't come to name a file whose contents
    // have not reached the disk.
    bool written = write_file_raw(fd, table, sizeof(*table) * static_cast<size_t>(count)) == 0 && fsync(fd) == 0;
    close_file_raw(fd);
    if (!written || rename_file(temp, path) != 0) {
        remove_file(temp);
        return false;
    }
    // After the rename score_fd still refers to the replaced file, so it moves to the new one. The
    // old lock is let go only now: a game waiting on it then finds a different inode at the path
    // and follows. If the reopening fails the table is still stored, and the result stays true.
    int fresh = open_file_raw(path, FILE_READ_WRITE);
    if (fresh >= 0) {
        lock_file_raw(score_fd, FILE_UNLOCK);
        close_file_raw(score_fd);
        score_fd = fresh;
    }
    return true;
}

// Where no new file can be made beside it, the changed tail is written over the old in one piece.
static bool rewrite_tail(const high_score *table, int from, int count) {
    // Entries above the new one are unchanged, so writing starts at its rank. With 21 entries and
    // rank 4, 17 records or 2176 bytes go out from byte 512.
    if (score_file_position(from) != 0) return false;
    size_t bytes = sizeof(*table) * static_cast<size_t>(count - from);
    return write_file_raw(score_fd, table + from, bytes) == 0 && fsync(score_fd) == 0;
}

// Returns the rank taken, or -1 when the file is not open, can't be locked or can't be written.
// Lock, read, rank and write form one unit, so two games ending together don't lose each other's
// entry.
int insert_score(const high_score *record) {
    if (score_fd < 0) return -1;
    char path[DIR_PATH_MAX];
    score_file_path(path, sizeof(path));
    if (!lock_current_score_file(path)) {
        lock_file_raw(score_fd, FILE_UNLOCK);
        return -1;
    }
    // One slot more than the table holds, so that a full table can be shifted down before its last
    // entry drops off.
    high_score table[MAX_HISCORES + 1];
    int count = read_score_table(table);
    int rank = rank_among(table, count, record);
    std::memmove(&table[rank + 1], &table[rank], sizeof(*table) * static_cast<size_t>(count - rank));
    table[rank] = *record;
    // A full table stays at 100: the entry pushed to index 100 is left out of what gets written.
    if (count < MAX_HISCORES) ++count;
    // The tail is rewritten in place only when the swap failed; both take the table already
    // shifted and the new count.
    bool done = swap_in_table(path, table, count) || rewrite_tail(table, rank, count);
    lock_file_raw(score_fd, FILE_UNLOCK);
    return done ? rank : -1;
}

// Wider than a user number, so that -1 can mean unset while the full 32-bit range stays usable.
int64_t score_user = -1;

uint32_t score_user_number() { return score_user >= 0 ? static_cast<uint32_t>(score_user) : getuid(); }

// A preview differs from a final record in just two fields, the day and the cause of death.
void build_score_record(high_score *r, bool preview) {
    // Clearing first leaves zeros behind each text, so no stray memory goes into the file when the
    // record is written raw.
    std::memset(r, 0, sizeof(*r));
    format_into(r->what, sizeof(r->what), "%s", SCORE_VERSION);
    format_into(r->pts, sizeof(r->pts), "%9lu", static_cast<uint32_t>(score_points()));
    format_into(r->gold, sizeof(r->gold), "%9lu", static_cast<uint32_t>(player.au));
    format_into(r->turns, sizeof(r->turns), "%9lu", static_cast<uint32_t>(game_turn));
    if (preview) {
        copy_bounded(r->day, "今日", sizeof(r->day));
    } else {
        std::time_t now = clock_now();
        std::tm local {};
        localtime_r(&now, &local);
        // "@" and eight digits make nine characters, which with the NUL fill the ten-byte slot
        // exactly; show_score_entry knows the form by that length and the "@".
        std::strftime(r->day, sizeof(r->day), "@%Y%m%d", &local);
    }
    size_t end = 0;
    append_chars(r->who, sizeof(r->who), &end, op_ptr->full_name, sizeof(r->who) - 1);
    format_into(r->uid, sizeof(r->uid), "%7u", score_user_number());
    r->sex[0] = player.psex == 1 ? 'm' : 'f';
    format_into(r->p_r, sizeof(r->p_r), "%2d", static_cast<int>(player.prace));
    format_into(r->p_c, sizeof(r->p_c), "%2d", static_cast<int>(player.pclass));
    format_into(r->cur_lev, sizeof(r->cur_lev), "%3d", static_cast<int>(player.lev));
    format_into(r->cur_dun, sizeof(r->cur_dun), "%3d", static_cast<int>(player.depth));
    format_into(r->max_lev, sizeof(r->max_lev), "%3d", static_cast<int>(player.max_lev));
    format_into(r->max_dun, sizeof(r->max_dun), "%3d", static_cast<int>(player.max_depth));
    end = 0;
    append_chars(r->how, sizeof(r->how), &end, preview ? CAUSE_ALIVE : player.died_from, sizeof(r->how) - 1);
}

// The reason this game stays out of the table, or nullptr.
static const char *exclusion_message() {
    // The checks run in order and the first match gives the message, so a game with several marks
    // reports just one.
    if (player.noscore & NOSCORE_WIZARD_MARKS) return "ウィザード・モードではスコアが記録されません。";
    if (player.noscore & ~NOSCORE_WIZARD_MARKS) return "ゾルク・モードではスコアが記録されません。";
    // One option set in this block is enough to keep the game out.
    for (int i = OPTION_SCORE_START; i < OPTION_SCORE_START + OPTION_GROUP_SIZE; ++i) {
        if (op_ptr->opt[i]) return "詐欺をやった人はスコアが記録されません。";
    }
    // A winner is let in even with one of these two causes of death.
    if (!player.total_winner && text_equal(player.died_from, "強制終了"))
        return "強制終了のためスコアが記録されません。";
    if (!player.total_winner && text_equal(player.died_from, "途中終了"))
        return "途中終了のためスコアが記録されません。";
    return nullptr;
}

// Returns 0 when the game is not eligible or no file is open, and 1 once an insertion was tried.
// Whether it succeeded is told by score_rank, which is -1 after a failure.
int enter_score() {
    if (score_fd < 0) return 0;
    if (const char *why = exclusion_message()) {
        msg_print(why);
        message_flush();
        score_rank = -1;
        return 0;
    }
    high_score record;
    build_score_record(&record, false);
    score_rank = insert_score(&record);
    return 1;
}

static const char *race_name(int index) {
    // The index was parsed from text in the score file, so it is checked against the loaded
    // tables; an entry that doesn't fit them shows "?".
    if (!pr_info || !limits || index < 0 || index >= limits->max_player_races) return "?";
    const player_race &r = pr_info[index];
    // Names are offsets into one shared text block, and the option picks the English or the
    // Japanese offset.
    return pr_name ? pr_name + (op_ptr->opt[OPT_english_others] ? r.name : r.jp_name) : "?";
}

static const char *class_name(int index) {
    if (!pc_info || !limits || index < 0 || index >= limits->max_classes) return "?";
    const player_class &c = pc_info[index];
    return pc_name ? pc_name + (op_ptr->opt[OPT_english_others] ? c.name : c.jp_name) : "?";
}

static const char *skip_spaces(const char *text) {
    while (*text == ' ') ++text;
    return text;
}

// Draws one entry on three rows: points and character, fate and place, then user, day, gold and
// turns. Numbers are turned back from the padded text, which atoi accepts with leading spaces.
static void show_score_entry(const high_score *r, int place, int row, uint8_t colour) {
    char line[256];
    int level = std::atoi(r->cur_lev), max_level = std::atoi(r->max_lev);
    int depth = std::atoi(r->cur_dun), max_depth = std::atoi(r->max_dun);
    format_into(line, sizeof(line), "%3d.%9s  %sという名の%sの%s (レベル %d)", place, r->pts, r->who,
                race_name(std::atoi(r->p_r)), class_name(std::atoi(r->p_c)), level);
    size_t end = std::strlen(line);
    // The best level is added only where it differs from the final one, as with level 28 after a
    // drain from 30; the depth below follows the same rule.
    if (max_level > level) format_append(line, sizeof(line), &end, " (最高%dレベル)", max_level);
    c_put_str(colour, line, row, 0);

    const char *how = r->how;
    bool alive = text_equal(how, CAUSE_ALIVE), retired = text_equal(how, CAUSE_RETIRED);
    // Depth 0 is the town, which has its own wording instead of a floor number.
    if (depth) {
        if (alive) format_into(line, sizeof(line), "               まだ生きている (%d%s)", depth, "階");
        else if (retired) format_into(line, sizeof(line), "               勝利の後に引退 (%d%s)", depth, "階");
        else format_into(line, sizeof(line), "               %sに殺された (%d%s)", how, depth, "階");
    } else {
        if (alive) format_into(line, sizeof(line), "               まだ生きている (町)");
        else if (retired) format_into(line, sizeof(line), "               勝利の後に引退 (町)");
        else format_into(line, sizeof(line), "               %sに殺された (町)", how);
    }
    end = std::strlen(line);
    if (max_depth > depth) format_append(line, sizeof(line), &end, " (最高%d階)", max_depth);
    c_put_str(colour, line, row + 1, 0);

    char day[16];
    // Year, month and day start at offsets 1, 5 and 7 and come out joined by hyphens; text of
    // another form, such as a preview's, is copied as it stands.
    if (r->day[0] == '@' && std::strlen(r->day) == 9)
        format_into(day, sizeof(day), "%.4s-%.2s-%.2s", r->day + 1, r->day + 5, r->day + 7);
    else
        copy_bounded(day, r->day, sizeof(day));
    format_into(line, sizeof(line), "        (ユーザー:%s, 日付:%s, 所持金:%s, ターン:%s)", skip_spaces(r->uid), day,
                skip_spaces(r->gold), skip_spaces(r->turns));
    c_put_str(colour, line, row + 2, 0);
}

// Walks the file one record at a time, keeping none, because show_scores reads each entry again as
// it draws.
static int count_scores() {
    high_score r;
    int count = 0;
    if (score_file_position(0) != 0) return 0;
    while (count < MAX_HISCORES && read_score(&r) == 0) ++count;
    return count;
}

// Shows places from (counted from 0) up to but not including to, a page at a time. With extra,
// highlight is where that unsaved record appears, in green; without it, highlight marks a stored
// entry in yellow. A negative highlight marks none.
void show_scores(int from, int to, int highlight, const high_score *extra) {
    if (to < 0) to = 10;
    if (to > MAX_HISCORES) to = MAX_HISCORES;
    if (from < 0) from = 0;
    // Held until the last page is left, since entries are read while paging and must not shift
    // between reads.
    lock_file_raw(score_fd, FILE_LOCK_SHARED);
    int count = count_scores();
    // The live entry is shown among the others, pushing the rest down; the table still holds 100 at most.
    if (extra && highlight >= 0 && highlight <= count && count < MAX_HISCORES) ++count;
    if (to > count) to = count;

    for (int first = from; first < to; first += SCORES_PER_PAGE) {
        Term_clear();
        put_str("                       ヴェルマイア : 勇者の殿堂", 0, 0);
        if (first != from) {
            char head[32];
            format_into(head, sizeof(head), "( %d 位以下 )", first + 1);
            put_str(head, 0, 52);
        }
        for (int j = 0; j < SCORES_PER_PAGE && first + j < to; ++j) {
            int place = first + j;
            high_score r;
            const high_score *shown = &r;
            uint8_t colour = TERM_WHITE;
            if (extra && place == highlight) {
                shown = extra;
                colour = TERM_L_GREEN;
            } else {
                // Places below the live entry lie one further up in the file: with highlight 3,
                // place 4 reads record 3 and place 5 reads record 4.
                int stored = extra && highlight >= 0 && place > highlight ? place - 1 : place;
                if (score_file_position(stored) != 0 || read_score(&r) != 0) break;
                if (place == highlight) colour = TERM_YELLOW;
            }
            show_score_entry(shown, place + 1, 2 + 4 * j, colour);
        }
        prt("[ ESCで中断, その他のキーで続けます ]", 23, 17);
        if (inkey() == ESCAPE) break;
    }
    lock_file_raw(score_fd, FILE_UNLOCK);
}

void display_scores_after_death() {
    if (score_fd < 0) {
        msg_print(NO_SCORE_FILE);
        message_flush();
        return;
    }
    if (score_rank < 0) {
        show_scores(0, 10, -1, nullptr);
    } else if (score_rank > 9) {
        // A rank outside the first ten gets two views, the top five and then its surroundings:
        // rank 20 shows indexes 18 to 27, printed as places 19 to 28.
        show_scores(0, 5, score_rank, nullptr);
        show_scores(score_rank - 2, score_rank + 8, score_rank, nullptr);
    } else {
        show_scores(0, 15, score_rank, nullptr);
    }
}

void predict_score() {
    if (score_fd < 0) {
        msg_print(NO_SCORE_FILE);
        message_flush();
        return;
    }
    high_score record;
    build_score_record(&record, true);
    // A failed ranking gives -1, which takes the last branch and shows the table without the live
    // entry.
    int rank = find_score_rank(&record);
    if (rank > 9) {
        show_scores(0, 5, rank, &record);
        show_scores(rank - 2, rank + 8, rank, &record);
    } else {
        show_scores(0, 15, rank, &record);
    }
}

void show_scores_command() {
    char path[DIR_PATH_MAX];
    score_file_path(path, sizeof(path));
    // Everything below works through score_fd, so it is exchanged for the length of the command
    // and restored on both ways out.
    int held = score_fd;  // the death menu keeps the game's own descriptor open meanwhile
    score_fd = open_file_raw(path, FILE_READ);
    if (score_fd < 0) {
        score_fd = held;
        msg_print(NO_SCORE_FILE);
        message_flush();
        return;
    }
    screen_save();
    // Only a character still alive gets a predicted place; otherwise the whole table is shown.
    if (game_generated && !player.is_dead) predict_score();
    else show_scores(0, MAX_HISCORES, -1, nullptr);
    close_file_raw(score_fd);
    score_fd = held;
    screen_load();
}
