// Object names in Japanese or English by what the player knows, inscriptions, and the slot labels.
#include "object/object_name.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "data/records.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/text_store.h"
#include "object/chest_traps.h"
#include "object/flavor.h"
#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/player.h"
#include "term/options.h"

namespace {

// Builds object names from templates in which & marks the article, # the flavour, title or book
// name, % the kind's name and ~ the plural. object_desc chooses template and insertions by tval,
// expands them into a name_text, appends numbers and inscription as mode asks, and copies the
// result into the caller's buffer. The language comes from a global option, which the Japanese and
// English variants switch for the length of one call. Inscriptions pass through
// expand_inscription, which turns a percent sign into the ability abbreviations that ability_notes
// also writes.
constexpr size_t NAME_WORK_SIZE = 1024;
constexpr size_t BRACE_MARGIN = 5;  // the braces stop this far before the end of the buffer

struct bilingual {
    const char *japanese;
    const char *english;
    const char *pick(bool english_names) const { return english_names ? english : japanese; }
};

// Indexed by feeling code minus INSCRIP_NULL minus 1, so the order must follow the codes; the
// assertion below checks only the count.
constexpr bilingual feeling_names[] = {
    {"恐ろしい", "terrible"},   {"無価値", "worthless"},       {"呪われている", "cursed"},
    {"壊れている", "broken"},   {"並", "average"},             {"上質", "good"},
    {"高級品", "excellent"},    {"特別製", "special"},         {"呪われていない", "uncursed"},
    {"破壊不可能", "indestructible"},
};
static_assert(std::size(feeling_names) == INSCRIP_COUNT);

struct counter_row {
    int tval;
    const char *word;
};

constexpr counter_row counter_words[] = {
    {TV_ARROW, "本"},  {TV_BOLT, "本"},        {TV_DIGGING, "本"},      {TV_POLEARM, "本"},
    {TV_STAFF, "本"},  {TV_WAND, "本"},        {TV_ROD, "本"},          {TV_BOW, "振"},
    {TV_HAFTED, "振"}, {TV_SWORD, "振"},       {TV_BOOTS, "足"},        {TV_GLOVES, "組"},
    {TV_CLOAK, "着"},  {TV_SOFT_ARMOR, "着"},  {TV_HARD_ARMOR, "着"},   {TV_DRAG_ARMOR, "着"},
    {TV_SCROLL, "巻"}, {TV_POTION, "服"},      {TV_MAGIC_BOOK, "冊"},   {TV_PRAYER_BOOK, "冊"},
};

// Kinds outside the table are counted with つ up to 9 and 個 from 10 on: 3つ, but 12個. The smoked eel
// comes first because its tval is shared with other food.
const char *counter_word(const object_type *o) {
    if (o->tval == TV_FOOD && o->sval == SV_FOOD_SMOKED_EEL) return "切れ";
    for (const counter_row &row : counter_words) {
        if (row.tval == o->tval) return row.word;
    }
    return o->number > 9 ? "個" : "つ";
}

// Templates of the flavoured families: with the flavour shown, and without.
struct flavoured_template {
    int tval;
    bilingual shown;
    bilingual plain;
};

// The English templates have no % because object_desc appends " of " and the kind's name after the
// expansion.
constexpr flavoured_template flavoured_templates[] = {
    {TV_AMULET, {"& %#アミュレット", "& # Amulet~"}, {"& %アミュレット", "& Amulet~"}},
    {TV_RING, {"& %#指輪", "& # Ring~"}, {"& %指輪", "& Ring~"}},
    {TV_STAFF, {"& %#杖", "& # Staff~"}, {"& %杖", "& Staff~"}},
    {TV_WAND, {"& %#魔法棒", "& # Wand~"}, {"& %魔法棒", "& Wand~"}},
    {TV_ROD, {"& %#ロッド", "& # Rod~"}, {"& %ロッド", "& Rod~"}},
    {TV_SCROLL, {"& \"#\"と書かれた%巻物", "& Scroll~ titled \"#\""}, {"& %巻物", "& Scroll~"}},
    {TV_POTION, {"& #%薬", "& # Potion~"}, {"& %薬", "& Potion~"}},
    {TV_FOOD, {"& #%キノコ", "& # Mushroom~"}, {"& %キノコ", "& Mushroom~"}},
};

// Japanese potions whose names read as drinks rather than medicines.
struct potion_wording {
    const char *kind_name;
    const char *shown;
    const char *plain;
    // Whether の stays between the kind's name and the rest: 水 becomes 水の入ったビン, while 毒 becomes 毒薬.
    bool keeps_suffix;
};

// Matched against the Japanese kind name as text, so a kind renamed in the data falls back to the
// general potion template.
constexpr potion_wording potion_wordings[] = {
    {"水", "& #%入ったビン", "& %入ったビン", true},
    {"塩水", "& #%入ったビン", "& %入ったビン", true},
    {"酒", "& #%入ったビン", "& %入ったビン", true},
    {"毒", "& #%薬", "& %薬", false},
    {"リンゴジュース", "& #%", "& %", false},
    {"霧ウリジュース", "& #%", "& %", false},
};

// end is the write position in text, and pieces are added there one after another.
struct name_text {
    char text[NAME_WORK_SIZE] = "";
    size_t end = 0;

