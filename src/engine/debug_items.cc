// The debug menu's object commands: making objects and artifacts, changing an object's values, and
// the statistics of what the level's floor gets at a depth.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "data/game_state.h"
#include "data/records.h"
#include "dungeon/generate.h"
#include "engine/debug.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "object/families.h"
#include "object/item_select.h"
#include "object/make.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/player.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/help.h"
#include "ui/spoilers.h"

namespace {

// Serves the debug menu's object commands: making an object or a chosen artifact, editing an
// object's values in place, and sampling what floor generation yields at a depth. The making
// commands pick a kind or an artifact, build the object with object_prep and apply_magic, and hand
// it over identified through give_object; coins become money instead. The value editor and its
// display are both driven by one table of fields. The sampler runs the real generator many times,
// so it saves the global state that it disturbs and puts it back before its counts are written to
// a temporary file and shown.
constexpr char LABELS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// The terminating NUL is left out, which gives 62 usable labels: 26 small letters, 26 capitals and
// 10 digits.
constexpr int LABEL_COUNT = sizeof(LABELS) - 1;
constexpr int LIST_ROWS = 20, LIST_COLUMN_WIDTH = 26;

// Shows the names under labels in columns and returns the chosen position, or -1.
int choose_from_list(const char *title, const std::vector<const char *> &names) {
    // A list longer than the labels is cut, so entries from the 63rd on are not offered.
    int count = std::min(static_cast<int>(names.size()), LABEL_COUNT);
    if (!count) return -1;
    screen_save();
    Term_clear();
    prt(title, 1, 2);
    for (int i = 0; i < count; ++i) {
        char line[80];
        // The label and its bracket take 3 columns and the name is cut at 22 bytes, so an entry
        // stays inside the column width of 26.
        format_into(line, sizeof(line), "%c) %.22s", LABELS[i], names[i]);
        // Fills downwards first: entry 25 has 25 % 20 = 5 and 25 / 20 = 1, so it lands on row 8,
        // column 28.
        put_str(line, 3 + i % LIST_ROWS, 2 + (i / LIST_ROWS) * LIST_COLUMN_WIDTH);
    }
    int chosen = -1;
    char key;
    while (chosen < 0 && ask_key("どれにしますか? (ESCで中止): ", &key)) {
        // strchr also finds the terminating NUL when key is 0, hence the separate test of key
        // below. A label past the end of a short list is refused by the comparison with count.
        const char *at = std::strchr(LABELS, key);
        if (key && at && at - LABELS < count) chosen = static_cast<int>(at - LABELS);
        else bell("無効なキーです！");
    }
    screen_load();
    return chosen;
}

// The name the player would see once the kind is known, for listing kinds.
void kind_name(char *buffer, size_t size, int k_idx) {
    object_type o{};
    object_prep(&o, k_idx);
    object_desc_as_known(buffer, size, &o, false, 0);
}

// Asks in two steps, family and then kind, and returns the index in k_info, or 0 when either list
// is left or the family has no kinds. Index 0 can mean "none" because the search starts at 1.
int choose_kind() {
    std::vector<const char *> family_names;
    for (const item_family &f : item_families) family_names.push_back(f.jp_name);
    int family = choose_from_list("アイテムの種類を選んでください", family_names);
    if (family < 0) return 0;

    std::vector<int> kinds;
    // Owns the characters of the names. The list of pointers built further down only borrows them,
    // so these buffers must live until the choice has been made.
    std::vector<std::vector<char>> texts;
    for (int i = 1; i < limits->max_kinds; ++i) {
        if (k_info[i].name && k_info[i].tval == item_families[family].tval) kinds.push_back(i);
    }
    if (kinds.empty()) {
        msg_print("その種類のアイテムはない。");
        return 0;
    }
    std::vector<const char *> names;
    for (int k : kinds) {
        // Each name gets its own buffer of 80 zeroed characters.
        texts.emplace_back(80);
        kind_name(texts.back().data(), texts.back().size(), k);
    }
    for (const auto &t : texts) names.push_back(t.data());
    int chosen = choose_from_list(item_families[family].jp_name, names);
    // The choice is a position in the filtered list; kinds turns it back into an index in k_info.
    return chosen < 0 ? 0 : kinds[chosen];
}

// The first artifact of the object's kind not yet made, or 0.
int free_artifact_of_kind(const object_type &o) {
    for (int i = 1; i < limits->max_artifacts; ++i) {
        const artifact_type &a = a_info[i];
        // A nonzero cur_num marks an artifact as already made, so it is passed over here.
        // debug_make_artifact makes no such test.
        if (a.name && !a.cur_num && a.tval == o.tval && a.sval == o.sval) return i;
    }
    return 0;
}

// Upper bound on the rolls for an ego item. Without it, a kind that never becomes one would keep
// the loop in debug_make_object running for ever.
constexpr int EGO_TRIES = 10000;

// Gives the object to the character, known as a store would show it; into the pack when it fits.
void give_object(object_type *o) {
    // Both calls come before the description, so that the message gives the full name and values.
    object_aware(o);
    object_known(o);
    char name[160];
    // The name is taken before the object enters the pack, so it describes what was made and not a
    // stack it may have joined.
    object_desc(name, sizeof(name), o, true, 3);
    if (inven_carry_okay(o)) {
        int slot = inven_carry(o);
        msg_print_fmt("%s(%c)を作った。", name, index_to_label(slot));
    } else {
        drop_near(o, 0, player.py, player.px);
        msg_print_fmt("%sを作り、足元に置いた。", name);
    }
    player.notice |= PN_COMBINE | PN_REORDER;
    player.window |= PW_INVEN;
}

// Coins of the kind go to the purse, worth what such coins found in the dungeon are worth: coins
// are never carried in the pack.
void give_coins(int k_idx) {
    // make_gold takes no kind as an argument; the wanted coin is passed through this global. It is
    // set back to 0 at once, even when make_gold fails, so that later gold is not forced to the
    // same coin.
    forced_coin_type = k_info[k_idx].sval;
    object_type o{};
    bool made = make_gold(&o);
    forced_coin_type = 0;
    if (!made) return;
    char name[80];
    object_desc(name, sizeof(name), &o, false, 0);
    // For coins, pval holds the amount of money, and this is also the figure the message shows.
    player.au += o.pval;
    player.redraw |= PR_GOLD;
    player.window |= PW_PLAYER_0 | PW_PLAYER_1;
    msg_print_fmt("$%d の%sを作り、所持金に加えた。", static_cast<int>(o.pval), name);
}

}  // namespace

