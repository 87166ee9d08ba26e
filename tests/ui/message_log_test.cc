// The message log viewer's keys: paging, offsets, the highlight, searching and the bell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/recording_frontend.h"
#include "ui/message_log.h"

namespace {

// Drives the message log viewer with scripted keys and compares the rows it draws.
// log_terminal::run queues the keys and calls show_message_log; when a blocking wait finds the
// queue empty, on_action copies the screen into the static last and last_attrs and types Escape so
// that the viewer can return. A test builds a log_terminal first, because its constructor resets
// the message state, then logs messages, runs the keys and reads last. Rows are compared without
// their trailing blanks.
std::string trimmed_row(int y) {
    std::string row = wanted_row(y);
    for (char &c : row)
        if (c == '\0') c = ' ';
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

// A recorded 80x24 terminal: once the given keys are used up the screen is kept and Escape is typed.
struct log_terminal {
    // Static because on_action is installed as a plain function pointer and has no object to
    // reach. Two log_terminals alive at once would share this snapshot.
    static inline std::vector<std::string> last, last_attrs;
    static inline bool keys_done;
    static inline int (*recorder)(int, int);
    recording_term rt;
    bool saved_opt[256];

    static int on_action(int code, int value) {
        if (code == TERM_ACT_EVENT && value == 1 && recording_keys.empty()) {
            // The first wait without keys takes the snapshot. A later wait in the same run just
            // gets another Escape, so the kept screen is the one the typed keys led to.
            if (!keys_done) {
                keys_done = true;
                last.clear();
                last_attrs.clear();
                for (int y = 0; y < current_term->height; ++y) {
                    last.push_back(trimmed_row(y));
                    last_attrs.push_back(wanted_row_attrs(y));
                }
            }
            recording_keys = "\033";
        }
        return recorder(code, value);
    }

    log_terminal() {
        recorder = rt.t.on_action;
        rt.t.on_action = on_action;
        std::memcpy(saved_opt, op_ptr->opt, sizeof(saved_opt));
        op_ptr->opt[OPT_ring_bell] = true;
        op_ptr->opt[OPT_quick_messages] = true;
        message_state_reset();
        inkey_reset();
    }
    ~log_terminal() {
        message_state_reset();
        inkey_reset();
        std::memcpy(op_ptr->opt, saved_opt, sizeof(saved_opt));
    }

    // Runs the viewer on the keys; the number of bells rung.
    int run(const std::string &keys) {
        keys_done = false;
        recording_keys = keys;
        // Drops the calls recorded before the viewer starts, so the bell count covers this run
        // alone.
        recording_take();
        show_message_log();
        auto calls = recording_take();
        return static_cast<int>(std::count(calls.begin(), calls.end(), std::string("noise 0")));
    }
};

void log_numbered(int count) {
    // The highest number is the newest message and sits at index 0: with 50 logged, 通知39 is at
    // index 49 - 39 = 10, where the first search for 通知3 lands.
    for (int i = 0; i < count; ++i) log_message(("通知" + std::to_string(i)).c_str(), MSG_GENERIC);
}

}  // namespace

TEST(message_log, OneMessageSitsAtTheBottomAndPagingOlderRings) {
    log_terminal term;
    log_message("ただ一つの知らせ。", MSG_GENERIC);
    EXPECT_EQ(term.run("p"), 1);
    EXPECT_EQ(log_terminal::last[0], "以前のメッセージ 0-0 全部で(1) オフセット(0)");
    // The newest message of the page is on row 21 and older ones go upwards from it.
    EXPECT_EQ(log_terminal::last[21], "ただ一つの知らせ。");
    EXPECT_EQ(log_terminal::last[20], "");
    EXPECT_EQ(log_terminal::last[23], "[ 'p' で更に古いもの, 'n' で更に新しいもの, '/' で検索, ESC で中断 ]");
}

TEST(message_log, KeysMoveThroughTheLog) {
    struct {
        const char *keys;
        const char *header;
        int bells;
    } cases[] = {
        {"", "以前のメッセージ 0-19 全部で(50) オフセット(0)", 0},
        {"p", "以前のメッセージ 20-39 全部で(50) オフセット(0)", 0},
        {" \x10", "以前のメッセージ 40-49 全部で(50) オフセット(0)", 0},
        {"ppp", "以前のメッセージ 40-49 全部で(50) オフセット(0)", 1},  // fewer than 20 remain
        {"+++++", "以前のメッセージ 40-49 全部で(50) オフセット(0)", 1},
        {"88\r\n", "以前のメッセージ 4-23 全部で(50) オフセット(0)", 0},
        {"ppn", "以前のメッセージ 20-39 全部で(50) オフセット(0)", 0},
        {"p\x0e\x0e", "以前のメッセージ 0-19 全部で(50) オフセット(0)", 1},
        {"p--", "以前のメッセージ 0-19 全部で(50) オフセット(0)", 0},
        {"p-2", "以前のメッセージ 9-28 全部で(50) オフセット(0)", 0},
        {"2", "以前のメッセージ 0-19 全部で(50) オフセット(0)", 1},
        {"66", "以前のメッセージ 0-19 全部で(50) オフセット(80)", 0},
        {"664", "以前のメッセージ 0-19 全部で(50) オフセット(40)", 0},
        {"44", "以前のメッセージ 0-19 全部で(50) オフセット(0)", 2},
        {"x", "以前のメッセージ 0-19 全部で(50) オフセット(0)", 1},
        {"/通知3\r", "以前のメッセージ 10-29 全部で(50) オフセット(0)", 0},
        {"/通知3\r/通知3\r", "以前のメッセージ 11-30 全部で(50) オフセット(0)", 0},
        {"p/通知1\r", "以前のメッセージ 30-49 全部で(50) オフセット(0)", 0},
        {"/無い\r", "以前のメッセージ 0-19 全部で(50) オフセット(0)", 0},
    };
    for (const auto &c : cases) {
        log_terminal term;
        log_numbered(50);
        EXPECT_EQ(term.run(c.keys), c.bells) << c.keys;
        EXPECT_EQ(log_terminal::last[0], c.header) << c.keys;
    }
}

TEST(message_log, OffsetShiftsTextAndHighlightIsYellow) {
    log_terminal term;
    log_message((std::string(45, 'a') + "目印b").c_str(), MSG_GENERIC);
    log_message("目印は二度、目印。", MSG_GENERIC);
    term.run("=目印\r=別の\033");  // an abandoned prompt keeps the highlight
    EXPECT_EQ(log_terminal::last[21], "目印は二度、目印。");
    // both marks are yellow (x1b, x2b for the two bytes of a character), the text between them white
    EXPECT_EQ(log_terminal::last_attrs[21].substr(0, 16 * 3), "1b 2b 1b 2b 11 21 11 21 11 21 11 21 1b 2b 1b 2b ");

    // The log survives from the previous run. One 6 shifts by 40 columns: the 18-column message
    // disappears, and 45 - 40 = 5 letters remain before the mark in the older one.
    term.run("6");
    EXPECT_EQ(log_terminal::last[21], "");  // shorter than the offset
    EXPECT_EQ(log_terminal::last[20], "aaaaa目印b");
}
