// Stats by points or by rolling (with the automatic roller), and the rolls that follow them:
// hit points, history, age, height, weight and gold.
#include <cstdlib>
#include <cstring>

#include "engine/birth.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "player/player.h"
#include "player/sex.h"
#include "player/stats.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/char_sheet.h"
#include "ui/help.h"

// Fills in the global player at birth, with stats either bought with points or rolled, and then
// the level, hit points, background and gold that go with them. On the dice path roll_stats runs
// first and leaves the adjusted stats in birth_stat_use, which auto_roll tests against the
// minimums and roll_gold prices. roll_gold also reads player.sc, so it has to follow roll_history.
// The point path sets its gold from the points left instead. previous_roll keeps the one roll that
// can be brought back. Both interactive loops return true when the player accepts and false on
// 'S'.
int16_t birth_stat_use[A_MAX];
previous_roll_type previous_roll;

constexpr int ROLLER_ROUND_LIMIT = 999999;
constexpr int HISTORY_CHART_LIMIT = 64;  // a damaged chain of charts ends here

int birth_stat_adjust(int stat) { return pr_info[player.prace].r_adj[stat] + pc_info[player.pclass].c_adj[stat]; }

// Stats above 18 are held as 18 plus the part after the slash, so 18/50 is 68. Gains from 18 up to
// 107 are random unless best is set, which takes the top of each range (15 + 5 and 6 + 2). With
// best and 3 steps, 17 becomes 18, then 38, then 58. The loop stops raising at 118.
int adjust_birth_stat(int value, int steps, bool best) {
    // Penalties and the maximize option use no dice here, so best makes no difference to them.
    if (steps < 0 || op_ptr->opt[OPT_adult_maximize]) return modify_stat(value, steps);
    for (int i = 0; i < steps; ++i) {
        if (value <= 17) {
            value++;
        } else if (value <= 87) {
            value += best ? 20 : randint(15) + 5;
        } else if (value <= 107) {
            value += best ? 8 : randint(6) + 2;
        } else if (value < 118) {
            value++;
        }
    }
    return value;
}

// Each stat is 5 plus three dice of 3, 4 and 5 sides, so a bare roll lies between 8 and 17.
// ask_roller_minimums relies on that 17 as the highest start.
void roll_stats() {
    constexpr int DICE = 3 * A_MAX;
    int dice[DICE];
    for (;;) {
        int sum = 0;
        for (int i = 0; i < DICE; ++i) sum += dice[i] = randint(3 + i % 3);
        // All the dice are thrown again until their sum lies in 43 to 53, so a high stat is paid
        // for by lower ones.
        if (sum >= 43 && sum <= 53) break;
    }
    bool maximize = op_ptr->opt[OPT_adult_maximize];
    for (int j = 0; j < A_MAX; ++j) {
        int roll = 5 + dice[3 * j] + dice[3 * j + 1] + dice[3 * j + 2];
        int adjust = birth_stat_adjust(j);
        // Under maximize the player keeps the bare roll and only birth_stat_use carries the
        // adjustment; otherwise both hold the adjusted value. Code that compares or prices stats
        // should read birth_stat_use, which is adjusted either way.
        if (maximize) {
            player.stat_max[j] = player.stat_cur[j] = static_cast<int16_t>(roll);
            birth_stat_use[j] = static_cast<int16_t>(modify_stat(roll, adjust));
        } else {
            int value = adjust_birth_stat(roll, adjust, false);
            player.stat_max[j] = player.stat_cur[j] = birth_stat_use[j] = static_cast<int16_t>(value);
        }
    }
}

void roll_hitpoints() {
    player.lev = player.max_lev = 1;
    player.expfact = static_cast<uint8_t>(pr_info[player.prace].r_exp + pc_info[player.pclass].c_exp);
    int hitdie = pr_info[player.prace].r_mhp + pc_info[player.pclass].c_mhp;
    if (hitdie < 1) hitdie = 1;  // damaged content: the bounds below would never meet
    player.hitdie = static_cast<uint8_t>(hitdie);
    player.mhp = static_cast<int16_t>(hitdie);
    // An average level gains (hitdie + 1) / 2, so the bounds at 3/8 and 5/8 of the spread sit
    // evenly round the expected total. With a hitdie of 1 both equal PY_MAX_LEVEL, and the first
    // try meets them.
    int low = (PY_MAX_LEVEL * (hitdie - 1) * 3) / 8 + PY_MAX_LEVEL;
    int high = (PY_MAX_LEVEL * (hitdie - 1) * 5) / 8 + PY_MAX_LEVEL;
    player.player_hp[0] = static_cast<int16_t>(hitdie);
    // player_hp is a running total built on entry 0, and a total outside the bounds discards the
    // whole table, not just its last level.
    do {
        for (int i = 1; i < PY_MAX_LEVEL; ++i)
            player.player_hp[i] = static_cast<int16_t>(player.player_hp[i - 1] + randint(hitdie));
    } while (player.player_hp[PY_MAX_LEVEL - 1] < low || player.player_hp[PY_MAX_LEVEL - 1] > high);
}