// Escape at any prompt leaves with nothing made. Level and quality are not asked for coins, since
// give_coins lets make_gold set their worth.
void debug_make_object() {
    int k_idx = choose_kind();
    if (!k_idx) return;
    if (k_info[k_idx].tval == TV_GOLD) {
        give_coins(k_idx);
        return;
    }
    // The town has depth 0, so the suggestion there is 1; the player may still type 0.
    int level = std::max<int>(player.depth, 1);
    if (!debug_ask_number("生成レベル: ", &level, 0, 127)) return;
    char quality;
    if (!ask_key("品質 [n]普通 [g]上質 [G]特別 [e]エゴ [A]伝説: ", &quality)) return;

    object_type o{};
    object_prep(&o, k_idx);
    // The last two arguments of apply_magic carry the quality: false and false for ordinary, true
    // and false for 'g', true and true for 'G'. A key that is not listed counts as ordinary.
    switch (quality) {
        case 'g': apply_magic(&o, level, false, true, false); break;
        case 'G': apply_magic(&o, level, false, true, true); break;
        case 'e':
            // The object is prepared afresh before each roll, so that nothing from a failed roll
            // stays on it. If all the rolls fail, the message is shown and the last roll is still
            // handed over.
            for (int i = 0; i < EGO_TRIES && !ego_item_p(&o); ++i) {
                object_prep(&o, k_idx);
                apply_magic(&o, level, false, true, true);
            }
            if (!ego_item_p(&o)) msg_print("この種類はエゴアイテムにならない。");
            break;
        case 'A': {
            int a_idx = free_artifact_of_kind(o);
            if (!a_idx) {
                msg_print("この種類の伝説のアイテムで、まだ作られていないものはない。");
                return;
            }
            // The artifact's index must be in name1 before apply_magic runs. The field is written
            // as 8 bits, so it can hold indexes up to 255.
            o.name1 = static_cast<uint8_t>(a_idx);
            apply_magic(&o, level, false, false, false);
            break;
        }
        default: apply_magic(&o, level, false, false, false); break;
    }
    // Spikes and ammunition come as a pile of 6d7, that is 6 to 42 pieces. This waits until after
    // the switch, because the ego loop prepares the object again and would lose the number.
    if (o.tval == TV_SPIKE || tval_is_ammo(o.tval)) o.number = static_cast<uint8_t>(damroll(6, 7));
    give_object(&o);
}