    void add(const char *s) { append_chars(text, sizeof(text), &end, s, std::strlen(s)); }
    template <typename... Args>
    void add_fmt(const char *format, Args... args) {
        // A formatted piece has to fit 128 bytes; longer text belongs in add.
        char piece[128];
        format_into(piece, sizeof(piece), format, args...);
        add(piece);
    }
    // Copies whole characters of s while the end stays below limit.
    void add_bounded(const char *s, size_t limit) {
        // The limit is tested before a character is copied, so a two-byte character may end one
        // byte past it.
        while (*s && end < limit) {
            size_t n = char_length(s);
            if (!append_chars(text, sizeof(text), &end, s, n)) return;
            s += n;
        }
    }
    char last() const { return end ? text[end - 1] : '\0'; }
};

// Tells where a Japanese artifact or ego name goes: bracketed ones follow the base name, others
// precede it.
bool enclosed_name(const char *name) {
    size_t n = std::strlen(name);
    auto ends_with = [&](const char *tail) {
        size_t t = std::strlen(tail);
        return n >= t && std::strcmp(name + n - t, tail) == 0;
    };
    // Lengths are in bytes: the opening and closing brackets take two each, hence at least 4.
    if (std::strncmp(name, "『", 2) == 0 && n >= 4 && ends_with("』")) return true;
    return n >= 2 && name[0] == '(' && name[n - 1] == ')';
}

// Writes the first byte unconditionally, so size must not be 0.
void copy_bounded_chars(char *buffer, size_t size, const char *text) {
    size_t end = 0;
    buffer[0] = '\0';
    append_chars(buffer, size, &end, text, std::strlen(text));
}

// strchr also finds the terminating zero, so an empty character has to be ruled out first.
bool is_vowel(char c) { return c && std::strchr("AEIOUaeiou", c); }

void add_chest_state(name_text &out, const object_type *o, bool english) {
    // Looked up for negative values too, where it separates a disarmed trap from a lock that was
    // merely opened.
    uint8_t traps = chest_trap_set(o->pval);
    const char *state;
    if (o->pval == 0) {
        state = english ? " (empty)" : "(空)";
    } else if (o->pval < 0) {
        state = traps ? (english ? " (disarmed)" : "(解除済)") : (english ? " (unlocked)" : "(非施錠)");
    } else {
        // Only a set equal to one of these cases gets its own word; other combinations fall
        // through to the default.
        switch (traps) {
        case 0: state = english ? " (Locked)" : "(施錠)"; break;
        case CHEST_LOSE_STR:
        case CHEST_LOSE_CON: state = english ? " (Poison Needle)" : "(毒針)"; break;
        case CHEST_POISON:
        case CHEST_PARALYZE: state = english ? " (Gas Trap)" : "(ガス・トラップ)"; break;
        case CHEST_EXPLODE: state = english ? " (Explosion Device)" : "(爆発装置)"; break;
        case CHEST_SUMMON: state = english ? " (Summoning Runes)" : "(召喚のルーン)"; break;
        default: state = english ? " (Multiple Traps)" : "(マルチ・トラップ)"; break;
        }
    }
    out.add(state);
}

struct pval_word {
    uint32_t flag;
    bilingual word;
};

// The first matching row wins, so an object with both stealth and speed is labelled with stealth
// alone.
constexpr pval_word pval_words[] = {
    {TR1_STEALTH, {"隠密", " to stealth"}},
    {TR1_SEARCH, {"探索", " to searching"}},
    {TR1_INFRA, {"赤外線視力", " to infravision"}},
    {TR1_SPEED, {"加速", " to speed"}},
    {TR1_BLOWS, {"攻撃", " attack"}},
};

// With a pval of 2 and TR1_BLOWS, English gives (+2 attacks) and Japanese (攻撃+2); at +1 or -1 the
// English s is dropped. TR3_HIDE_TYPE leaves the bare number.
void add_pval_group(name_text &out, const object_type *o, uint32_t f1, uint32_t f3, bool english) {
    const pval_word *word = nullptr;
    if (!(f3 & TR3_HIDE_TYPE)) {
        for (const pval_word &w : pval_words) {
            if (f1 & w.flag) {
                word = &w;
                break;
            }
        }
    }
    out.add(" (");
    if (english) {
        out.add_fmt("%+d", o->pval);
        if (word) {
            out.add(word->word.english);
            if (word->flag == TR1_BLOWS && std::abs(o->pval) != 1) out.add("s");
        }
    } else {
        if (word) out.add(word->word.japanese);
        out.add_fmt("%+d", o->pval);
    }
    out.add(")");
}

void add_rod_state(name_text &out, const object_type *o, bool english) {
    if (o->number >= 2) {
        // A recharge time of 0 is raised to 1 because it divides below.
        int recharge = k_info[o->k_idx].pval ? k_info[o->k_idx].pval : 1;
        // Rods in a stack share one timeout, so the number charging is timeout divided by recharge
        // time, rounded up: 25 at 10 per rod gives 34 / 10 = 3. The cap keeps it within the stack.
        int charging = (recharge + o->timeout - 1) / recharge;
        if (charging > o->number) charging = o->number;
        out.add_fmt(english ? " (%d charging)" : "(%d本 充填中)", charging);
    } else {
        out.add(english ? " (charging)" : "(充填中)");
    }
}

// Returns the single word with the highest precedence: a feeling, then the curse, emptiness, and
// last the discount or the tried mark. nullptr means no word. A discount is formatted into number,
// so that buffer must outlive the result.
const char *feeling_word(const object_type *o, bool aware, bool known, bool english, char *number, size_t size) {
    // discount holds two things: a percentage below INSCRIP_NULL and a feeling code above it.
    // INSCRIP_NULL itself gives index -1 and thus no word.
    if (o->discount >= INSCRIP_NULL) {
        int i = o->discount - INSCRIP_NULL - 1;
        return i >= 0 && i < INSCRIP_COUNT ? feeling_names[i].pick(english) : nullptr;
    }
    if (cursed_p(o) && known) return english ? "cursed" : "呪われている";
    if (!known && (o->ident & IDENT_EMPTY)) return english ? "empty" : "空";
    // An object tried but not yet recognised shows the tried mark in place of its discount.
    if (aware || !object_tried_p(o)) {
        if (!o->discount) return nullptr;
        format_into(number, size, english ? "%d%% off" : "%d%%引き", o->discount);
        return number;
    }
    return english ? "tried" : "未判明";
}

}  // namespace

