// Spell books: the spells of a book, their failure chance and list, choosing one, browsing,
// studying, casting and praying. What a book holds and what its spells do come from the scripts;
// the numbers of each spell come from the class's spell table.
#include "player/spell_commands.h"

#include <algorithm>
#include <iterator>

#include "data/names.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "dungeon/cave.h"
#include "dungeon/tracking.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/random.h"
#include "object/item_select.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "object/object_name.h"
#include "player/experience.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/timed.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"
#include "term/term.h"

namespace {

// Lets the player list, study, cast and pray from books, with both realms sharing one casting
// routine that takes a table of texts. A command first checks the class and, when studying or
// casting, sight and confusion, then asks for a book, reduces it to a packed array of spell
// numbers and settles on one spell. spell_okay decides what may be cast or learned, and
// spell_chance supplies both the percentage shown and the one rolled against. Progress lives in
// the player's spell_flags: learned is set by studying, worked by the first success. Time and mana
// are charged at the end, so backing out earlier is free.
constexpr uint32_t CF_ZERO_FAIL = flag_bit(class_flag_names, "ZERO_FAIL");
// With this flag the player picks the spell to study; without it do_cmd_study draws one at random
// from the book.
constexpr uint32_t CF_CHOOSE_SPELLS = flag_bit(class_flag_names, "CHOOSE_SPELLS");
// Marks a free slot in player.spell_order. It lies above every valid spell number (0-63), so a
// plain comparison tells free from used.
constexpr int NO_SPELL = 99;
// Entries at this level or above are listed as unreadable, without their name or numbers.
constexpr int UNREADABLE_LEVEL = 99;

// Failure taken off by the spell stat, and the least failure it leaves, by the stat's index.
constexpr int8_t tab_spell_fail[] = {-5, -4, -3, -3, -2, -1, 0,  0,  0,  0,  0,  1,  2,  3,  4,  5,  6,  7,  8,
                                     9,  10, 11, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57};
constexpr int8_t tab_spell_min_fail[] = {99, 99, 99, 99, 99, 50, 30, 20, 15, 12, 11, 10, 9, 8, 7, 6, 6, 5, 5,
                                         5,  4,  4,  4,  4,  3,  3,  2,  2,  2,  2,  1,  1, 1, 1, 1, 0, 0, 0};
// spell_stat_index clamps to this size, so a shorter table would be read past its end.
static_assert(std::size(tab_spell_fail) == STAT_TABLE_SIZE && std::size(tab_spell_min_fail) == STAT_TABLE_SIZE);

// The index into both failure tables. A class whose spell_stat is not a real statistic falls back
// to A_INT, and the clamp keeps an odd stat_ind inside the tables.
int spell_stat_index() {
    int stat = cp_ptr->spell_stat < A_MAX ? cp_ptr->spell_stat : int{A_INT};
    return std::clamp<int>(player.stat_ind[stat], 0, STAT_TABLE_SIZE - 1);
}

// A two-way split: a spell_book value other than TV_MAGIC_BOOK, none included, gets the prayer
// wording.
bool magic_realm() { return cp_ptr->spell_book == TV_MAGIC_BOOK; }
const char *realm_word() { return magic_realm() ? "呪文" : "祈り"; }

// No range check here: the number must already be a valid spell, as book_spells and spell_okay
// ensure.
const spell_entry &entry(int spell) { return mp_ptr->info[spell]; }

// The name lives until the next call.
const char *spell_name(int spell) {
    static char name[HOOK_TEXT_SIZE];
    get_spell_name(name, cp_ptr->spell_book, spell);
    return name;
}

// The filter is shared state, so it is set just around the prompt and cleared whether or not a
// book was chosen; left set, it could narrow a later item prompt.
bool choose_book(int *item, const char *prompt, const char *none) {
    item_filter_tval = cp_ptr->spell_book;
    bool chosen = get_item(item, prompt, none, USE_INVEN | USE_FLOOR);
    item_filter_tval = 0;
    return chosen;
}

// The chosen book, followed by the recall window; null when none was chosen.
object_type *book_for(const char *prompt, const char *none) {
    int item;
    if (!choose_book(&item, prompt, none)) return nullptr;
    object_type *book = item_object(item);
    if (!book || !book->k_idx) return nullptr;
    // Tracking the kind and handling pending updates at once brings the recall window up to date
    // before a spell is asked for.
    track_kind(book->k_idx);
    handle_stuff();
    return book;
}

// Reading needs both working eyes and light on the player's grid.
bool cannot_see() { return player.blind || player_in_dark(); }

// What differs between casting and praying, so cast_from_books can serve both. Here tval is the
// book type the class must use as well as the realm handed to cast_spell.
struct realm_texts {
    int tval;
    const char *no_books, *book_prompt, *no_book, *none_castable, *low_mana, *failed;
    int sound;
};

constexpr realm_texts magic_texts = {TV_MAGIC_BOOK,
                                     "呪文を唱えられない！",
                                     "どの呪文書を使いますか? ",
                                     "呪文書がない！",
                                     "その呪文書には知っている呪文がない。",
                                     "その呪文を唱えるのに十分なマジックポイントがない。",
                                     "呪文を唱えるのに失敗した！",
                                     MSG_SPELL};
constexpr realm_texts prayer_texts = {TV_PRAYER_BOOK,
                                      "心から唱えれば、祈りが神に届くこともある。",
                                      "どの祈祷書を使いますか? ",
                                      "祈祷書がない！",
                                      "その祈祷書には唱えられる祈りがない。",
                                      "その祈りを唱えるのに十分なマジックポイントがない。",
                                      "精神の集中に失敗した！",
                                      MSG_PRAYER};

// Mana spent beyond what the caster had: a faint, and now and then lasting harm.
void overexert(int shortfall) {
    // Called when the cost exceeds the mana left, so shortfall is at least 1. The fraction is
    // cleared too, leaving exactly zero.
    player.csp = 0;
    player.csp_frac = 0;
    msg_print("精神を集中しすぎて気を失ってしまった！");
    // Adds to paralysis already running. With a shortfall of 3 the roll is rand_int(16), so the
    // increase is 1 to 16.
    set_paralyzed(player.paralyzed + 1 + rand_int(5 * shortfall + 1));
    // Half of the faints also hurt constitution, and a quarter of those permanently, one in eight
    // overall. The amount of 16-25 matters to dec_stat: above 20 it takes two points instead of
    // one from a value of 18 or less.
    if (rand_int(2) == 0) {
        bool permanent = rand_int(100) < 25;
        msg_print("体を悪くしてしまった！");
        dec_stat(A_CON, 16 + rand_int(10), permanent);
    }
}

// The shared body of both commands. Returns before the failure roll cost neither time nor mana.
void cast_from_books(const realm_texts &t) {
    if (cp_ptr->spell_book != t.tval) {
        msg_print(t.no_books);
        return;
    }
    if (cannot_see()) {
        msg_print("目が見えない！");
        return;
    }
    if (player.confused) {
        msg_print("混乱して唱えられない！");
        return;
    }
    object_type *book = book_for(t.book_prompt, t.no_book);
    if (!book) return;
    int spell = get_spell(book, "唱える", true);
    // Both negative results stop here, but only -2, nothing castable in the book, needs
    // explaining; -1 is the player's own cancel.
    if (spell == -2) msg_print(t.none_castable);
    if (spell < 0) return;

    const spell_entry &s = entry(spell);
    // Too little mana is a warning, not a bar: the player may insist, at a higher failure chance
    // and the risk handled by overexert.
    if (s.mana > player.csp) {
        msg_print(t.low_mana);
        flush();
        if (!ask_yes_no("それでも挑戦しますか? ")) return;
    }
    // The roll is 0-99 and the chance at most 95, so even the worst case succeeds one time in
    // twenty. A failure still falls through to the time and mana charges below.
    if (rand_int(100) < spell_chance(spell)) {
        flush_fail();
        msg_print(t.failed);
    } else {
        // The book may be gone once the spell has run: only the realm is used from here on.
        if (!cast_spell(t.tval, spell)) return;
        sound(t.sound);
        // The first success of a spell pays experience once. An entry with exp 4 and level 5 gives
        // 20; afterwards the worked flag blocks it.
        if (!(player.spell_flags[spell] & PY_SPELL_WORKED)) {
            player.spell_flags[spell] |= PY_SPELL_WORKED;
            gain_exp(s.exp * s.level);
            player.window |= PW_OBJECT;
        }
    }
    player.energy_use = 100;
    // Compared with the mana held now, after any effect has run. A cost of 10 with 7 left empties
    // the pool and calls overexert(3).
    if (s.mana > player.csp)
        overexert(s.mana - player.csp);
    else
        player.csp = static_cast<int16_t>(player.csp - s.mana);
    player.redraw |= PR_MANA;
    player.window |= PW_PLAYER_0 | PW_PLAYER_1;
}

// A learnable spell of the book drawn evenly; -1 when there is none.
int random_learnable(const int *spells, int count) {
    int chosen = -1, candidates = 0;
    for (int i = 0; i < count; ++i) {
        if (!spell_okay(spells[i], false)) continue;
        if (rand_int(++candidates) == 0) chosen = spells[i];
    }
    return chosen;
}

}  // namespace