// An artifact named in Japanese or English, exactly or else in part; made even when one exists already.
void debug_make_artifact() {
    char text[80] = "";
    // An empty text is refused because strstr finds an empty string in every name, which would
    // select the first artifact.
    if (!ask_string("伝説のアイテムの名前: ", text, sizeof(text)) || !text[0]) return;
    int found = 0, exact = 0;
    // An exact match ends the search at once, while a partial one lets it go on. If the text is
    // part of the name of artifact 5 and the whole name of artifact 9, found is 5 and exact is 9,
    // and 9 is made.
    for (int i = 1; i < limits->max_artifacts && !exact; ++i) {
        const artifact_type &a = a_info[i];
        if (!a.name) continue;
        char en[160];
        plain_info_name(en, sizeof(en), a_name + a.name);
        const char *jp = a_name + a.jp_name;
        if (!std::strcmp(jp, text) || !std::strcmp(en, text)) exact = i;
        // Only the first partial match is kept, so among several the lowest index wins.
        if (!found && (std::strstr(jp, text) || std::strstr(en, text))) found = i;
    }
    if (exact) found = exact;
    if (!found) {
        msg_print("その名前の伝説のアイテムはない。");
        return;
    }
    const artifact_type &a = a_info[found];
    // An artifact has no kind index of its own; its base kind is looked up from tval and sval, and
    // 0 means there is none to build on.
    int k_idx = lookup_kind(a.tval, a.sval);
    if (!k_idx) return;
    object_type o{};
    object_prep(&o, k_idx);
    o.name1 = static_cast<uint8_t>(found);
    // The artifact's own level is used here, not the depth the player is at.
    apply_magic(&o, a.level, false, false, false);
    give_object(&o);
}

namespace {

// One value of an object the debug menu may set, with its bounds.
struct object_field {
    char key;
    const char *label;
    // Plain function pointers; the lambdas of the table capture nothing and so convert to them.
    // The getter widens the value to int and the setter narrows it again, so min and max must stay
    // within the range of the stored type.
    int (*get)(const object_type &o);
    void (*set)(object_type &o, int v);
    int min, max;
};

// A new row is enough to make another value editable, as the display and the key lookup both walk
// this table. Keys must differ, since the lookup would keep the last of two equal ones.
constexpr object_field object_fields[] = {
    {'p', "pval", [](const object_type &o) -> int { return o.pval; }, [](object_type &o, int v) { o.pval = static_cast<int16_t>(v); }, -99, 99},
    {'h', "命中修正", [](const object_type &o) -> int { return o.to_h; }, [](object_type &o, int v) { o.to_h = static_cast<int16_t>(v); }, -99, 99},
    {'d', "ダメージ修正", [](const object_type &o) -> int { return o.to_d; }, [](object_type &o, int v) { o.to_d = static_cast<int16_t>(v); }, -99, 99},
    {'a', "ＡＣ修正", [](const object_type &o) -> int { return o.to_a; }, [](object_type &o, int v) { o.to_a = static_cast<int16_t>(v); }, -99, 99},
    {'b', "基本ＡＣ", [](const object_type &o) -> int { return o.ac; }, [](object_type &o, int v) { o.ac = static_cast<int16_t>(v); }, 0, 200},
    {'x', "ダイスの数", [](const object_type &o) -> int { return o.dd; }, [](object_type &o, int v) { o.dd = static_cast<uint8_t>(v); }, 0, 99},
    {'y', "ダイスの面", [](const object_type &o) -> int { return o.ds; }, [](object_type &o, int v) { o.ds = static_cast<uint8_t>(v); }, 0, 99},
    {'n', "個数", [](const object_type &o) -> int { return o.number; }, [](object_type &o, int v) { o.number = static_cast<uint8_t>(v); }, 1, MAX_STACK_SIZE - 1},
    {'t', "充填時間", [](const object_type &o) -> int { return o.timeout; }, [](object_type &o, int v) { o.timeout = static_cast<int16_t>(v); }, 0, 9999},
};

void show_object_values(const object_type &o) {
    Term_clear();
    char name[160];
    object_desc(name, sizeof(name), &o, true, 3);
    prt(name, 1, 2);
    int row = 3;
    for (const object_field &f : object_fields) {
        char line[80];
        format_into(line, sizeof(line), "%c) %-14s %d", f.key, f.label, f.get(o));
        prt(line, row++, 4);
    }
}

}  // namespace