// Higher modes include the lower ones: 0 gives the name, 1 adds dice, combat bonuses, armour and
// chest state, 2 adds pval, charges and charging, 3 adds the braces. A number of 0 gets no count
// or article but still takes the plural.
void object_desc(char *buffer, size_t size, const object_type *o, bool prefix, int mode) {
    if (!size) return;
    const object_kind &kind = k_info[o->k_idx];
    bool english = op_ptr->opt[OPT_english_object];
    bool aware = kind.aware;
    bool known = object_known_p(o);
    // The flavour shows while the kind is unrecognised, or afterwards if the player chose to keep
    // seeing flavours.
    bool flavoured = kind.flavor && !(aware && !op_ptr->opt[OPT_show_flavors]);
    // Store goods are named as fully known and without flavour, whatever the player has learnt;
    // object_desc_as_known relies on this.
    if (o->ident & IDENT_STORE) {
        flavoured = false;
        aware = true;
        known = true;
    }
    const char *kind_name = k_name + (english ? kind.name : kind.jp_name);
    const char *flavour_name =
        kind.flavor ? flavor_name + (english ? flavor_info[kind.flavor].name : flavor_info[kind.flavor].jp_name) : "";

    // Unless a case below replaces it, the kind's own name serves as the template.
    const char *form = kind_name;
    const char *modifier = "";
    const char *suffix = "の";
    bool add_name = false, show_hits = false, show_armour = false;
    name_text out;

    switch (o->tval) {
    case TV_SKELETON: case TV_BOTTLE: case TV_JUNK: case TV_SPIKE: case TV_CHEST: case TV_LITE: case TV_FLASK:
        break;
    case TV_SHOT: case TV_ARROW: case TV_BOLT: case TV_BOW: case TV_DIGGING: case TV_HAFTED: case TV_POLEARM:
    case TV_SWORD:
        show_hits = true;
        break;
    case TV_BOOTS: case TV_GLOVES: case TV_HELM: case TV_CROWN: case TV_SHIELD: case TV_CLOAK: case TV_SOFT_ARMOR:
    case TV_HARD_ARMOR: case TV_DRAG_ARMOR:
        show_armour = true;
        break;
    case TV_FOOD:
        // Food from this sval on has plain names; lower ones are mushrooms and go on as a
        // flavoured family.
        if (o->sval >= SV_FOOD_MIN_ORDINARY) break;
        [[fallthrough]];
    case TV_AMULET: case TV_RING: case TV_STAFF: case TV_WAND: case TV_ROD: case TV_SCROLL: case TV_POTION: {
        // A recognised artifact ring or amulet keeps its kind name as the template, with no
        // flavour or kind name inserted.
        if ((o->tval == TV_AMULET || o->tval == TV_RING) && aware && artifact_p(o)) break;
        for (const flavoured_template &t : flavoured_templates) {
            if (t.tval == o->tval) form = (flavoured ? t.shown : t.plain).pick(english);
        }
        modifier = flavour_name;
        if (o->tval == TV_SCROLL) {
            // An sval beyond the title table borrows title 0 so that the index stays in range.
            int title = o->sval < SCROLL_TITLES ? o->sval : 0;
            modifier = english ? scroll_titles[title] : scroll_titles_kana[title];
        }
        // While the kind is unrecognised its name must stay out of the text; the flavour or title
        // is then what tells it apart.
        add_name = aware;
        if (english || !aware) break;
        if (o->tval == TV_POTION) {
            for (const potion_wording &w : potion_wordings) {
                if (std::strcmp(kind_name, w.kind_name) != 0) continue;
                form = flavoured ? w.shown : w.plain;
                if (!w.keeps_suffix) suffix = "";
            }
        } else if (o->tval == TV_FOOD && std::strcmp(kind_name, "毒") == 0) {
            // Drops の so that the name reads 毒キノコ.
            suffix = "";
        }
        break;
    }
    case TV_MAGIC_BOOK:
        // The book's own name moves into the # place. Inserted text is copied as it is, so
        // template signs within it are not expanded.
        modifier = kind_name;
        form = english ? "& Book~ of Magic Spells #" : "& 呪文書#";
        break;
    case TV_PRAYER_BOOK:
        modifier = kind_name;
        form = english ? "& Holy Book~ of Prayers #" : "& 祈祷書#";
        break;
    case TV_GOLD:
        // Gold bypasses count, article and the mode parts altogether.
        copy_bounded_chars(buffer, size, kind_name);
        return;
    default:
        copy_bounded_chars(buffer, size, english ? "(nothing)" : "(なし)");
        return;
    }

    bool known_artifact = known && artifact_p(o);
    const char *s = form;
    bool article = s[0] == '&';
    // Skips the & and the space after it, but not past the terminator when the template is a lone
    // &.
    if (article) s += s[1] ? 2 : 1;
    if (prefix && o->number) {
        if (o->number == 1) {
            if (known_artifact) {
                out.add(english ? "The " : "★");
            } else if (article && english) {
                // The article must suit the word that really follows, so a template starting with
                // # is judged by the inserted text.
                char next = *s == '#' ? modifier[0] : *s;
                out.add(is_vowel(next) ? "an " : "a ");
            }
        } else {
            out.add_fmt("%d", o->number);
            // Three arrows start with "3本の " here, or with "3 " when the old style is chosen.
            if (!english && !op_ptr->opt[OPT_old_way_of_qel]) {
                out.add(counter_word(o));
                out.add("の");
            }
            out.add(" ");
        }
    }

    char special[256] = "";
    // Artifact and ego names stay hidden until the object is known; the artifact name takes
    // precedence.
    if (known) {
        const char *name = nullptr;
        if (o->name1) name = a_name + (english ? a_info[o->name1].name : a_info[o->name1].jp_name);
        else if (o->name2) name = e_name + (english ? e_info[o->name2].name : e_info[o->name2].jp_name);
        if (name) copy_bounded_chars(special, sizeof(special), english ? name : japanese_name_fragment(name));
    }
    if (!english && special[0] && !enclosed_name(special)) out.add(special);

    while (*s) {
        // Two-byte characters are copied whole, so that their second byte is not mistaken for a
        // template sign. The s[1] test stops a lead byte at the very end from pulling in the
        // terminator.
        if (is_lead_byte(*s) && s[1]) {
            append_chars(out.text, sizeof(out.text), &out.end, s, 2);
            s += 2;
            continue;
        }
        char c = *s++;
        if (c == '~') {
            if (o->number != 1 && !known_artifact) {
                // The ending depends on the last letter written: Torch becomes Torches, Staff
                // becomes Staffs.
                char before = out.last();
                out.add(before == 's' || before == 'h' ? "es" : "s");
            }
        } else if (c == '#') {
            out.add(modifier);
        } else if (c == '%') {
            // For a recognised kind 加速, the template "& %薬" yields 加速の薬; for an unrecognised one
            // the sign vanishes.
            if (add_name) {
                out.add(kind_name);
                out.add(suffix);
            }
        } else {
            char one[2] = {c, '\0'};
            out.add(one);
        }
    }
    if (english && add_name) {
        out.add(" of ");
        out.add(kind_name);
    }
    if (special[0]) {
        if (english) {
            out.add(" ");
            out.add(special);
        } else if (enclosed_name(special)) {
            out.add(special);
        }
    }

    if (mode >= 1) {
        const char *space = english ? " " : "";
        uint32_t f1, f2, f3;
        object_flags_all(o, &f1, &f2, &f3);
        if (o->tval == TV_CHEST && known) add_chest_state(out, o, english);
        // Having both bonuses, or the flag, forces the paired form even on objects that are not
        // weapons; a single nonzero bonus is written alone below.
        if ((f3 & TR3_SHOW_MODS) || (o->to_h && o->to_d)) show_hits = true;
        if (o->ac) show_armour = true;
        // Dice and multiplier appear even on unidentified objects, unlike the bonuses.
        if (tval_is_ammo(o->tval) || tval_is_weapon(o->tval)) {
            out.add_fmt("%s(%dd%d)", space, o->dd, o->ds);
        } else if (o->tval == TV_BOW) {
            // The last decimal digit of sval is the multiplier: 13 gives x3.
            out.add_fmt("%s(x%d)", space, o->sval % 10);
        }
        if (known) {
            if (show_hits) out.add_fmt("%s(%+d,%+d)", space, o->to_h, o->to_d);
            else if (o->to_h) out.add_fmt("%s(%+d)", space, o->to_h);
            else if (o->to_d) out.add_fmt("%s(%+d)", space, o->to_d);
            if (show_armour) out.add_fmt("%s[%d,%+d]", space, o->ac, o->to_a);
            else if (o->to_a) out.add_fmt("%s[%+d]", space, o->to_a);
        } else if (show_armour) {
            // Before identification the base armour value is shown without its bonus.
            out.add_fmt("%s[%d]", space, o->ac);
        }

        if (mode >= 2) {
            // Shown without identification, since known is not asked for here.
            if (o->tval == TV_LITE && !artifact_p(o)) {
                out.add_fmt(english ? " (with %d turns of light)" : "(%dターンの寿命)", o->pval);
            }
            if (known && (f1 & TR1_PVAL_MASK)) add_pval_group(out, o, f1, f3, english);
            if (known && (o->tval == TV_STAFF || o->tval == TV_WAND)) {
                if (english) out.add_fmt(" (%d charge%s)", o->pval, o->pval == 1 ? "" : "s");
                else out.add_fmt("(%d回分)", o->pval);
            }
            // Rods are split off first because a stack can be partly charging; other kinds just
            // show that a timeout is running.
            if (known && o->tval == TV_ROD) {
                if (o->timeout > 0) add_rod_state(out, o, english);
            } else if (known && o->timeout) {
                out.add(english ? " (charging)" : "(充填中)");
            }
        }
    }

    if (mode >= 3) {
        char inscription[NAME_WORK_SIZE] = "";
        if (o->note) expand_inscription(inscription, sizeof(inscription), o);
        // Lives beside word, which may point into it.
        char number[32];
        const char *word = feeling_word(o, aware, known, english, number, sizeof(number));
        if (inscription[0] || word) {
            // The smaller buffer decides. For 80 bytes the limit is 75: an inscription begun below
            // it ends at 76 at most, the English comma and space reach 78 and the closing brace
            // 79, leaving one byte for the terminator.
            size_t room = size < sizeof(out.text) ? size : sizeof(out.text);
            size_t limit = room > BRACE_MARGIN ? room - BRACE_MARGIN : 0;
            out.add(english ? " {" : "{");
            out.add_bounded(inscription, limit);
            if (inscription[0] && word) out.add(english ? ", " : ",");
            if (word) out.add_bounded(word, limit);
            out.add("}");
        }
    }

    copy_bounded_chars(buffer, size, out.text);
}

