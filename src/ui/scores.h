// The high-score file: ranking, entering and showing scores.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int MAX_HISCORES = 100;
constexpr int SCORE_RECORD_SIZE = 128;

// One entry of the score file: NUL-terminated text fields in fixed slots, best entry first.
struct high_score {
    char what[8];      // version
    char pts[10];      // points, right-aligned so that byte order is numeric order
    char gold[10];
    char turns[10];
    char day[10];      // "@yyyymmdd", or "今日" for a live preview
    char who[16];      // full name
    char uid[8];       // user number
    char sex[2];       // "m" or "f"
    char p_r[3];       // race index
    char p_c[3];       // class index
    char cur_lev[4];
    char cur_dun[4];
    char max_lev[4];
    char max_dun[4];
    char how[32];      // cause of death
};
static_assert(sizeof(high_score) == SCORE_RECORD_SIZE);

// The score of the character: its highest experience and 100 points per level of its deepest descent.
int32_t score_points();

// The user number entered with a score: the running user's, unless a replay sets the recorded
// game's (score_user >= 0).
extern int64_t score_user;
uint32_t score_user_number();

// The open score file during the end of a game, or -1.
extern int score_fd;
// The rank the finished game took, or -1.
extern int score_rank;

int score_file_position(int rank);
int read_score(high_score *record);
int write_score(const high_score *record);
int find_score_rank(const high_score *record);
int insert_score(const high_score *record);

// The record of the character now in play, as the score file would hold it.
void build_score_record(high_score *record, bool preview);

int enter_score();
void show_scores(int from, int to, int highlight, const high_score *extra);
void display_scores_after_death();
void predict_score();
void show_scores_command();