// Edits the real object, not a copy: each accepted number takes effect at once, and Escape at the
// key prompt ends the editing without undoing anything.
void debug_change_object() {
    int item;
    if (!get_item(&item, "どのアイテムの数値を変えますか? ", "変えられるアイテムがない。", USE_INVEN | USE_EQUIP | USE_FLOOR))
        return;
    object_type *o = item_object(item);
    if (!o) return;
    screen_save();
    for (;;) {
        show_object_values(*o);
        char key;
        if (!ask_key("変える値 (ESCで終了): ", &key)) break;
        const object_field *field = nullptr;
        for (const object_field &f : object_fields) {
            if (f.key == key) field = &f;
        }
        if (!field) {
            bell("無効なキーです！");
            continue;
        }
        // The current value is the starting answer. When the number prompt is left, the object is
        // not touched and the list is shown again.
        int value = field->get(*o);
        char prompt[64];
        format_into(prompt, sizeof(prompt), "%s (%d から %d): ", field->label, field->min, field->max);
        if (debug_ask_number(prompt, &value, field->min, field->max)) field->set(*o, value);
    }
    screen_load();
    // Worn equipment may have changed, so the bonuses are worked out again; pack items that have
    // become alike may now combine. This is requested even if no value was changed.
    player.update |= PU_BONUS;
    player.notice |= PN_COMBINE;
    player.window |= PW_INVEN | PW_EQUIP;
}

// Makes count objects with make_object and sorts them into counters; the objects themselves are
// locals and are dropped. The globals touched meanwhile are restored before returning, so a new
// early return in here would have to restore them too.
item_statistics collect_item_statistics(int count, int depth, bool good, bool great) {
    item_statistics s;
    s.count = count;
    s.depth = depth;
    // Sized by the table limits so that name2 and name1 serve directly as indexes.
    s.by_ego.assign(limits->max_egos, 0);
    s.by_artifact.assign(limits->max_artifacts, 0);

    // Copies the "already made" mark of every artifact, because generation and the loop below both
    // change these marks.
    std::vector<uint8_t> made(limits->max_artifacts);
    for (int i = 0; i < limits->max_artifacts; ++i) made[i] = a_info[i].cur_num;
    int16_t kept_depth = player.depth, kept_level = object_alloc_level, kept_rating = level_rating;
    bool kept_good = good_item_made, kept_peek = op_ptr->opt[OPT_cheat_peek];
    player.depth = static_cast<int16_t>(depth);
    object_alloc_level = static_cast<int16_t>(depth);
    op_ptr->opt[OPT_cheat_peek] = false;  // no note of each notable object

    for (int n = 0; n < count; ++n) {
        object_type o{};
        if (!make_object(&o, good, great)) {
            ++s.failed;
            continue;
        }
        // Every object that was made is counted under its tval; the chain below then puts it in
        // one class at most. A cursed ego item counts as an ego item and not as cursed, and a
        // plain object is in no class.
        ++s.by_tval[o.tval];
        if (artifact_p(&o)) {
            ++s.artifacts;
            ++s.by_artifact[o.name1];
            a_info[o.name1].cur_num = 0;  // the same one may come out again, as on separate levels
        } else if (ego_item_p(&o)) {
            ++s.egos;
            ++s.by_ego[o.name2];
        } else if (cursed_p(&o)) {
            ++s.cursed;
        } else if (o.to_h > 0 || o.to_d > 0 || o.to_a > 0) {
            ++s.good;
        }
    }

    // The marks go back to the values from before the run, so artifacts made only for the sample
    // do not count as existing in the game.
    for (int i = 0; i < limits->max_artifacts; ++i) a_info[i].cur_num = made[i];
    player.depth = kept_depth;
    object_alloc_level = kept_level;
    level_rating = kept_rating;
    good_item_made = kept_good;
    op_ptr->opt[OPT_cheat_peek] = kept_peek;
    return s;
}