// Packs the valid numbers at the front and returns how many there are; entries beyond that are not
// written. If just positions 0 and 2 are filled they become spells[0] and spells[1], so list
// letters follow the packed index, not the position.
int book_spells(const object_type *book, int spells[BOOK_SPELLS]) {
    int count = 0;
    for (int position = 0; position < BOOK_SPELLS; ++position) {
        int spell = get_spell_index(book, position);
        if (spell >= 0 && spell < PY_MAX_SPELLS) spells[count++] = spell;
    }
    return count;
}

bool spell_okay(int spell, bool known) {
    // The range check must come first, because entry and spell_flags are indexed with the number.
    // It also makes negative results and stale replayed values harmless to pass in.
    if (spell < 0 || spell >= PY_MAX_SPELLS) return false;
    if (entry(spell).level > player.lev) return false;
    uint8_t flags = player.spell_flags[spell];
    // A forgotten spell can be neither cast nor learned, even though its learned flag may still be
    // set.
    if (flags & PY_SPELL_FORGOTTEN) return false;
    return (flags & PY_SPELL_LEARNED) ? known : !known;
}

// Works up from the table's base value in a fixed order: level, statistic, missing mana, wielding
// penalty, floor, stun, cap. The caller passes a valid spell number.
int spell_chance(int spell) {
    if (!cp_ptr->spell_book) return 100;
    const spell_entry &s = entry(spell);
    int index = spell_stat_index();
    // Each level above the spell's own takes off 3. With fail 50, spell level 5, player level 15
    // and index 20 this gives 50 - 30 - 10 = 10. Negative table entries, for poor statistics,
    // raise the chance instead.
    int chance = s.fail - 3 * (player.lev - s.level) - tab_spell_fail[index];
    // Five percent for each missing point, so being 3 short adds 15.
    if (s.mana > player.csp) chance += 5 * (s.mana - player.csp);
    int minimum = tab_spell_min_fail[index];
    // Without the class flag the floor is at least 5; index 20 alone would allow 4.
    if (!(cp_ptr->flags & CF_ZERO_FAIL)) minimum = std::max(minimum, 5);
    if (player.icky_wield) chance += 25;
    // The floor goes in before stun, so stun is added on top of it: a floor of 5 with stun above
    // 50 gives 30.
    chance = std::max(chance, minimum);
    if (player.stun > 50)
        chance += 25;
    else if (player.stun)
        chance += 15;
    // The cap is last and also overrides the floor of 99 that the lowest statistics have.
    return std::min(chance, 95);
}

