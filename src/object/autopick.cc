// The automatic pick-up rules: which floor items are taken or destroyed on sight.
#include "object/autopick.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "data/records.h"
#include "foundation/dirs.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/strings.h"
#include "foundation/text_store.h"
#include "object/object.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/pref_lines.h"
#include "term/prompt.h"

// Turns lines of text into pick-up rules, keeps them in one ordered list and applies them to floor
// items. parse_pickup_rule splits a line into an action, adjective flags, a noun category, a name
// and an inscription, and add_pickup_rule appends the result unless an equal rule is there.
// find_pickup_rule builds both descriptions of an item and walks the list from the front, so an
// earlier rule wins over a later one; auto_pickup_item then carries out its action.
// describe_pickup_rule goes the other way, from rule to text, with the parser's own word tables.
pickup_rule pickup_rules[PICKUP_RULES_MAX];
// Entries below this count are in use; new rules go in at this index, which keeps the list in the
// order the lines were read.
int pickup_rule_count;

namespace {

// adjectives_hold wants every condition set here to be met at once; AP_ALL has no test there and
// so restricts nothing. describe_pickup_rule walks the bits from the lowest up, so their values
// also fix the word order of a description.
constexpr uint32_t AP_ALL = 0x1, AP_UNIDENTIFIED = 0x2, AP_IDENTIFIED = 0x4, AP_STAR_IDENTIFIED = 0x8,
                   AP_UNAWARE = 0x10, AP_WORTHLESS = 0x20, AP_NAMELESS = 0x40, AP_ARTIFACT = 0x80, AP_EGO = 0x100,
                   AP_COLLECTING = 0x200, AP_DICE_BOOSTED = 0x400, AP_MORE_DICE = 0x800, AP_UNREADABLE = 0x1000,
                   AP_BOOK_NUMBER = 0x2000;

// Several words may share a flag. The English ones must stay in lower case, because the parser
// folds its text before comparing.
struct adjective_word {
    uint32_t flag;
    const char *word;
};

// The first word given for a flag is the one rule descriptions use.
constexpr adjective_word adjective_words[] = {
    {AP_ALL, "すべての"},          {AP_ALL, "all"},
    {AP_UNIDENTIFIED, "未鑑定の"}, {AP_UNIDENTIFIED, "unidentified"},
    {AP_IDENTIFIED, "鑑定済みの"}, {AP_IDENTIFIED, "identified"},
    {AP_STAR_IDENTIFIED, "*鑑定*済みの"}, {AP_STAR_IDENTIFIED, "*identified*"},
    {AP_UNAWARE, "未判明の"},      {AP_UNAWARE, "unaware"},
    {AP_WORTHLESS, "無価値の"},    {AP_WORTHLESS, "worthless"},
    {AP_NAMELESS, "無銘の"},       {AP_NAMELESS, "nameless"},
    {AP_ARTIFACT, "特別製の"},     {AP_ARTIFACT, "伝説の"},
    {AP_ARTIFACT, "artifact"},     {AP_ARTIFACT, "special"},
    {AP_EGO, "高級品の"},          {AP_EGO, "名のある"},
    {AP_EGO, "ego"},               {AP_EGO, "excellent"},
    {AP_COLLECTING, "収集中の"},   {AP_COLLECTING, "collecting"},
    {AP_DICE_BOOSTED, "ダイス目の違う"}, {AP_DICE_BOOSTED, "dice boosted"},
    {AP_UNREADABLE, "読めない"},   {AP_UNREADABLE, "unreadable"},
};
static_assert(std::size(adjective_words) == 28);

// The index is the zero-based book number the rule stores.
constexpr const char *ordinal_words[] = {"first", "second", "third",   "fourth", "fifth",
                                         "sixth", "seventh", "eighth", "ninth"};
static_assert(std::size(ordinal_words) == 9);

// kind is the category number that category_holds switches on; tval counts only for kind 2.
struct noun_word {
    int32_t kind;
    uint8_t tval;
    const char *word;
};

// Categories first, then the single item types; the first word given is the one descriptions use.
constexpr noun_word category_words[] = {
    {1, 0, "アイテム"},        {1, 0, "items"},
    {3, 0, "武器"},            {3, 0, "weapons"},
    {4, 0, "矢"},              {4, 0, "ammos"},          {4, 0, "missiles"},
    {5, 0, "防具"},            {5, 0, "armors"},         {5, 0, "armours"},
    {6, 0, "鎧"},              {6, 0, "suits"},
    {7, 0, "兜"},              {7, 0, "helms"},
    {8, 0, "魔法アイテム"},    {8, 0, "magical devices"},
    {9, 0, "魔法書"},          {9, 0, "spellbooks"},
    {10, 0, "がらくた"},       {10, 0, "junks"},
};
static_assert(std::size(category_words) == 20);

// Kind 2 throughout, the one category that compares the item's tval with the rule's.
constexpr noun_word tval_words[] = {
    {2, TV_HAFTED, "鈍器"},       {2, TV_HAFTED, "hafted weapons"},
    {2, TV_BOW, "弓"},            {2, TV_BOW, "bows"},
    {2, TV_SHIELD, "盾"},         {2, TV_SHIELD, "shields"},
    {2, TV_RING, "指輪"},         {2, TV_RING, "rings"},
    {2, TV_CLOAK, "クローク"},    {2, TV_CLOAK, "cloaks"},
    {2, TV_GLOVES, "籠手"},       {2, TV_GLOVES, "gloves"},
    {2, TV_BOOTS, "靴"},          {2, TV_BOOTS, "boots"},
    {2, TV_LITE, "光源"},         {2, TV_LITE, "lights"},
    {2, TV_AMULET, "アミュレット"}, {2, TV_AMULET, "amulets"},
    {2, TV_POTION, "薬"},         {2, TV_POTION, "potions"},
};
static_assert(std::size(tval_words) == 20);

constexpr size_t RULE_TEXT_MAX = 1023;

bool starts_with(const char *text, const char *word) { return std::strncmp(text, word, std::strlen(word)) == 0; }

const char *skip_spaces(const char *p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits only, held at the largest dice product a rule can store.
int16_t read_number(const char **p) {
    // The wider type leaves room for one more digit before the cap: 32767 * 10 + 9 is 327679, so a
    // long run of digits cannot overflow.
    int32_t n = 0;
    while (is_digit(**p)) {
        n = n * 10 + (**p - '0');
        if (n > INT16_MAX) n = INT16_MAX;
        ++*p;
    }
    return static_cast<int16_t>(n);
}

// One pass over the adjective words at *p; true when any was taken.
bool take_adjectives(const char **p, pickup_rule *rule) {
    bool taken = false;
    // Each word taken moves *p on, so only words further down the table can still match in this
    // pass. In "worthless unaware items" the pass takes "worthless", and "unaware", which stands
    // earlier in the table, waits for the caller's next pass.
    for (const adjective_word &a : adjective_words) {
        if (!starts_with(*p, a.word)) continue;
        rule->flags |= a.flag;
        *p = skip_spaces(*p + std::strlen(a.word));
        taken = true;
    }
    if (is_digit(**p) && starts_with(*p + 1, "冊目の")) {
        rule->flags |= AP_BOOK_NUMBER;
        // The text counts books from one and the rule from zero: "3冊目の" stores 2, which is later
        // compared with the item's sval.
        rule->book = static_cast<uint8_t>(**p - '1');
        *p = skip_spaces(*p + 1 + std::strlen("冊目の"));
        taken = true;
    }
    for (int i = 0; i < 9; ++i) {
        if (!starts_with(*p, ordinal_words[i])) continue;
        rule->flags |= AP_BOOK_NUMBER;
        rule->book = static_cast<uint8_t>(i);
        *p = skip_spaces(*p + std::strlen(ordinal_words[i]));
        taken = true;
        break;
    }
    const size_t dice_length = std::strlen("ダイス目");
    // The digit is required, so other text that begins with the same word is not consumed here.
    if (starts_with(*p, "ダイス目") && is_digit((*p)[dice_length])) {
        const char *q = *p + dice_length;
        rule->dice = read_number(&q);
        q = skip_spaces(q);
        if (starts_with(q, "以上の")) q += std::strlen("以上の");
        rule->flags |= AP_MORE_DICE;
        *p = skip_spaces(q);
        taken = true;
    }
    // The prefix is ten bytes long, so index 10 is at worst the terminator. "more than 20 dice
    // weapons" stores 20 and leaves "weapons" for the noun step.
    if (starts_with(*p, "more than ") && is_digit((*p)[10])) {
        const char *q = *p + 10;
        rule->dice = read_number(&q);
        q = skip_spaces(q);
        if (starts_with(q, "dice")) q += 4;
        rule->flags |= AP_MORE_DICE;
        *p = skip_spaces(q);
        taken = true;
    }
    return taken;
}

// A noun counts only when a colon or the end of the text follows it.
bool take_noun(const char **p, const noun_word &n) {
    // A failed match leaves *p where it was, so the caller can go on to the next word.
    if (!starts_with(*p, n.word)) return false;
    const char *q = *p + std::strlen(n.word);
    if (*q == ':') {
        ++q;
    } else if (starts_with(q, "：")) {
        q += std::strlen("：");
    } else if (*q) {
        // Other text after the word makes it part of a name: "rings of speed" stays whole as a
        // name, while "rings:speed" is the ring category with the name "speed".
        return false;
    }
    *p = q;
    return true;
}

// Action and inscription are not compared. A later line with the same conditions but another
// action therefore counts as a duplicate, and the first one stands.
bool same_rule(const pickup_rule &a, const pickup_rule &b) {
    return a.flags == b.flags && a.kind == b.kind && a.tval == b.tval && a.book == b.book && a.dice == b.dice &&
           a.name == b.name;
}

bool tval_in(int tval, std::initializer_list<int> set) {
    for (int t : set)
        if (t == tval) return true;
    return false;
}

bool category_holds(const pickup_rule &rule, int tval) {
    // The numbers are those of the noun tables. No noun (0) and "items" (1) both accept any tval,
    // yet same_rule still tells them apart.
    switch (rule.kind) {
    case 0:
    case 1: return true;
    case 2: return tval == rule.tval;
    case 3: return tval_in(tval, {TV_BOW, TV_DIGGING, TV_HAFTED, TV_POLEARM, TV_SWORD});
    case 4: return tval_in(tval, {TV_SHOT, TV_ARROW, TV_BOLT});
    case 5:
        return tval_in(tval, {TV_BOOTS, TV_GLOVES, TV_HELM, TV_CROWN, TV_SHIELD, TV_CLOAK, TV_SOFT_ARMOR,
                              TV_HARD_ARMOR, TV_DRAG_ARMOR});
    case 6: return tval_in(tval, {TV_SOFT_ARMOR, TV_HARD_ARMOR, TV_DRAG_ARMOR});
    case 7: return tval_in(tval, {TV_HELM, TV_CROWN});
    case 8: return tval_in(tval, {TV_SCROLL, TV_STAFF, TV_WAND, TV_ROD});
    case 9: return tval_in(tval, {TV_MAGIC_BOOK, TV_PRAYER_BOOK});
    case 10: return tval_in(tval, {TV_SKELETON, TV_BOTTLE, TV_JUNK});
    default: return false;
    }
}

// The families that can be called nameless; a potion, for one, fails that adjective even when it
// bears no inscription.
bool nameable_tval(int tval) {
    return tval_in(tval, {TV_SHOT, TV_ARROW, TV_BOLT, TV_BOW, TV_DIGGING, TV_HAFTED, TV_POLEARM, TV_SWORD, TV_BOOTS,
                          TV_GLOVES, TV_HELM, TV_CROWN, TV_SHIELD, TV_CLOAK, TV_SOFT_ARMOR, TV_HARD_ARMOR,
                          TV_DRAG_ARMOR, TV_LITE, TV_AMULET, TV_RING});
}

bool is_book(int tval) { return tval == TV_MAGIC_BOOK || tval == TV_PRAYER_BOOK; }

// Scans the pack for something the item is similar to, passing over empty slots.
bool collected(const object_type *o) {
    for (int i = 0; i < PACK_SIZE; ++i)
        if (pack_items[i].k_idx && object_similar(&pack_items[i], o)) return true;
    return false;
}

// Each test can only reject, so a rule without flags lets every item through.
bool adjectives_hold(const pickup_rule &rule, const object_type *o, bool stacks) {
    uint32_t f = rule.flags;
    bool known = object_known_p(o);
    const object_kind &k = k_info[o->k_idx];
    // An item that has merely been sensed no longer counts as unidentified.
    if ((f & AP_UNIDENTIFIED) && (known || (o->ident & IDENT_SENSE))) return false;
    if ((f & AP_IDENTIFIED) && !known) return false;
    if ((f & AP_STAR_IDENTIFIED) && (!known || (o->ident & IDENT_MENTAL))) return false;
    if ((f & AP_UNAWARE) && object_aware_p(o)) return false;
    if ((f & AP_WORTHLESS) && object_value(o) > 0) return false;
    if ((f & AP_NAMELESS) &&
        (!nameable_tval(o->tval) || !known || o->note || artifact_p(o) || ego_item_p(o)))
        return false;
    // Here and for egos the item must be known, so an unidentified one does not match and the rule
    // gives nothing away.
    if ((f & AP_ARTIFACT) && (!known || !artifact_p(o))) return false;
    if ((f & AP_EGO) && (!known || !ego_item_p(o))) return false;
    if ((f & AP_COLLECTING) && !stacks) return false;
    // A change in either the number of dice or their sides is enough.
    if ((f & AP_DICE_BOOSTED) && o->dd == k.dd && o->ds == k.ds) return false;
    // Compares the product, and equality passes: 3d6 makes 18, which meets a rule of 18 but not
    // one of 19.
    if ((f & AP_MORE_DICE) && o->dd * o->ds < rule.dice) return false;
    // Holds for books of a family other than the class's own; while cp_ptr is null, any book
    // passes.
    if ((f & AP_UNREADABLE) && (!is_book(o->tval) || (cp_ptr && o->tval == cp_ptr->spell_book))) return false;
    if ((f & AP_BOOK_NUMBER) && (!is_book(o->tval) || o->sval != rule.book)) return false;
    return true;
}

// The pattern was folded when parsed, so the caller must pass the English name already folded.
bool name_matches(const std::string &pattern, const char *english, const char *japanese) {
    if (pattern.empty()) return true;
    if (pattern[0] == '^') {
        // A lone "^" leaves an empty rest, which matches every name.
        const char *rest = pattern.c_str() + 1;
        return starts_with(english, rest) || starts_with(japanese, rest);
    }
    return find_text(english, pattern.c_str()) || find_text(japanese, pattern.c_str());
}

}  // namespace

// Action marks come off the front and the inscription off the end; then adjectives, a noun and the
// name are read in that order. "!worthless weapons:dagger#x" gives the destroy action,
// AP_WORTHLESS, kind 3, the name "dagger" and the inscription "x".
bool parse_pickup_rule(const char *text, pickup_rule *rule) {
    *rule = pickup_rule{};
    const char *p = text;
    for (;; ++p) {
        if (*p == '!') {
            // Destroy, leave and pick up exclude one another, so the last mark of "!" and "~"
            // wins; ";" and "(" adjust whichever action is set.
            rule->action = static_cast<uint8_t>((rule->action | AUTOPICK_DESTROY) & ~(AUTOPICK_PICKUP | AUTOPICK_LEAVE));
        } else if (*p == '~') {
            rule->action = static_cast<uint8_t>((rule->action | AUTOPICK_LEAVE) & ~(AUTOPICK_PICKUP | AUTOPICK_DESTROY));
        } else if (*p == ';') {
            rule->action |= AUTOPICK_QUERY;
        } else if (*p == '(') {
            rule->action &= static_cast<uint8_t>(~AUTOPICK_DISPLAY);
        } else {
            break;
        }
    }
    char buffer[RULE_TEXT_MAX + 1] = "";
    size_t end = 0;
    append_chars(buffer, sizeof(buffer), &end, p, std::strlen(p));
    // Cut off before the folding below, so the inscription keeps its capitals and its words are
    // never read as conditions.
    if (char *mark = find_text(buffer, "#")) {
        rule->insc = mark + 1;
        *mark = '\0';
    }
    // Marks or an inscription with no text between them make no rule, though *rule may already
    // hold them.
    if (!buffer[0]) return false;
    fold_lower(buffer);

    const char *cursor = buffer;
    // Repeats until a pass takes nothing; every word taken shortens the text, so this ends.
    while (take_adjectives(&cursor, rule)) {
    }
    const char *after_adjectives = cursor;
    bool noun = false;
    for (const noun_word &n : category_words) {
        if (take_noun(&cursor, n)) {
            rule->kind = n.kind;
            noun = true;
            break;
        }
    }
    for (const noun_word &n : tval_words) {
        if (noun) break;
        if (take_noun(&cursor, n)) {
            rule->kind = n.kind;
            rule->tval = n.tval;
            noun = true;
        }
    }
    if (!noun) cursor = after_adjectives;
    // Whatever is left is the name. It may be empty, as after "unaware items", and then matches
    // any item that meets the other conditions.
    rule->name = cursor;
    return true;
}

int add_pickup_rule(const char *text) {
    // Tested before parsing, so once the list is full even an empty or duplicate line returns 1.
    if (pickup_rule_count >= PICKUP_RULES_MAX) return 1;
    pickup_rule rule;
    if (!parse_pickup_rule(text, &rule)) return 0;
    for (int i = 0; i < pickup_rule_count; ++i)
        if (same_rule(pickup_rules[i], rule)) return 0;
    pickup_rules[pickup_rule_count++] = std::move(rule);
    return 0;
}

void clear_pickup_rules() {
    // Assigning a fresh rule empties the strings as well, so no old text lingers in unused
    // entries.
    for (int i = 0; i < pickup_rule_count; ++i) pickup_rules[i] = pickup_rule{};
    pickup_rule_count = 0;
}

namespace {
// Fits add_pickup_rule to the reader's callback form; the second argument is not needed.
int take_rule_line(char *line, int) { return add_pickup_rule(line); }
}  // namespace

int load_pickup_rules(const char *name) {
    char path[DIR_PATH_MAX];
    join_path(path, sizeof(path), dir_autopick, name);
    return read_pref_lines(path, pref_reader{take_rule_line, load_pickup_rules, false});
}

int find_pickup_rule(const object_type *o) {
    if (o->tval == TV_GOLD) return -1;
    char english[80], japanese[80];
    object_desc_english(english, sizeof(english), o, true, 3);
    // Rule names are stored folded, so the description must be folded too or capitals would
    // prevent a match.
    fold_lower(english);
    object_desc_japanese(japanese, sizeof(japanese), o, true, 3);
    // Worked out once, before the loop, because it scans the pack and is the same for every rule.
    bool stacks = collected(o);
    for (int i = 0; i < pickup_rule_count; ++i) {
        const pickup_rule &rule = pickup_rules[i];
        if (!adjectives_hold(rule, o, stacks)) continue;
        if (!category_holds(rule, o->tval)) continue;
        if (!name_matches(rule.name, english, japanese)) continue;
        // The first match ends the search, so a narrow rule must stand before a broader one to
        // have effect.
        return i;
    }
    return -1;
}

bool auto_pickup_item(int o_idx) {
    object_type *o = &o_list[o_idx];
    char name[160];
    // Built while the item still exists; the destroy message and both prompts use it, and it shows
    // the item as it was before any inscription below.
    object_desc(name, sizeof(name), o, true, 3);
    int found = find_pickup_rule(o);
    if (found < 0) return false;
    const pickup_rule &rule = pickup_rules[found];
    // Done before the action is looked at, so an item that is left lying or refused at the prompt
    // is inscribed too. An existing inscription is kept.
    if (!rule.insc.empty() && !o->note) o->note = text_store_add(rule.insc.c_str());
    char prompt[200];
    if (rule.action & AUTOPICK_PICKUP) {
        // With no room the item stays, and later rules are not tried.
        if (!inven_carry_okay(o)) return false;
        if (rule.action & AUTOPICK_QUERY) {
            format_into(prompt, sizeof(prompt), "%sを拾いますか? ", name);
            if (!ask_yes_no(prompt)) return false;
        }
        pick_up_object(o_idx);
        return true;
    }
    if (rule.action & AUTOPICK_DESTROY) {
        if (rule.action & AUTOPICK_QUERY) {
            format_into(prompt, sizeof(prompt), "%sを破壊しますか? ", name);
            if (!ask_yes_no(prompt)) return false;
        }
        // Must come before the deletion, while o->name1 can still be read. With the option on,
        // only an artifact not yet identified has its count set back to zero.
        if (op_ptr->opt[OPT_adult_preserve] && artifact_p(o) && !object_known_p(o)) a_info[o->name1].cur_num = 0;
        msg_print_fmt("自動破壊: %s。", name);
        delete_object_idx(o_idx);
        return true;
    }
    // A leave rule ends here and looks to the caller just like no match.
    return false;
}

std::string describe_pickup_rule(const pickup_rule &rule, bool with_action, bool with_insc) {
    std::string out;
    if (with_action) {
        if (rule.action & AUTOPICK_DESTROY)
            out += "!";
        else if (!(rule.action & AUTOPICK_PICKUP))
            out += "~";
    }
    char number[32];
    // The shift carries the top bit out after 32 steps, leaving zero, which ends the loop.
    for (uint32_t bit = 1; bit; bit <<= 1) {
        if (!(rule.flags & bit)) continue;
        if (bit == AP_BOOK_NUMBER) {
            // Back from the zero-based book to the number a player reads: 2 becomes "3冊目の".
            format_into(number, sizeof(number), "%d冊目の", rule.book + 1);
            out += number;
        } else if (bit == AP_MORE_DICE) {
            format_into(number, sizeof(number), "ダイス目%d以上の", static_cast<int32_t>(rule.dice));
            out += number;
        } else {
            for (const adjective_word &a : adjective_words) {
                if (a.flag != bit) continue;
                out += a.word;
                break;
            }
        }
    }
    const char *noun = nullptr;
    for (const noun_word &n : category_words) {
        if (rule.kind == n.kind) {
            noun = n.word;
            break;
        }
    }
    for (const noun_word &n : tval_words) {
        // Item types are searched only for kind 2; a rule with no noun keeps the null pointer and
        // gets no colon.
        if (noun || rule.kind != 2) break;
        if (rule.tval == n.tval) noun = n.word;
    }
    if (noun) {
        out += noun;
        // The parser needs this colon to tell the noun from the name.
        if (!rule.name.empty()) out += ":";
    }
    out += rule.name;
    if (with_insc && !rule.insc.empty()) {
        out += "#";
        out += rule.insc;
    }
    return out;
}
