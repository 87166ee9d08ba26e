// Choosing an object for a command: the filter, the item prompt with its lists and tags, and inscription checks.
#include "object/item_select.h"

#include <cstring>

#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/text_store.h"
#include "object/item_lists.h"
#include "object/object_constants.h"
#include "object/object_name.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"
#include "term/term.h"

// Lets the player pick one object and returns it as a signed index, zero and up for pack_items and
// negative for o_list. The filter globals decide what is acceptable; a caller sets them before
// get_item, which clears the family and the hook on both of its ways out but leaves
// item_filter_full to the caller. get_item first tries a remembered choice, and failing that
// narrows the allowed lists, runs a key loop and puts the picked object's '!' marks to the player.
// Inside that loop, player.command_see being true means that exactly one saved screen is waiting
// to be restored.
int item_filter_tval;
bool (*item_filter_hook)(const object_type *o);
bool item_filter_full;

bool item_tester_okay(const object_type *o) {
    // Overrides everything below, so even empty slots and gold pass and the hook is not called.
    if (item_filter_full) return true;
    // Empty objects and gold are turned away before the hook runs, so a hook called from here can
    // rely on a real object of the wanted family.
    if (!o->k_idx || o->tval == TV_GOLD) return false;
    if (item_filter_tval && o->tval != item_filter_tval) return false;
    if (item_filter_hook && !item_filter_hook(o)) return false;
    return true;
}

// Object 0 of the level cannot be named, since 0 is the first pack slot. Item -5 gives o_list[5]
// when o_max is above 5, and an index past either array gives null. The slot may still be empty,
// so callers check k_idx themselves.
object_type *item_object(int item) {
    if (item >= 0) return item < PACK_SLOTS ? &pack_items[item] : nullptr;
    return -item < o_max ? &o_list[-item] : nullptr;
}

namespace {

// The character after each occurrence of mark in the object's inscription, walking whole characters so
// that a trail byte of a two-byte character is never taken for a mark.
template <typename Visit>
bool each_mark(const object_type *o, char mark, Visit visit) {
    // A zero note means no inscription, which counts as a walk that nobody stopped.
    const char *s = o->note ? text_store_get(o->note) : nullptr;
    if (!s) return true;
    for (; *s; s += char_length(s))
        if (*s == mark && !visit(s + 1)) return false;
    return true;
}

// Tests k_idx itself because item_filter_full would let an empty slot through.
bool item_passes(int item) {
    const object_type *o = item_object(item);
    return o && o->k_idx && item_tester_okay(o);
}

// A remembered choice is only good while the object is still there: a floor object must lie under the player.
bool still_at_hand(int item) {
    if (!item_passes(item)) return false;
    // Slots from SLOT_OVERFLOW up to, but not including, SLOT_WEAPON are refused; the pack proper
    // and the worn slots are accepted.
    if (item >= 0) return item < SLOT_OVERFLOW || item >= SLOT_WEAPON;
    const object_type *o = item_object(item);
    // The object's own record is checked, since it may have been picked up by a monster or moved
    // since it was chosen.
    return o && !o->held_m_idx && o->iy == player.py && o->ix == player.px;
}

}  // namespace

bool confirm_item(const char *lead, int item) {
    const object_type *o = item_object(item);
    if (!o || !o->k_idx) return false;  // nothing there to say yes to
    char name[160];
    object_desc(name, sizeof(name), o, true, 3);
    char question[256];
    format_into(question, sizeof(question), "%s%sですか? ", lead, name);
    return ask_yes_no(question);
}

bool item_allowed_by_inscription(int item) {
    const object_type *o = item_object(item);
    if (!o) return false;
    char cmd = static_cast<char>(player.command_cmd);
    // Only the character right after the mark counts: "!dk" guards the command d and not k. Each
    // matching mark asks again, so "!d!*" asks twice for d, and the first refusal settles it.
    return each_mark(o, '!', [&](const char *next) {
        if (*next != cmd && *next != '*') return true;
        return confirm_item("本当に", item);
    });
}

bool equipment_allows_command(char key) {
    for (int i = SLOT_WEAPON; i < PACK_SLOTS; ++i) {
        const object_type *o = &pack_items[i];
        if (!o->k_idx) continue;
        // Marks work as in item_allowed_by_inscription, but over all worn slots, and the first
        // refusal stops the search.
        bool allowed = each_mark(o, '^', [&](const char *next) {
            if (*next != key && *next != '*') return true;
            return ask_yes_no("本当ですか? ");
        });
        if (!allowed) return false;
    }
    return true;
}