// The first line of the chart whose roll reaches r, in file order; -1 when the chart has none.
static int history_line(int chart, int r) {
    // File order decides the odds: with lines at 20, 60 and 100, a roll of 45 takes the second,
    // which therefore has a 40% chance.
    for (int i = 0; i < limits->max_history; ++i) {
        if (hist_info[i].chart == chart && hist_info[i].roll >= r) return i;
    }
    return -1;
}

void roll_history() {
    // append_bounded only adds to the text, so a reroll would otherwise continue the last history.
    player.history_text[0] = '\0';
    int social = randint(4);
    int chart = pr_info[player.prace].hist;
    for (int steps = 0; chart && steps < HISTORY_CHART_LIMIT; ++steps) {
        int line = history_line(chart, randint(100));
        if (line < 0) break;
        append_bounded(player.history_text, hist_text + hist_info[line].text, sizeof(player.history_text));
        // A bonus of 50 is neutral. Starting from 3, lines with 65 and 40 give 3 + 15 - 10 = 8.
        social += hist_info[line].bonus - 50;
        chart = hist_info[line].next;
    }
    player.sc = static_cast<int16_t>(social < 1 ? 1 : social > 100 ? 100 : social);
}

void roll_age_height_weight() {
    const player_race &r = pr_info[player.prace];
    player.age = static_cast<int16_t>(r.b_age + randint(r.m_age));
    if (player.psex == SEX_MALE) {
        player.ht = Rand_normal(r.m_b_ht, r.m_m_ht);
        player.wt = Rand_normal(r.m_b_wt, r.m_m_wt);
    } else {
        player.ht = Rand_normal(r.f_b_ht, r.f_m_ht);
        player.wt = Rand_normal(r.f_b_wt, r.f_m_wt);
    }
}

void roll_gold() {
    // With sc 50 and a die of 40 this is 640; a stat of 17 then takes 90 and one of 18/30 takes
    // 200, leaving 350.
    int gold = player.sc * 6 + randint(100) + 300;
    for (int16_t v : birth_stat_use) {
        if (v >= 18 + 50) {
            gold -= 300;
        } else if (v >= 18 + 20) {
            gold -= 200;
        } else if (v > 18) {
            gold -= 150;
        } else {
            // Only stats below 8 add gold; 8 itself changes nothing and 18 costs 100.
            gold += (8 - v) * 10;
        }
    }
    player.au = gold < 100 ? 100 : gold;
}

// The derived values the character sheet shows, with full hit points and mana.
static void show_birth_sheet() {
    player.update |= PU_BONUS | PU_HP;
    // Has to run before the two copies below, or they would take maximums that are not yet brought
    // up to date.
    update_stuff();
    player.chp = player.mhp;
    player.csp = player.msp;
    display_character_sheet(0);
}

// Adds up the cost and, as a side effect, writes the stats into the player. Costs go by the bought
// value, before race and class, and each value must stay between POINT_BUY_LOW and POINT_BUY_HIGH
// to index point_costs.
static int point_total(const int *values) {
    bool maximize = op_ptr->opt[OPT_adult_maximize];
    int total = 0;
    for (int i = 0; i < A_MAX; ++i) {
        int v = maximize ? values[i] : modify_stat(values[i], birth_stat_adjust(i));
        player.stat_max[i] = player.stat_cur[i] = static_cast<int16_t>(v);
        total += point_costs[values[i] - POINT_BUY_LOW];
    }
    return total;
}