// Row i holds spells[i] under the letter 'a' + i, the same mapping get_spell uses to turn a key
// into a spell. Colour and trailing word come from the first state that applies: forgotten,
// learned, too hard, unknown.
void print_spells(const int *spells, int count, int row, int column) {
    prt("", row, column);
    put_str("名前", row, column + 5);
    // The numbers begin at 35: five cells for the indent and letter, then thirty for the name.
    put_str("Lv   MP 失率 効果", row, column + 35);
    for (int i = 0; i < count; ++i) {
        int spell = spells[i];
        const spell_entry &s = entry(spell);
        char letter = static_cast<char>('a' + i);
        char line[200];
        // An unreadable entry still takes its row and letter, so those after it stay in step with
        // the array.
        if (s.level >= UNREADABLE_LEVEL) {
            format_into(line, sizeof(line), "  %c) %-30s", letter, "(判読不能)");
            c_prt(TERM_L_DARK, line, row + i + 1, column);
            continue;
        }
        uint8_t flags = player.spell_flags[spell];
        char comment[HOOK_TEXT_SIZE + 1] = "";
        uint8_t colour;
        if (flags & PY_SPELL_FORGOTTEN) {
            format_into(comment, sizeof(comment), " 忘却");
            colour = TERM_YELLOW;
        } else if (flags & PY_SPELL_LEARNED) {
            // The script's effect text appears only once the spell has worked; until then a
            // learned spell is marked as untried.
            if (flags & PY_SPELL_WORKED) {
                char info[HOOK_TEXT_SIZE];
                get_spell_info(info, cp_ptr->spell_book, spell);
                format_into(comment, sizeof(comment), " %s", info);
                colour = TERM_WHITE;
            } else {
                format_into(comment, sizeof(comment), " 未経験");
                colour = TERM_L_GREEN;
            }
        } else if (s.level > player.lev) {
            format_into(comment, sizeof(comment), " 困難");
            colour = TERM_RED;
        } else {
            format_into(comment, sizeof(comment), " 未知");
            colour = TERM_L_BLUE;
        }
        format_into(line, sizeof(line), "  %c) %-30s%2d %4d %3d%%%s", letter, spell_name(spell),
                    static_cast<int>(s.level), static_cast<int>(s.mana), spell_chance(spell), comment);
        c_prt(colour, line, row + i + 1, column);
    }
    // A blank row under the list separates it from whatever was on the screen.
    prt("", row + count + 1, column);
}