void object_desc_as_known(char *buffer, size_t size, const object_type *o, bool prefix, int mode) {
    // The flag goes on a copy, so the real object's ident stays as it was.
    object_type copy = *o;
    copy.ident |= IDENT_STORE;
    object_desc(buffer, size, &copy, prefix, mode);
}

static void object_desc_in(bool english, char *buffer, size_t size, const object_type *o, bool prefix, int mode) {
    // object_desc reads the language from the global option, so it is set around the call and then
    // put back.
    bool saved = op_ptr->opt[OPT_english_object];
    op_ptr->opt[OPT_english_object] = english;
    object_desc(buffer, size, o, prefix, mode);
    op_ptr->opt[OPT_english_object] = saved;
}

void object_desc_japanese(char *buffer, size_t size, const object_type *o, bool prefix, int mode) {
    object_desc_in(false, buffer, size, o, prefix, mode);
}

void object_desc_english(char *buffer, size_t size, const object_type *o, bool prefix, int mode) {
    object_desc_in(true, buffer, size, o, prefix, mode);
}

namespace {

struct flag_abbreviation {
    int group;
    const char *text;
    int word;  // 1, 2 or 3: which flag word holds flag and unless
    uint32_t flag;
    uint32_t unless;
};

// Indexed by the group number of the rows below.
constexpr const char *abbreviation_prefixes[] = {"+", "*", "r", ";", "|", "/X", "/", "~", "(", "-"};
constexpr int GROUP_AFTER_OTHERS = 3;  // its prefix only follows something already written

// Rows of one group must stay together, since a change of group writes a new prefix. unless hides
// a weaker flag behind a stronger one: immunity and resistance to fire give *火 alone, without r火.
constexpr flag_abbreviation flag_abbreviations[] = {
    {0, "攻", 1, TR1_BLOWS, 0}, {0, "速", 1, TR1_SPEED, 0}, {0, "腕", 1, TR1_STR, 0}, {0, "知", 1, TR1_INT, 0},
    {0, "賢", 1, TR1_WIS, 0}, {0, "器", 1, TR1_DEX, 0}, {0, "耐", 1, TR1_CON, 0}, {0, "魅", 1, TR1_CHR, 0},
    {0, "隠", 1, TR1_STEALTH, 0}, {0, "探", 1, TR1_SEARCH, 0}, {0, "赤", 1, TR1_INFRA, 0},
    {0, "掘", 1, TR1_TUNNEL, 0},
    {1, "酸", 2, TR2_IM_ACID, 0}, {1, "電", 2, TR2_IM_ELEC, 0}, {1, "火", 2, TR2_IM_FIRE, 0},
    {1, "冷", 2, TR2_IM_COLD, 0},
    {2, "酸", 2, TR2_RES_ACID, TR2_IM_ACID}, {2, "電", 2, TR2_RES_ELEC, TR2_IM_ELEC},
    {2, "火", 2, TR2_RES_FIRE, TR2_IM_FIRE}, {2, "冷", 2, TR2_RES_COLD, TR2_IM_COLD}, {2, "毒", 2, TR2_RES_POIS, 0},
    {2, "閃", 2, TR2_RES_LITE, 0}, {2, "暗", 2, TR2_RES_DARK, 0}, {2, "破", 2, TR2_RES_SHARD, 0},
    {2, "盲", 2, TR2_RES_BLIND, 0}, {2, "乱", 2, TR2_RES_CONFU, 0}, {2, "轟", 2, TR2_RES_SOUND, 0},
    {2, "獄", 2, TR2_RES_NETHR, 0}, {2, "因", 2, TR2_RES_NEXUS, 0}, {2, "沌", 2, TR2_RES_CHAOS, 0},
    {2, "劣", 2, TR2_RES_DISEN, 0}, {2, "恐", 2, TR2_RES_FEAR, 0},
    {3, "麻", 3, TR3_FREE_ACT, 0}, {3, "視", 3, TR3_SEE_INVIS, 0}, {3, "経", 3, TR3_HOLD_LIFE, 0},
    {3, "遅", 3, TR3_SLOW_DIGEST, 0}, {3, "活", 3, TR3_REGEN, 0}, {3, "浮", 3, TR3_FEATHER, 0},
    {3, "明", 3, TR3_LITE, 0}, {3, "射", 1, TR1_SHOTS, 0}, {3, "倍", 1, TR1_MIGHT, 0},
    {3, "怒", 3, TR3_AGGRAVATE, 0}, {3, "祝", 3, TR3_BLESSED, 0}, {3, "移", 3, TR3_TELEPORT, 0},
    {4, "酸", 1, TR1_BRAND_ACID, 0}, {4, "電", 1, TR1_BRAND_ELEC, 0}, {4, "焼", 1, TR1_BRAND_FIRE, 0},
    {4, "凍", 1, TR1_BRAND_COLD, 0}, {4, "毒", 1, TR1_BRAND_POIS, 0}, {4, "震", 3, TR3_IMPACT, 0},
    {5, "龍", 1, TR1_KILL_DRAGON, 0}, {5, "デ", 1, TR1_KILL_DEMON, 0}, {5, "死", 1, TR1_KILL_UNDEAD, 0},
    {6, "動", 1, TR1_SLAY_ANIMAL, 0}, {6, "邪", 1, TR1_SLAY_EVIL, 0},
    {6, "死", 1, TR1_SLAY_UNDEAD, TR1_KILL_UNDEAD}, {6, "デ", 1, TR1_SLAY_DEMON, TR1_KILL_DEMON},
    {6, "オ", 1, TR1_SLAY_ORC, 0}, {6, "ト", 1, TR1_SLAY_TROLL, 0}, {6, "巨", 1, TR1_SLAY_GIANT, 0},
    {6, "竜", 1, TR1_SLAY_DRAGON, TR1_KILL_DRAGON},
    {7, "感", 3, TR3_TELEPATHY, 0},
    {8, "腕", 2, TR2_SUST_STR, 0}, {8, "知", 2, TR2_SUST_INT, 0}, {8, "賢", 2, TR2_SUST_WIS, 0},
    {8, "器", 2, TR2_SUST_DEX, 0}, {8, "耐", 2, TR2_SUST_CON, 0}, {8, "魅", 2, TR2_SUST_CHR, 0},
    {9, "経", 3, TR3_DRAIN_EXP, 0},
};

// Writes the abbreviations of the flags in words; false when nothing was written.
bool add_abbreviations(char *out, size_t size, size_t *end, const uint32_t words[3]) {
    bool any = false;
    int open_group = -1;
    for (const flag_abbreviation &row : flag_abbreviations) {
        uint32_t w = words[row.word - 1];
        if (!(w & row.flag) || (w & row.unless)) continue;
        if (row.group != open_group) {
            open_group = row.group;
            // Speed, fire resistance and free action give +速r火;麻, while free action alone gives
            // just 麻. What counts is text written in this call, not text already in the buffer.
            if (row.group != GROUP_AFTER_OTHERS || any) {
                const char *prefix = abbreviation_prefixes[row.group];
                append_chars(out, size, end, prefix, std::strlen(prefix));
            }
        }
        append_chars(out, size, end, row.text, std::strlen(row.text));
        any = true;
    }
    return any;
}

}  // namespace

