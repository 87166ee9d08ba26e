// The symbol query: which monster races a map symbol stands for, with their recall.
#include <algorithm>
#include <vector>

#include "data/names.h"
#include "data/records.h"
#include "dungeon/tracking.h"
#include "engine/dispatch.h"
#include "engine/symbols.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "monster/lore.h"
#include "monster/race_flags.h"
#include "monster/recall.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

// Asks for a key, turns it into a filter and a heading, gathers the indices of the matching
// monster races, and pages through them. Four control keys select wider filters than a single
// symbol. Races the player has never sighted are left out unless the cheat option is on. The list
// may be sorted by kills or by level, in ascending order, and browse_races starts at its end, so
// the highest entry is shown first.
enum class race_choice { all, uniques, others, by_name, by_symbol };

// The caller must pass the text already lower-cased. It is matched against a lower-cased copy of
// one name and against the Japanese name as it stands.
bool race_matches_name(const monster_race &race, const char *folded) {
    char name[256];
    format_into(name, sizeof(name), "%s", mr_name + race.name);
    fold_lower(name);
    return find_text(name, folded) || find_text(mr_name + race.jp_name, folded);
}

// Shows the races one at a time from the end of the list, with the recall on request.
void browse_races(const std::vector<int> &races) {
    // The list must not be empty, or i would start at -1; the caller returns early in that case.
    int i = static_cast<int>(races.size()) - 1;
    bool recall = false;
    for (;;) {
        int r_idx = races[i];
        track_race(r_idx);
        handle_stuff();
        char key;
        for (;;) {
            if (recall) {
                // The screen is saved before the recall covers it and restored after the key, so
                // each pass with recall on leaves the display as it found it.
                screen_save();
                screen_roff(r_idx);
            } else {
                roff_top(r_idx);
            }
            Term_add_text(-1, TERM_WHITE, " ['r'思い出, ESC]");
            key = inkey();
            if (recall) screen_load();
            // 'r' flips the recall and shows the same race again; another key leaves this inner
            // loop.
            if (key != 'r') break;
            recall = !recall;
        }
        if (key == ESCAPE) return;
        // '-' goes back towards the end of the list, other keys go down. With three races the
        // display starts at index 2, a space leads to 1, and '-' returns to 2.
        int step = key == '-' ? 1 : -1;
        i += step;
        if (i < 0 || i >= static_cast<int>(races.size())) {
            // Running off either end closes the browser, unless expand_list makes it wrap: below 0
            // to the last race, past the last to 0.
            if (!op_ptr->opt[OPT_expand_list]) return;
            i = i < 0 ? static_cast<int>(races.size()) - 1 : 0;
        }
    }
}

}  // namespace

void do_cmd_query_symbol() {
    char sym;
    if (!ask_key("知りたい文字を入力して下さい(記号 or ^A全,^Uユ,^N非ユ,^M名前): ", &sym)) return;

    race_choice choice = race_choice::by_symbol;
    char heading[128];
    char folded[80] = "";
    if (sym == KTRL('A')) {
        choice = race_choice::all;
        format_into(heading, sizeof(heading), "全モンスターのリスト");
    } else if (sym == KTRL('U')) {
        choice = race_choice::uniques;
        format_into(heading, sizeof(heading), "ユニーク・モンスターのリスト");
    } else if (sym == KTRL('N')) {
        choice = race_choice::others;
        format_into(heading, sizeof(heading), "ユニーク外モンスターのリスト");
    } else if (sym == KTRL('M')) {
        choice = race_choice::by_name;
        if (!ask_string("名前で検索(英語の場合小文字で可):", folded, 70)) return;
        format_into(heading, sizeof(heading), "名前:%sにマッチ", folded);
        // Folded only after the heading is built, so the heading shows the text as it was typed.
        fold_lower(folded);
    } else {
        const symbol_description *row = find_symbol_description(sym);
        // The + 2 skips the symbol and the colon in front of the description. An unknown symbol
        // gets the "invalid" text, but the search by d_char still runs.
        const char *what = !row ? "無効な文字" : op_ptr->opt[OPT_english_monster] ? row->english + 2 : row->japanese + 2;
        format_into(heading, sizeof(heading), "%c - %s.", static_cast<int>(static_cast<unsigned char>(sym)), what);
    }
    prt(heading, 0, 0);

    std::vector<int> races;
    // Leaves out both record 0 and the final record: with a maximum of 600 the loop covers 1 to
    // 598. Without limits it does not run at all.
    int last = limits ? limits->max_monster_races - 2 : 0;
    for (int i = 1; i <= last; ++i) {
        const monster_race &race = mr_info[i];
        if (!op_ptr->opt[OPT_cheat_know] && !(lore_list && lore_list[i].sights)) continue;
        bool unique = race.flags1 & RF1_UNIQUE;
        if (choice == race_choice::uniques && !unique) continue;
        if (choice == race_choice::others && unique) continue;
        if (choice == race_choice::by_name && !race_matches_name(race, folded)) continue;
        if (choice == race_choice::by_symbol && race.d_char != sym) continue;
        races.push_back(i);
    }
    if (races.empty()) return;

    put_str("思い出を見ますか? (k:殺害順/p:階数順/y/n): ", 0, 32);
    char order = inkey();
    prt(heading, 0, 0);
    auto lore_of = [](int r) -> const monster_lore & {
        // Stands in when there is no lore array, so that the comparison below reads zero counts
        // instead of a null pointer.
        static const monster_lore none{};
        return lore_list ? lore_list[r] : none;
    };
    if (order == 'k') {
        std::stable_sort(races.begin(), races.end(), [&](int a, int b) {
            const monster_lore &la = lore_of(a), &lb = lore_of(b);
            // Ties fall through from pkills to tkills, level, mexp and finally the index, so two
            // different races never compare equal. A race with 5 pkills sorts after one with 3 and
            // is therefore shown before it.
            if (la.pkills != lb.pkills) return la.pkills < lb.pkills;
            if (la.tkills != lb.tkills) return la.tkills < lb.tkills;
            if (mr_info[a].level != mr_info[b].level) return mr_info[a].level < mr_info[b].level;
            if (mr_info[a].mexp != mr_info[b].mexp) return mr_info[a].mexp < mr_info[b].mexp;
            return a < b;
        });
    } else if (order == 'p') {
        std::stable_sort(races.begin(), races.end(), [](int a, int b) {
            if (mr_info[a].level != mr_info[b].level) return mr_info[a].level < mr_info[b].level;
            if (mr_info[a].mexp != mr_info[b].mexp) return mr_info[a].mexp < mr_info[b].mexp;
            return a < b;
        });
    } else if (order != 'y') {
        // 'y' keeps the index order; a key other than the three offered ends the query with the
        // heading still on the screen.
        return;
    }
    browse_races(races);
    prt(heading, 0, 0);
}