int get_spell(const object_type *book, const char *verb, bool known) {
    int32_t stored;
    // A replayed choice skips the prompt if it still passes spell_okay; otherwise the player is
    // asked as usual.
    if (repeat_next(&stored) && spell_okay(stored, known)) return stored;

    int spells[BOOK_SPELLS];
    int count = book_spells(book, spells);
    // Also catches an empty book, so the letter range in the prompt has at least one letter.
    if (std::none_of(spells, spells + count, [known](int spell) { return spell_okay(spell, known); })) return -2;

    const char *word = realm_word();
    char joined[64];
    format_into(joined, sizeof(joined), "%s", verb);
    // The prompts put the conjugated form before a polite ending, while the refusal message needs
    // the plain verb, so both are kept.
    conjugate(verb, joined, sizeof(joined), 1);
    char prompt[200];
    format_into(prompt, sizeof(prompt), "(%s %c-%c, '*'で一覧, ESCで中断) どの%sを%sますか? ", word, 'a',
                static_cast<char>('a' + count - 1), word, joined);

    bool shown = false;
    // Saves the screen before drawing. The shown flag pairs this save with one screen_load,
    // whether the list is toggled off or the prompt ends.
    auto show_list = [&] {
        screen_save();
        print_spells(spells, count, 1, 20);
        shown = true;
    };
    if (op_ptr->opt[OPT_always_show_list]) show_list();

    int chosen = -1;
    // Ends with a valid spell or when ask_key reports a cancel, which leaves chosen at -1.
    for (char key; chosen < 0 && ask_key(prompt, &key);) {
        if (key == ' ' || key == '*' || key == '?') {
            if (shown) {
                screen_load();
                shown = false;
            } else {
                show_list();
            }
            continue;
        }
        // A capital letter picks the same spell as the small one but asks for confirmation: 'C'
        // gives index 2, as 'c' does.
        bool confirm = key >= 'A' && key <= 'Z';
        int i = confirm ? key - 'A' : key - 'a';
        if (i < 0 || i >= count) {
            bell("無効なキーです！");
            continue;
        }
        int spell = spells[i];
        // The list shows the book's spells whatever their state, so an unsuitable one can be
        // picked and has to be refused here.
        if (!spell_okay(spell, known)) {
            bell("無効なキーです！");
            msg_print_fmt("その%sを%sことはできません。", word, verb);
            continue;
        }
        if (confirm) {
            char question[200];
            format_into(question, sizeof(question), "%s(MP%d, 失敗率%d%%)を%sますか? ", spell_name(spell),
                        static_cast<int>(entry(spell).mana), spell_chance(spell), joined);
            if (!ask_yes_no(question)) continue;
        }
        chosen = spell;
    }
    if (shown) screen_load();
    // Stored after the choice is final, so a cancel leaves nothing to replay.
    if (chosen >= 0) repeat_add(chosen);
    return chosen;
}