bool find_item_tag(int *out, char tag) {
    char cmd = static_cast<char>(player.command_cmd);
    for (int i = 0; i < PACK_SLOTS; ++i) {
        const object_type *o = &pack_items[i];
        if (!o->k_idx) continue;
        // The sense is turned round here: the visitor returns false on a match to stop the walk,
        // so a false result means found. With command q and tag 1, both "@1" and "@q1" match while
        // "@r1" does not.
        bool found = !each_mark(o, '@', [&](const char *next) {
            // The middle test of next[0] keeps next[1] from being read past the terminator when
            // the command is 0.
            return !(next[0] == tag || (next[0] == cmd && next[0] && next[1] == tag));
        });
        if (found) {
            *out = i;
            return true;
        }
    }
    return false;
}

namespace {

// Three inclusive ranges, each empty when its first exceeds its last. The i and e pairs are
// pack_items slots, while f1 and f2 are places in floor_list, not object indexes.
struct selection {
    int i1, i2, e1, e2, f1, f2;
    int16_t floor_list[MAX_FLOOR_STACK];
    int floor_num;
    bool allow_inven() const { return i1 <= i2; }
    bool allow_equip() const { return e1 <= e2; }
    bool allow_floor() const { return f1 <= f2; }
};

// Trims only the ends, so rejected items may remain in the middle: if 2 and 5 pass out of 0 to 9,
// the range becomes 2 to 5 with 3 and 4 still inside. Picks must therefore be checked again with
// item_passes.
void narrow(int *first, int *last, bool (*passes)(const selection &, int), const selection &s) {
    while (*first <= *last && !passes(s, *first)) ++*first;
    while (*first <= *last && !passes(s, *last)) --*last;
}

bool slot_passes(const selection &, int slot) { return item_passes(slot); }
bool floor_passes(const selection &s, int k) { return item_passes(-s.floor_list[k]); }

void build_prompt(char *line, size_t size, const selection &s, const char *prompt) {
    char out[160];
    size_t end = 0;
    out[0] = '\0';
    bool see = player.command_see;
    switch (player.command_wrk) {
    case USE_INVEN:
        format_append(out, sizeof(out), &end, "持ち物:");
        if (s.allow_inven()) format_append(out, sizeof(out), &end, "%c-%c,", index_to_label(s.i1), index_to_label(s.i2));
        // The pack prompt drops this hint once the list is on screen; the other two keep it, as
        // the key also hides the list.
        if (!see) format_append(out, sizeof(out), &end, " '*'一覧,");
        if (s.allow_equip()) format_append(out, sizeof(out), &end, " '/'装備品,");
        if (s.allow_floor()) format_append(out, sizeof(out), &end, " '-'床上,");
        break;
    case USE_EQUIP:
        format_append(out, sizeof(out), &end, "装備品:");
        if (s.allow_equip()) format_append(out, sizeof(out), &end, "%c-%c,", index_to_label(s.e1), index_to_label(s.e2));
        format_append(out, sizeof(out), &end, " '*'一覧,");
        if (s.allow_inven()) format_append(out, sizeof(out), &end, " '/'持ち物,");
        if (s.allow_floor()) format_append(out, sizeof(out), &end, " '-'床上,");
        break;
    default:
        format_append(out, sizeof(out), &end, "床上:");
        if (s.allow_floor()) format_append(out, sizeof(out), &end, "%c-%c,", 'a' + s.f1, 'a' + s.f2);
        format_append(out, sizeof(out), &end, " '*'一覧,");
        // From the floor list '/' leads to the pack if it can and to the equipment otherwise, the
        // same order the '/' key follows in get_item.
        if (s.allow_inven())
            format_append(out, sizeof(out), &end, " '/'持ち物,");
        else if (s.allow_equip())
            format_append(out, sizeof(out), &end, " '/' 装備品,");
        break;
    }
    format_append(out, sizeof(out), &end, " ESC");
    format_into(line, size, "(%s) %s", out, prompt);
}

// The show_ functions apply the filter themselves, so it must still be set while the key loop
// runs.
void draw_list(const selection &s) {
    if (!player.command_see) return;
    if (player.command_wrk == USE_INVEN)
        show_inven();
    else if (player.command_wrk == USE_EQUIP)
        show_equip();
    else
        show_floor(s.floor_list, s.floor_num);
}

// A shown list is wiped before another is drawn in its place.
void clear_shown_list() {
    if (!player.command_see) return;
    // Loading wipes the list and saving again at once keeps one screen stored, as command_see
    // stays true.
    screen_load();
    screen_save();
}

void count_list_windows(int *inven_windows, int *equip_windows) {
    *inven_windows = *equip_windows = 0;
    for (int j = 1; j < TERM_COUNT; ++j) {
        if (!term_list[j]) continue;
        if (op_ptr->window_flag[j] & PW_INVEN) ++*inven_windows;
        if (op_ptr->window_flag[j] & PW_EQUIP) ++*equip_windows;
    }
}

}  // namespace