// Uses the flags from object_flags_extra, as a bare percent sign in an inscription does. When
// there are none, out is left empty and the result is false.
bool ability_notes(char *out, size_t size, const object_type *o) {
    if (!size) return false;
    size_t end = 0;
    out[0] = '\0';
    uint32_t words[3];
    object_flags_extra(o, &words[0], &words[1], &words[2]);
    return add_abbreviations(out, size, &end, words);
}

// A bare % becomes the abbreviations of the extra flags and %all those of the flags seen, so a
// percent sign is not kept as such. Without stored text, out is empty.
void expand_inscription(char *out, size_t size, const object_type *o) {
    if (!size) return;
    size_t end = 0;
    out[0] = '\0';
    const char *s = text_store_get(o->note);
    if (!s) return;
    while (*s) {
        if (*s != '%') {
            // Copying by whole characters keeps a second byte from being read as a percent sign.
            size_t n = char_length(s);
            append_chars(out, size, &end, s, n);
            s += n;
            continue;
        }
        ++s;
        uint32_t words[3];
        if (std::strncmp(s, "all", 3) == 0) {
            object_flags_seen(o, &words[0], &words[1], &words[2]);
            s += 3;
        } else {
            object_flags_extra(o, &words[0], &words[1], &words[2]);
        }
        // With no flags to show, a space takes the sign's place.
        if (!add_abbreviations(out, size, &end, words)) append_chars(out, size, &end, " ", 1);
    }
}

// Pack and equipment are lettered separately, both from a: slot SLOT_WEAPON is a again and
// SLOT_WEAPON + 2 is c.
char index_to_label(int i) { return static_cast<char>(i < SLOT_WEAPON ? 'a' + i : 'a' + (i - SLOT_WEAPON)); }

// Gives -1 for anything but a small letter, for letters beyond the pack and for empty slots.
int label_to_inven(int c) {
    if (c < 'a' || c > 'z') return -1;
    int i = c - 'a';
    return i < SLOT_WEAPON && pack_items[i].k_idx ? i : -1;
}

int label_to_equip(int c) {
    int i = c - 'a' + SLOT_WEAPON;
    // Characters before a land below SLOT_WEAPON and are turned away by the range test, so no
    // separate letter check is needed.
    return i >= SLOT_WEAPON && i < PACK_SLOTS && pack_items[i].k_idx ? i : -1;
}

// Codes outside the table give an empty string, whereas feeling_word gives nullptr for them.
const char *feeling_name(int feeling, bool english) {
    int i = feeling - INSCRIP_NULL - 1;
    return i >= 0 && i < INSCRIP_COUNT ? feeling_names[i].pick(english) : "";
}
