// Monsters in messages: their names and pronouns as the player knows them, and how they take a wound.
#include <array>
#include <iterator>
#include <string_view>

#include "data/records.h"
#include "dungeon/panel.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/term.h"

namespace {

// By the low three mode bits, for a neuter, male and female monster.
constexpr const char *pronoun_texts[8][3] = {
    {"何か", "彼", "彼女"},
    {"何か", "彼", "彼女"},
    {"何かの", "彼の", "彼女の"},
    {"何か自身", "彼自身", "彼女自身"},
    {"何か", "誰か", "誰か"},
    {"何か", "誰か", "誰か"},
    {"何か", "誰かの", "誰かの"},
    {"それ自身", "彼自身", "彼女自身"},
};
// The row is chosen by mode & 0x07, so eight rows keep the index in range for any mode.
static_assert(std::size(pronoun_texts) == 8);

enum { NEUTER, MALE, FEMALE };

// The female flag is tested first and wins if a race carries both.
int sex_of(const monster_race &race) {
    if (race.flags1 & RF1_FEMALE) return FEMALE;
    if (race.flags1 & RF1_MALE) return MALE;
    return NEUTER;
}

// Outside the part of the level the main terminal's map shows, as the map is drawn.
bool off_main_panel(const monster_type &m) {
    const term *t = term_list[0];
    if (!t) return false;
    int rows, cols;
    panel_size(0, &rows, &cols);
    // The unsigned conversion lets one comparison catch both sides: row 10 with an offset of 12
    // gives -2, which turns into a huge number and fails the test against rows.
    unsigned dy = static_cast<unsigned>(m.fy - t->map_row_offset);
    unsigned dx = static_cast<unsigned>(m.fx - t->map_col_offset);
    return dy >= static_cast<unsigned>(rows) || dx >= static_cast<unsigned>(cols);
}

constexpr int PAIN_STEPS = 7;

struct pain_row {
    std::string_view symbols;  // empty: every other symbol
    const char *texts[PAIN_STEPS];
};

// Columns: above 95, 76-95, 51-75, 36-50, 21-35, 11-20, 10 or less per cent left.
constexpr pain_row pain_rows[] = {
    {"jmvQ",
     {"%^sはほとんど気にとめていない。", "%^sはしり込みした。", "%^sは縮こまった。", "%^sは痛みに震えた。",
      "%^sは身もだえした。", "%^sは苦痛で身もだえした。", "%^sはぐにゃぐにゃと痙攣した。"}},
    {"CZ",
     {"%^sは攻撃に肩をすくめた。", "%^sは痛みでうなった。", "%^sは痛みでキャンキャン吠えた。",
      "%^sは痛みで鳴きわめいた。", "%^sは苦痛のあまり鳴きわめいた。", "%^sは苦痛でもだえ苦しんだ。",
      "%^sは弱々しく吠えた。"}},
    {"FIKMRSXabclqrst",
     {"%^sは攻撃を気にとめていない。", "%^sは痛みでうなった。", "%^sは痛みで叫んだ。", "%^sは痛みで絶叫した。",
      "%^sは苦痛のあまり絶叫した。", "%^sは苦痛でもだえ苦しんだ。", "%^sは弱々しく叫んだ。"}},
    {"",
     {"%^sは攻撃に肩をすくめた。", "%^sは痛みでうなった。", "%^sは痛みで叫んだ。", "%^sは痛みで絶叫した。",
      "%^sは苦痛のあまり絶叫した。", "%^sは苦痛でもだえ苦しんだ。", "%^sは弱々しく叫んだ。"}},
};
static_assert(std::size(pain_rows) == 4);

// Lowest percentage of each column but the last.
constexpr std::array<int, PAIN_STEPS - 1> pain_floors = {96, 76, 51, 36, 21, 11};

}  // namespace

void monster_desc(char *buffer, size_t size, const monster_type *m, int mode) {
    const monster_race &race = mr_info[m->r_idx];
    // MDESC_SHOW outranks MDESC_HIDE; without either, the monster's own visibility flag decides.
    bool seen = (mode & MDESC_SHOW) || (!(mode & MDESC_HIDE) && m->ml);
    bool pronoun = (seen && (mode & MDESC_PRO2)) || (!seen && (mode & MDESC_PRO1));

    // An unseen monster is never named. Unless MDESC_PRO1 asks for a pronoun, it takes the neuter
    // column, so the text does not give away its sex.
    if (!seen || pronoun) {
        int sex = pronoun ? sex_of(race) : NEUTER;
        copy_bounded(buffer, pronoun_texts[mode & 0x07][sex], size);
        return;
    }
    // Comparing with the whole mask requires all of its bits, since a single one of them may be
    // set for another form. Only a seen monster without a pronoun request gets this far.
    if ((mode & MDESC_REFLEXIVE) == MDESC_REFLEXIVE) {
        static constexpr const char *selves[3] = {"それ自身", "彼自身", "彼女自身"};
        copy_bounded(buffer, selves[sex_of(race)], size);
        return;
    }
    const char *name = mr_name + (op_ptr->opt[OPT_english_monster] ? race.name : race.jp_name);
    format_into(buffer, size, "%s%s%s", name, (mode & MDESC_POSS) ? "の" : "",
                off_main_panel(*m) ? " (画面外)" : "");
}

void message_pain(int m_idx, int damage) {
    const monster_type &m = mon_list[m_idx];
    char name[80];
    monster_desc(name, sizeof(name), &m, 0);
    if (damage == 0) {
        msg_print(format_shared("%^sはダメージを受けていない。", name));
        return;
    }

    // The earlier hit points are rebuilt by adding the damage back, so this must be called after
    // the damage has been taken off.
    int32_t before = static_cast<int32_t>(m.hp) + damage;
    // With 60 hit points left after 30 damage, before is 90 and pct is 66. That is below the
    // floors 96 and 76 but not 51, so column 2 is used.
    int32_t pct = before > 0 ? static_cast<int32_t>(m.hp) * 100 / before : 0;
    int column = 0;
    while (column < PAIN_STEPS - 1 && pct < pain_floors[column]) ++column;

    char symbol = mr_info[m.r_idx].d_char;
    // The search stops at the row with empty symbols, which therefore has to exist and stay last.
    const pain_row *row = &pain_rows[0];
    while (!row->symbols.empty() && row->symbols.find(symbol) == std::string_view::npos) ++row;
    // The chosen text is itself the format string, so every entry in the table must take exactly
    // one string argument, the name.
    msg_print(format_shared(row->texts[column], name));
}