bool get_item(int *out, const char *prompt, const char *none, int mode) {
    int32_t replayed;
    // A remembered choice is used without prompting if it still fits the filter and is within
    // reach. This path returns before the common clean-up, so it clears the filter itself.
    if (repeat_next(&replayed)) {
        if (still_at_hand(replayed)) {
            *out = replayed;
            item_filter_tval = 0;
            item_filter_hook = nullptr;
            return true;
        }
        // The rest of the record followed from the lost choice, so it is dropped and the player is
        // asked instead.
        repeat_discard_rest();
    }

    selection s{};
    s.i1 = 0;
    // A last of -1 lies below any first, which makes a list the mode rules out empty, and narrow
    // leaves it so.
    s.i2 = (mode & USE_INVEN) ? PACK_SIZE - 1 : -1;
    narrow(&s.i1, &s.i2, slot_passes, s);
    s.e1 = SLOT_WEAPON;
    s.e2 = (mode & USE_EQUIP) ? PACK_SLOTS - 1 : -1;
    narrow(&s.e1, &s.e2, slot_passes, s);
    // Mode 0 takes the whole pile unfiltered, so places in floor_list match the letters show_floor
    // gives.
    s.floor_num = scan_floor(s.floor_list, MAX_FLOOR_STACK, player.py, player.px, 0);
    s.f1 = 0;
    s.f2 = (mode & USE_FLOOR) ? s.floor_num - 1 : -1;
    narrow(&s.f1, &s.f2, floor_passes, s);

    bool easy_floor = op_ptr->opt[OPT_easy_floor];
    bool floor_query = op_ptr->opt[OPT_floor_query_flag];
    bool nothing = !s.allow_inven() && !s.allow_equip() && !s.allow_floor();
    // With nothing to choose the key loop is skipped, but the clean-up and the none message still
    // run.
    bool done = nothing, chosen = false, toggled = false;
    int item = 0;

    if (!nothing) {
        // An equipment list already open on entry is kept. Otherwise the first usable list wins,
        // pack before equipment before floor. With only the floor usable and easy_floor off, the
        // prompt starts on the empty pack and '-' is the way to the floor.
        if (player.command_see && player.command_wrk == USE_EQUIP && s.allow_equip())
            player.command_wrk = USE_EQUIP;
        else if (s.allow_inven())
            player.command_wrk = USE_INVEN;
        else if (s.allow_equip())
            player.command_wrk = USE_EQUIP;
        else
            player.command_wrk = easy_floor ? USE_FLOOR : USE_INVEN;
        if (op_ptr->opt[OPT_always_show_list]) player.command_see = true;
        if (player.command_see) screen_save();
    }

    // Ends the prompt either way: refusing a '!' question leaves chosen false, which cancels the
    // whole selection instead of asking for another item.
    auto take = [&](int k) {
        done = true;
        if (!item_allowed_by_inscription(k)) return;
        item = k;
        chosen = true;
    };

    while (!done) {
        if (op_ptr->opt[OPT_show_choices]) {
            int ni, ne;
            count_list_windows(&ni, &ne);
            // Swaps the sub-windows when the list in use is shown in none of them but the other
            // list is. toggled flips with each swap, so the end of the function knows whether one
            // more is needed to put them back.
            if ((player.command_wrk == USE_EQUIP && ni && !ne) || (player.command_wrk == USE_INVEN && !ni && ne)) {
                toggle_inven_equip();
                toggled = !toggled;
            }
            player.window |= PW_INVEN | PW_EQUIP;
            window_stuff();
        }

        draw_list(s);
        char line[320];
        build_prompt(line, sizeof(line), s, prompt);
        prt(line, 0, 0);

        char which = inkey();
        switch (which) {
        case ESCAPE: done = true; break;
        case '*':
        case '?':
        case ' ':
            // The saved screen and command_see change together; altering one alone would unbalance
            // the saves.
            if (player.command_see) {
                screen_load();
                player.command_see = false;
            } else {
                screen_save();
                player.command_see = true;
            }
            break;
        case '/': {
            int next = 0;
            if (player.command_wrk == USE_INVEN)
                next = s.allow_equip() ? USE_EQUIP : 0;
            else if (player.command_wrk == USE_EQUIP)
                next = s.allow_inven() ? USE_INVEN : 0;
            else
                next = s.allow_inven() ? USE_INVEN : s.allow_equip() ? USE_EQUIP : 0;
            // The USE_ values are all non-zero, so 0 stands for no other list to switch to.
            if (!next) {
                bell("アイテム・セレクタをスイッチできません！");
                break;
            }
            clear_shown_list();
            player.command_wrk = static_cast<int16_t>(next);
            break;
        }
        case '-':
            if (!s.allow_floor()) {
                bell("床上を選択できません！");
                break;
            }
            if (easy_floor) {
                // floor_num counts the unfiltered pile. With a single object, allow_floor already
                // proves that floor_list[0] passes, so it is taken at once, unless floor_query
                // asks for the list first; a second '-' then takes it.
                if (s.floor_num > 1 || (player.command_wrk != USE_FLOOR && floor_query)) {
                    clear_shown_list();
                    player.command_wrk = USE_FLOOR;
                } else {
                    take(-s.floor_list[0]);
                }
                break;
            }
            // Without easy_floor the first acceptable object is taken. Answering no to the floor
            // question moves on to the next, but refusing a '!' mark sets done and stops the walk.
            for (int k = 0; k < s.floor_num && !done; ++k) {
                int candidate = -s.floor_list[k];
                if (!item_passes(candidate)) continue;
                if (floor_query && !confirm_item("本当に", candidate)) continue;
                take(candidate);
            }
            break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': {
            int k;
            // k is set only when a tag is found, so that test must come first. Only the first
            // tagged slot is considered, and it must lie in an allowed range and pass the filter.
            bool in_list = find_item_tag(&k, which) &&
                           ((k >= s.i1 && k <= s.i2) || (k >= s.e1 && k <= s.e2)) && item_passes(k);
            if (!in_list) {
                bell("不正なアイテム選択です(タグ)！");
                break;
            }
            take(k);
            break;
        }
        case '\n':
        case '\r': {
            int k;
            if (player.command_wrk == USE_INVEN) {
                // Enter works only when the list has narrowed to one item, whose ends have then
                // both passed the filter; -1000 stands for no single item.
                k = s.i1 == s.i2 ? s.i1 : -1000;
            } else if (player.command_wrk == USE_EQUIP) {
                k = s.e1 == s.e2 ? s.e1 : -1000;
            } else {
                k = s.f1 == s.f2 ? -s.floor_list[s.f1] : -1000;
            }
            if (k == -1000) {
                bell("不正なアイテム選択です(デフォルト)！");
                break;
            }
            take(k);
            break;
        }
        default: {
            // A capital letter picks the same item as its small one but asks first: C is item c
            // with a question.
            bool verify = which >= 'A' && which <= 'Z';
            char letter = ascii_lower(which);
            int k = -1000;
            if (player.command_wrk == USE_INVEN) {
                int slot = label_to_inven(letter);
                if (slot < 0 || slot >= PACK_SIZE || !s.allow_inven()) {
                    bell("不正なアイテム選択です(持ち物)！");
                    break;
                }
                k = slot;
            } else if (player.command_wrk == USE_EQUIP) {
                int slot = label_to_equip(letter);
                if (slot < 0 || !s.allow_equip()) {
                    bell("不正なアイテム選択です(装備品)！");
                    break;
                }
                k = slot;
            } else {
                // Letter c gives place 2 of the whole pile, whether or not the first two pass the
                // filter.
                int place = letter - 'a';
                if (place < 0 || place >= s.floor_num) {
                    bell("不正なアイテム選択です(床上)！");
                    break;
                }
                k = -s.floor_list[place];
            }
            // Needed because the range may hold rejected items between its ends and the letter may
            // name a slot outside it.
            if (!item_passes(k)) {
                bell("不正なアイテム選択です(ノーマル)！");
                break;
            }
            if (verify && !confirm_item("本当に", k)) {
                done = true;
                break;
            }
            take(k);
            break;
        }
        }
    }

    if (player.command_see) {
        screen_load();
        player.command_see = false;
    }
    // Cleared after the last use in the prompt and before the windows are marked for redrawing,
    // since display_row letters its rows by this filter.
    item_filter_tval = 0;
    item_filter_hook = nullptr;
    if (toggled) toggle_inven_equip();
    player.window |= PW_INVEN | PW_EQUIP;
    window_stuff();
    prt("", 0, 0);
    if (nothing && none) msg_print(none);
    if (chosen) {
        // Only a completed choice is recorded for repeating; otherwise *out is left untouched.
        repeat_add(item);
        *out = item;
    }
    return chosen;
}