namespace {

void write_statistics(FILE *f, const item_statistics &s) {
    std::fprintf(f, "地下 %d 階で %d 個のアイテムを生成した結果\n\n", s.depth, s.count);
    std::fprintf(f, "%-20s %6s\n", "種類", "個数");
    int total = 0;
    for (const item_family &family : item_families) {
        int n = s.by_tval[family.tval];
        if (!n) continue;
        std::fprintf(f, "%-20s %6d\n", family.jp_name, n);
        // Only the family rows are summed. With the failures added, this gives s.count as long as
        // each tval made has exactly one row in item_families. The quality rows further down count
        // the same objects again and stay out of the sum.
        total += n;
    }
    std::fprintf(f, "%-20s %6d\n", "生成失敗", s.failed);
    std::fprintf(f, "%-20s %6d\n\n", "合計", total + s.failed);
    std::fprintf(f, "%-20s %6d\n", "上質", s.good);
    std::fprintf(f, "%-20s %6d\n", "呪われた", s.cursed);
    std::fprintf(f, "%-20s %6d\n", "エゴアイテム", s.egos);
    std::fprintf(f, "%-20s %6d\n\n", "伝説のアイテム", s.artifacts);

    std::fputs("[エゴアイテム]\n", f);
    // Index 0 means "no ego item", so the list starts at 1; entries that never came up are left
    // out.
    for (int i = 1; i < limits->max_egos; ++i) {
        if (s.by_ego[i]) std::fprintf(f, "%-40s %6d\n", e_name + e_info[i].jp_name, s.by_ego[i]);
    }
    std::fputs("\n[伝説のアイテム]\n", f);
    for (int i = 1; i < limits->max_artifacts; ++i) {
        if (s.by_artifact[i]) std::fprintf(f, "%-40s %6d\n", a_name + a_info[i].jp_name, s.by_artifact[i]);
    }
}

}  // namespace

void debug_item_statistics() {
    int count = 1000;
    if (!debug_ask_number("生成する個数: ", &count, 1, 100000)) return;
    int depth = std::max<int>(player.depth, 1);
    if (!debug_ask_number("生成する階: ", &depth, 1, 127)) return;
    char quality;
    if (!ask_key("品質 [n]普通 [g]上質 [G]特別: ", &quality)) return;
    // 'G' sets both flags, 'g' only the first, and any other key samples ordinary objects.
    item_statistics s = collect_item_statistics(count, depth, quality == 'g' || quality == 'G', quality == 'G');

    char path[DIR_PATH_MAX];
    FILE *f = open_temp_file(path, sizeof(path));
    if (!f) {
        msg_print("一時ファイルを作れません。");
        return;
    }
    write_statistics(f, s);
    // The file is closed before it is shown, so that buffered text has reached it, and it is
    // removed only after the viewer returns.
    close_file(f);
    show_text_file(path, "アイテム生成の統計", 0, 0);
    remove_file(path);
}