// A kind of 0 leaves the window blank.
void show_book_spells(int k_idx) {
    Term_clear();
    if (!k_idx) return;
    // A temporary object made from the kind supplies the name and the book contents, so no real
    // copy is needed.
    object_type o;
    object_prep(&o, k_idx);
    char name[160];
    object_desc_as_known(name, sizeof(name), &o, true, 0);
    put_str(name, 0, 0);
    if (!cp_ptr->spell_book || o.tval != cp_ptr->spell_book) return;
    int spells[BOOK_SPELLS];
    print_spells(spells, book_spells(&o, spells), 2, 0);
}

// The key is read while the list is up and returned after the old screen is back, so the caller
// can act on it.
char show_spells_over_screen(const object_type *book, const char *prompt) {
    int spells[BOOK_SPELLS];
    int count = book_spells(book, spells);
    screen_save();
    print_spells(spells, count, 1, 20);
    prt(prompt, 0, 0);
    char key = inkey();
    screen_load();
    return key;
}

void do_cmd_browse() {
    if (!cp_ptr->spell_book) {
        msg_print("本を読むことができない！");
        return;
    }
    object_type *book = book_for("どの本を読みますか? ", "読める本がない。");
    if (!book) return;
    char key = show_spells_over_screen(book, "(読書) コマンド: ");
    // The key that closes the list becomes the next command; Escape gives 0 for none. The unsigned
    // cast keeps keys above 127 from turning negative.
    player.command_new = key == ESCAPE ? 0 : static_cast<unsigned char>(key);
}

void do_cmd_study() {
    if (!cp_ptr->spell_book) {
        msg_print("本を読むことができない！");
        return;
    }
    if (cannot_see()) {
        msg_print("目が見えない！");
        return;
    }
    if (player.confused) {
        msg_print("混乱して読めない！");
        return;
    }
    // new_spells is the number of spells the player may still learn now; each success below uses
    // up one.
    if (!player.new_spells) {
        msg_print_fmt("新しい%sを覚えることはできない！", realm_word());
        return;
    }
    object_type *book = book_for("どの本から学びますか? ", "読める本がない。");
    if (!book) return;

    int spell;
    if (cp_ptr->flags & CF_CHOOSE_SPELLS) {
        spell = get_spell(book, "学ぶ", false);
        // A cancel is silent. The -2 of get_spell and the -1 of random_learnable both mean nothing
        // to learn and share the message below.
        if (spell == -1) return;
    } else {
        int spells[BOOK_SPELLS];
        spell = random_learnable(spells, book_spells(book, spells));
    }
    if (spell < 0) {
        msg_print_fmt("その本には学ぶべき%sがない。", realm_word());
        return;
    }

    // The choice is settled here, so the turn is spent from this point.
    player.energy_use = 100;
    player.spell_flags[spell] |= PY_SPELL_LEARNED;
    // Records the order of learning by filling the first free slot; with no free slot the list
    // stays as it is.
    for (uint8_t &order : player.spell_order) {
        if (order < NO_SPELL) continue;
        order = static_cast<uint8_t>(spell);
        break;
    }
    message_fmt(MSG_STUDY, 0, "%sの%sを学んだ。", spell_name(spell), realm_word());
    player.new_spells--;
    if (player.new_spells) msg_print_fmt("まだ %d 個の%sを学べる。", static_cast<int>(player.new_spells), realm_word());
    player.redraw |= PR_STUDY;
    player.window |= PW_OBJECT;
}

void do_cmd_cast() { cast_from_books(magic_texts); }

void do_cmd_pray() { cast_from_books(prayer_texts); }