bool point_based_stats() {
    int values[A_MAX];
    for (int &v : values) v = POINT_BUY_LOW;
    int cursor = 0;
    // Rolled once, before the loop, so changing stats does not reroll the body or the background.
    roll_hitpoints();
    roll_age_height_weight();
    roll_history();
    for (;;) {
        int total = point_total(values);
        // Only the stat under the cursor can have just gone up, so lowering it takes back the last
        // step; the next pass through point_total then corrects the player's stats too.
        if (total > POINT_BUY_LIMIT) {
            bell("Excessive stats!");
            values[cursor]--;
            continue;
        }
        // Unspent points become gold: 4900 at a total of 0, and 100 at 48.
        player.au = 4900 - 100 * total;
        show_birth_sheet();
        put_str("コスト", 2, 72);
        for (int i = 0; i < A_MAX; ++i) put_str(format_shared("%4d", point_costs[values[i] - POINT_BUY_LOW]), 3 + i, 74);
        prt(format_shared("総コスト %2d/48:  2/8 で移動, 4/6 で変更, リターンキーで決定", total), 0, 0);
        Term_move_to(78, 3 + cursor);

        char key = inkey();
        if (key == 'Q') quit_program(nullptr);
        if (key == '\r' || key == '\n') return true;
        if (key == 'S') return false;
        if (key == '8') cursor = (cursor + A_MAX - 1) % A_MAX;
        if (key == '2') cursor = (cursor + 1) % A_MAX;
        if (key == '4' && values[cursor] > POINT_BUY_LOW) values[cursor]--;
        if (key == '6' && values[cursor] < POINT_BUY_HIGH) values[cursor]++;
    }
}

// Reads "16" or "18/50". The added slash means strchr finds one even in a plain number: "18/50"
// gives 18 + 50 = 68, "16" gives 16 + 0, and an empty line gives 0, which is no minimum.
int parse_roller_minimum(const char *text) {
    char buffer[16];
    copy_bounded(buffer, text, sizeof(buffer) - 1);
    append_bounded(buffer, "/", sizeof(buffer));
    char *slash = std::strchr(buffer, '/');
    int value = std::atoi(buffer) + std::atoi(slash + 1);
    return value < 1 ? 0 : value;
}

// Asks the minimum of each stat, never above what the race and class can reach.
static void ask_roller_minimums(int *minimum) {
    put_str("《オートローラー》を使用するとステータスが設定した最小値より", 10, 5);
    put_str("低いキャラクターを自動的に無視することができます。", 11, 5);
    put_str("ステータスは互いに関連しているので、全てのステータスを最大値", 12, 5);
    put_str("(あるいは非常に高い値)に設定することは不可能です。", 13, 5);
    put_str("最小値を入力して下さい: ", 15, 2);
    int best[A_MAX];
    for (int i = 0; i < A_MAX; ++i) {
        // The best possible roll with the best possible gains; a minimum above it could never be
        // met.
        best[i] = adjust_birth_stat(17, birth_stat_adjust(i), true);
        char limit[32];
        if (best[i] <= 18) {
            format_into(limit, sizeof(limit), "(最大値 %2d):", best[i]);
        } else {
            format_into(limit, sizeof(limit), "(最大値 18/%02d):", best[i] - 18);
        }
        put_str(format_shared("%-5s%-20s", stat_labels[i], limit), 16 + i, 5);
    }
    for (int i = 0; i < A_MAX; ++i) {
        for (;;) {
            char line[10] = "";
            Term_move_to(30, 16 + i);
            edit_line(line, sizeof(line));  // an aborted entry leaves the line empty
            int value = parse_roller_minimum(line);
            if (value <= best[i]) {
                minimum[i] = value;
                break;
            }
        }
    }
}

// Lives in roll_character across rerolls, so rounds and matches cover the whole session and not
// just the latest search.
struct roller_state {
    int minimum[A_MAX];
    int32_t rounds;
    int32_t matches[A_MAX];
};

static void show_roller_frame(const roller_state &s) {
    Term_clear();
    put_str("最小値", 2, 47);
    put_str("成功率", 2, 55);
    put_str("現在値", 2, 66);
    for (int i = 0; i < A_MAX; ++i) {
        char value[16];
        format_stat(value, sizeof(value), s.minimum[i]);
        put_str(stat_labels[i], 3 + i, 42);
        c_put_str(TERM_L_BLUE, value, 3 + i, 47);
    }
    put_str("回数 :", 10, 55);
    put_str("(ESCで停止)", 12, 55);
}

static void show_roller_progress(const roller_state &s) {
    for (int i = 0; i < A_MAX; ++i) {
        char value[16];
        format_stat(value, sizeof(value), birth_stat_use[i]);
        c_put_str(TERM_L_GREEN, value, 3 + i, 66);
        if (s.matches[i]) {
            // The rate is in tenths of a percent: 37 matches in 2000 rounds give 18, shown as
            // 1.8%. Green starts at 10.0%.
            int rate = static_cast<int>(1000LL * s.matches[i] / s.rounds);
            c_put_str(rate > 99 ? TERM_L_GREEN : TERM_YELLOW, format_shared("%3d.%d%%", rate / 10, rate % 10), 3 + i,
                      55);
        } else {
            c_put_str(TERM_RED, "(なし)", 3 + i, 55);
        }
    }
    put_str(format_shared("%10ld", s.rounds), 10, 62);
    Term_refresh();
}

// Polls without blocking and uses up the key. The flag is global and must be cleared again, or
// later prompts would not wait either.
static bool key_waiting() {
    no_wait_mode = true;
    char key = inkey();
    no_wait_mode = false;
    return key != 0;
}

// Rolls until every stat meets its minimum, a key is pressed, or the round limit is passed.
static void auto_roll(roller_state &s) {
    show_roller_frame(s);
    for (int run = 0;; ++run) {
        roll_stats();
        // The roll that passes the limit is kept without being tested. As rounds is not reset,
        // each later call makes a single roll and returns.
        if (++s.rounds > ROLLER_ROUND_LIMIT) return;
        bool accepted = true;
        for (int i = 0; i < A_MAX; ++i) {
            if (birth_stat_use[i] >= s.minimum[i]) {
                // The loop goes on after a failed stat, so that each stat's success rate is
                // counted on its own.
                s.matches[i]++;
            } else {
                accepted = false;
            }
        }
        if (accepted) return;
        // The first 100 rolls of a call are all drawn; after that drawing and the key check happen
        // on every 25th round, to keep the search fast.
        if (run < 100 || s.rounds % 25 == 0) {
            show_roller_progress(s);
            if (key_waiting()) return;
        }
    }
}

static void save_roll(previous_roll_type &r) {
    r.exists = true;
    r.age = player.age;
    r.ht = player.ht;
    r.wt = player.wt;
    r.sc = player.sc;
    r.au = player.au;
    // stat_max is enough, because roll_stats gives stat_cur the same value.
    for (int i = 0; i < A_MAX; ++i) r.stat[i] = player.stat_max[i];
    copy_bounded(r.history_text, player.history_text, sizeof(r.history_text));
}

static void load_roll(const previous_roll_type &r) {
    player.age = r.age;
    player.ht = r.ht;
    player.wt = r.wt;
    player.sc = r.sc;
    player.au = r.au;
    for (int i = 0; i < A_MAX; ++i) player.stat_max[i] = player.stat_cur[i] = r.stat[i];
    copy_bounded(player.history_text, r.history_text, sizeof(player.history_text));
}

// The current roll goes through a temporary because load_roll overwrites the player. Pressing 'p'
// twice thus returns to the roll first shown.
static void swap_with_previous_roll() {
    previous_roll_type current{};
    save_roll(current);
    load_roll(previous_roll);
    previous_roll = current;
}

bool roll_character() {
    bool use_roller = op_ptr->opt[OPT_adult_auto_roller];
    roller_state s{};
    // Keeps 'p' from offering a roll made for an earlier character.
    previous_roll = previous_roll_type{};
    if (use_roller) ask_roller_minimums(s.minimum);
    clear_from(10);
    for (;;) {
        if (use_roller) {
            auto_roll(s);
        } else {
            roll_stats();
        }
        // Drops keys typed during the search, so that they do not answer the prompt below.
        flush();
        roll_hitpoints();
        roll_age_height_weight();
        roll_history();
        roll_gold();

        bool again = false;
        while (!again) {
            show_birth_sheet();
            Term_move_to(9, 23);
            Term_add_text(-1, TERM_WHITE, "[");
            Term_add_text(-1, TERM_WHITE, "'r'で次の数値");
            if (previous_roll.exists) Term_add_text(-1, TERM_WHITE, ", 'p'で前の数値");
            Term_add_text(-1, TERM_WHITE, ", リターンキーでこの数値に決定");
            Term_add_text(-1, TERM_WHITE, "]");

            char key = inkey();
            if (key == 'Q') quit_program(nullptr);
            if (key == '\r' || key == '\n') {
                clear_from(23);
                return true;
            }
            if (key == ' ' || key == 'r') {
                // Replaces the older stored roll, so 'p' reaches back one roll only.
                save_roll(previous_roll);
                again = true;
            } else if (key == 'S') {
                return false;
            } else if (key == 'p' && previous_roll.exists) {
                swap_with_previous_roll();
            } else if (key == '?') {
                screen_save();
                show_text_file("birth.txt", "", 0, 0);
                screen_load();
            } else {
                bell("無効なキーです！");
            }
        }
    }
}
