// The character sheet.
#include "ui/char_sheet.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "data/records.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/strings.h"
#include "object/flavor.h"
#include "object/object.h"
#include "object/object_flags.h"
#include "player/bonus.h"
#include "player/experience.h"
#include "player/names.h"
#include "player/player.h"
#include "player/sex.h"
#include "player/stats.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/term.h"
#include "ui/death.h"

// Draws the character sheet at fixed rows and columns from the global player record, and runs the
// key loop around it. display_character_sheet clears the screen and draws identity and stats in
// both modes, then adds either body, progress, combat, skills and history, or the grids of item
// flags. Item data is read through known_bonus and slot_flags, which hold back what the player has
// not learnt. show_combat has to run before show_skills, because it fills in the weapon and bow
// bonuses the skills need. The character dump reads the drawn cells back from the terminal, so
// moving a row or column here also changes the dump.
static const char *heap_at(const char *heap, uint32_t offset) { return heap ? heap + offset : ""; }
static bool english_others() { return op_ptr->opt[OPT_english_others]; }

struct rating_row {
    int below;  // quotients below this take the row
    skill_rating rating;
};
// Rows must stay in ascending order of their limit, since rate_skill takes the first one that
// fits. A quotient of 4 passes over the limits 2 and 3 and stops at 5.
constexpr rating_row skill_ratings[] = {
    {2, {"悪い", TERM_RED}},      {3, {"劣る", TERM_RED}},        {5, {"普通", TERM_YELLOW}},
    {6, {"良い", TERM_YELLOW}},   {7, {"大変良い", TERM_YELLOW}}, {9, {"卓越", TERM_L_GREEN}},
    {14, {"超越", TERM_L_GREEN}}, {18, {"英雄的", TERM_L_GREEN}},
};
constexpr skill_rating legendary_skill = {"伝説的", TERM_L_GREEN};
constexpr skill_rating worst_skill = {"最低", TERM_RED};

// The sign is tested before dividing because integer division rounds towards zero: -1 / 12 is 0
// and would otherwise land in the first row. A divisor below 1 is raised to 1, which rules out
// division by zero. A value of 75 with divisor 12 gives 6, which takes the row with limit 7; a
// quotient of 18 or more runs off the table and is legendary.
skill_rating rate_skill(int value, int divisor) {
    if (value < 0) return worst_skill;
    int quotient = value / std::max(divisor, 1);
    for (const rating_row &row : skill_ratings) {
        if (quotient < row.below) return row.rating;
    }
    return legendary_skill;
}

// The tests go by precedence: a wizard who has also won still gets the wizard's title, and the
// class title is looked up last.
const char *player_title() {
    if (player.wizard) return english_others() ? "[=-WIZARD-=]" : "[ウィザード]";
    if (player.total_winner || player.lev > PY_MAX_LEVEL) return english_others() ? "***WINNER***" : "***勝利者***";
    if (!cp_ptr) return "";
    // Titles change every five levels: levels 1 to 5 give index 0, level 6 gives 1, level 50 gives
    // 9. The clamp keeps odd levels inside the title array.
    int i = std::clamp((player.lev - 1) / 5, 0, CLASS_TITLES - 1);
    return heap_at(pc_text, english_others() ? cp_ptr->title[i] : cp_ptr->jp_title[i]);
}

const char *shown_race_name() {
    return rp_ptr ? heap_at(pr_name, english_others() ? rp_ptr->name : rp_ptr->jp_name) : "";
}

const char *shown_class_name() {
    return cp_ptr ? heap_at(pc_name, english_others() ? cp_ptr->name : cp_ptr->jp_name) : "";
}

static const char *sex_name() {
    // A psex outside the table falls back to the female row instead of reading past the end of
    // sex_info.
    const player_sex &s = sex_info[player.psex < MAX_SEXES ? player.psex : int{SEX_FEMALE}];
    return op_ptr->opt[OPT_english_object] ? s.title : s.jp_title;
}

static void field(const char *label, const char *value, int row, int label_col, int value_col, uint8_t colour) {
    put_str(label, row, label_col);
    c_put_str(colour, value, row, value_col);
}

// The value ends at column end - 1, as the numbers of the sheet do.
static void field_right(const char *label, const char *value, int row, int label_col, int end, uint8_t colour) {
    put_str(label, row, label_col);
    // The width is a count of bytes, so the alignment holds where a character takes as many
    // columns as bytes. With end 19, a ten-character number starts at column 9 and its last digit
    // stands at 18; a longer value grows to the left, towards the label.
    int width = static_cast<int>(std::strlen(value));
    c_put_str(colour, value, row, end - width);
}

static void show_identity() {
    char text[64];
    field(english_others() ? "Name" : "名前", op_ptr->full_name, 2, 1, 8, TERM_L_BLUE);
    field(english_others() ? "Sex" : "性別", sex_name(), 3, 1, 8, TERM_L_BLUE);
    field(english_others() ? "Race" : "種族", shown_race_name(), 4, 1, 8, TERM_L_BLUE);
    field(english_others() ? "Class" : "職業", shown_class_name(), 5, 1, 8, TERM_L_BLUE);
    field(english_others() ? "Title" : "称号", player_title(), 6, 1, 8, TERM_L_BLUE);
    format_into(text, sizeof(text), "%d/%d", player.chp, player.mhp);
    field(english_others() ? "HP" : "ＨＰ", text, 7, 1, 8, TERM_L_BLUE);
    format_into(text, sizeof(text), "%d/%d", player.csp, player.msp);
    field(english_others() ? "SP" : "ＭＰ", text, 8, 1, 8, TERM_L_BLUE);
}

static void show_stats() {
    put_str("  現在", 2, 47);
    put_str(" 種", 2, 54);
    put_str(" 職", 2, 58);
    put_str(" 装", 2, 62);
    put_str("  最大", 2, 66);
    for (int i = 0; i < A_MAX; ++i) {
        int row = 3 + i;
        // A stat counts as reduced when the value in use is below its top value. That switches the
        // label here and adds the yellow figure at column 73 below.
        bool reduced = player.stat_use[i] < player.stat_top[i];
        put_str(reduced ? reduced_stat_labels[i] : stat_labels[i], row, 41);
        // The mark needs exact equality with STAT_GAIN_LIMIT; the blank in the other case keeps
        // the column the same width.
        put_str(player.stat_max[i] == STAT_GAIN_LIMIT ? "!" : " ", row, 46);
        char text[16];
        format_stat(text, sizeof(text), player.stat_max[i]);
        c_put_str(TERM_L_GREEN, text, row, 47);
        // With no race or class record loaded the adjustment is shown as +0 instead of following a
        // null pointer.
        format_into(text, sizeof(text), "%+3d", rp_ptr ? rp_ptr->r_adj[i] : 0);
        c_put_str(TERM_L_BLUE, text, row, 54);
        format_into(text, sizeof(text), "%+3d", cp_ptr ? cp_ptr->c_adj[i] : 0);
        c_put_str(TERM_L_BLUE, text, row, 58);
        format_into(text, sizeof(text), "%+3d", player.stat_add[i]);
        c_put_str(TERM_L_BLUE, text, row, 62);
        format_stat(text, sizeof(text), player.stat_top[i]);
        c_put_str(TERM_L_GREEN, text, row, 66);
        if (reduced) {
            format_stat(text, sizeof(text), player.stat_use[i]);
            c_put_str(TERM_YELLOW, text, row, 73);
        }
    }
}

static void show_body() {
    char text[32];
    format_into(text, sizeof(text), "%4d才", player.age);
    field_right("年齢", text, 3, 22, 38, TERM_L_BLUE);
    // Turns inches into whole centimetres by integer arithmetic, multiplying first to keep
    // precision: 72 * 254 / 100 is 182, with the fraction dropped.
    format_into(text, sizeof(text), "%4dcm", player.ht * 254 / 100);
    field_right("身長", text, 4, 22, 38, TERM_L_BLUE);
    // Pounds to whole kilograms in the same way: 180 * 4536 / 10000 is 81.
    format_into(text, sizeof(text), "%4dkg", player.wt * 4536 / 10000);
    field_right("体重", text, 5, 22, 38, TERM_L_BLUE);
    format_into(text, sizeof(text), "%4d", player.sc);
    // This number has no unit, so it ends two columns earlier than the rows above and its digits
    // line up with theirs.
    field_right("社会的地位", text, 6, 22, 36, TERM_L_BLUE);
    field_right("最大化モード", op_ptr->opt[OPT_adult_maximize] ? "オン" : "オフ", 7, 22, 38, TERM_L_BLUE);
    field_right("保存  モード", op_ptr->opt[OPT_adult_preserve] ? "オン" : "オフ", 8, 22, 38, TERM_L_BLUE);
}

// Speed as the character stands, without haste, slowness or the searching penalty.
static int base_speed() {
    int speed = player.pspeed;
    // Each state is undone by its own test, so several at once add up: a speed of 110 while both
    // hasted and searching gives 110 - 10 + 10 = 110.
    if (player.fast) speed -= 10;
    if (player.slow) speed += 10;
    if (player.searching) speed += 10;
    return speed;
}

static void show_progress() {
    char text[32];
    constexpr int END = 19;
    format_into(text, sizeof(text), "%10d", player.lev);
    // Yellow warns that the level is below the highest one reached; the experience row below
    // follows the same rule.
    field_right("レベル", text, 10, 1, END, player.lev < player.max_lev ? TERM_YELLOW : TERM_L_GREEN);
    format_into(text, sizeof(text), "%10ld", player.exp);
    field_right("現経験値", text, 11, 1, END, player.exp < player.max_exp ? TERM_YELLOW : TERM_L_GREEN);
    format_into(text, sizeof(text), "%10ld", player.max_exp);
    field_right("最大経験", text, 12, 1, END, TERM_L_GREEN);
    // At the top level there is no next level to show, and the branch also keeps the lookup below
    // from using a level past the ones it is meant for.
    if (player.lev >= PY_MAX_LEVEL) {
        format_into(text, sizeof(text), "%10s", "********");
    } else {
        // The table entry is scaled by expfact as a percentage, so an entry of 100 with expfact
        // 150 shows 150. The index needs a level of at least 1.
        format_into(text, sizeof(text), "%10ld", player_exp[player.lev - 1] * player.expfact / 100);
    }
    field_right("次レベル", text, 13, 1, END, TERM_L_GREEN);
    char depth[16];
    // A depth of 0 stands for the town. Otherwise a level counts as 50 feet, so depth 10 reads
    // "500 ft" or is shown as level 10, depending on the option.
    if (!player.max_depth) copy_bounded(depth, "町", sizeof(depth));
    else if (op_ptr->opt[OPT_depth_in_feet]) format_into(depth, sizeof(depth), "%d ft", player.max_depth * 50);
    else format_into(depth, sizeof(depth), "%d 階", player.max_depth);
    field_right("最大深度", depth, 14, 1, END, TERM_L_GREEN);
    format_into(text, sizeof(text), "%10ld", player.au);
    field_right("所持金", text, 15, 1, END, TERM_L_GREEN);
    // Holds hundredths of a kilogram, so that quotient and remainder give the two parts: a
    // total_weight of 21 becomes 105 and prints as "1.05 kg". The %02d keeps that zero.
    int weight = player.total_weight * 5;
    format_into(text, sizeof(text), "%d.%02d kg", weight / 100, weight % 100);
    field_right("荷物重量", text, 16, 1, END, TERM_L_GREEN);
    // Speed is shown relative to 110, the normal pace: 120 prints as +10, and a difference of 0 is
    // replaced by the word for normal.
    int speed = base_speed() - 110;
    if (speed) format_into(text, sizeof(text), "%+10d", speed);
    else copy_bounded(text, "  普通", sizeof(text));
    field_right("スピード", text, 17, 1, END, TERM_L_GREEN);
}

// The bonuses of the item in a slot when the player knows them.
static void known_bonus(int slot, int *to_h, int *to_d) {
    const object_type &o = pack_items[slot];
    *to_h = *to_d = 0;
    // An empty slot or an item that is not known leaves both bonuses at 0, so the sheet does not
    // give away what the player has yet to learn.
    if (!o.k_idx || !object_known_p(&o)) return;
    *to_h = o.to_h;
    *to_d = o.to_d;
}

// Besides drawing its column, it hands the two to-hit bonuses back to the caller, which passes
// them on to show_skills. Both are set on every path, as known_bonus zeroes them first.
static void show_combat(int *weapon_to_h, int *bow_to_h) {
    char text[32];
    constexpr int END = 46;
    int weapon_to_d, bow_to_d;
    known_bonus(SLOT_WEAPON, weapon_to_h, &weapon_to_d);
    known_bonus(SLOT_BOW, bow_to_h, &bow_to_d);
    format_into(text, sizeof(text), "[%d,%+d]", player.dis_ac, player.dis_to_a);
    field_right("防御力(AC)", text, 10, 22, END, TERM_L_BLUE);
    format_into(text, sizeof(text), "(%+d,%+d)", player.dis_to_h, player.dis_to_d);
    field_right("基本攻撃修正", text, 11, 22, END, TERM_L_BLUE);
    format_into(text, sizeof(text), "(%+d,%+d)", player.dis_to_h + *weapon_to_h, player.dis_to_d + weapon_to_d);
    field_right("打撃攻撃修正", text, 12, 22, END, TERM_L_BLUE);
    // The bow's to-hit bonus is added to the character's, but the damage figure is the bow's
    // alone; the melee line above adds the character's damage bonus as well.
    format_into(text, sizeof(text), "(%+d,%+d)", player.dis_to_h + *bow_to_h, bow_to_d);
    field_right("射撃攻撃修正", text, 13, 22, END, TERM_L_BLUE);
    format_into(text, sizeof(text), "%d/ターン", player.num_blow);
    field_right("打撃回数", text, 14, 22, END, TERM_L_BLUE);
    format_into(text, sizeof(text), "%d/ターン", player.num_fire);
    field_right("射撃回数", text, 15, 22, END, TERM_L_BLUE);
    format_into(text, sizeof(text), "%d ft", player.see_infra * 10);
    field_right("赤外線視力", text, 16, 22, END, TERM_L_BLUE);
}

static void show_skills(int weapon_to_h, int bow_to_h) {
    // The divisor sets how many points of value make one step of the quotient in rate_skill. For
    // the two fighting skills a point of to-hit bonus is worth three points, so a +4 weapon adds
    // 12, exactly one step at divisor 12.
    struct skill_row {
        const char *label;
        int value;
        int divisor;
    } rows[] = {
        {"魔法防御能力", player.skill_sav, 6},
        {"隠密行動能力", player.skill_stl, 1},
        {"打撃攻撃能力", player.skill_thn + 3 * (player.to_h + weapon_to_h), 12},
        {"射撃攻撃能力", player.skill_thb + 3 * (player.to_h + bow_to_h), 12},
        {"解除能力", player.skill_dis, 8},
        {"魔法道具使用", player.skill_dev, 6},
        {"知覚能力", player.skill_fos, 6},
        {"探索能力", player.skill_srh, 6},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        skill_rating r = rate_skill(rows[i].value, rows[i].divisor);
        char text[32];
        format_into(text, sizeof(text), "%9s", r.word);
        int row = 10 + static_cast<int>(i);
        put_str(rows[i].label, row, 49);
        c_put_str(r.colour, text, row, 63);
    }
}

static void show_history() {
    const char *text = player.history_text;
    // At most four rows, 19 to 22, are used, which leaves row 23 free for the prompt; longer
    // history text is cut off there.
    for (int row = 19; *text && row < 23; ++row) {
        size_t n = line_break_at(text, 72, true);
        // A length of 0 would leave the text pointer where it is, so the loop ends instead of
        // drawing blank rows.
        if (!n) break;
        char line[80];
        size_t end = 0;
        line[0] = '\0';
        append_chars(line, sizeof(line), &end, text, n);
        put_str(line, row, 1);
        // The pointer moves past the part just drawn and then past any blanks, so the next row
        // starts on a word and trailing blanks do not open another row.
        text += n;
        while (*text == ' ') ++text;
    }
}

// What the player may know an item in a slot grants; nothing for an empty slot.
static void slot_flags(int slot, uint32_t *f1, uint32_t *f2, uint32_t *f3) {
    *f1 = *f2 = *f3 = 0;
    const object_type &o = pack_items[slot];
    if (o.k_idx) object_flags_seen(&o, f1, f2, f3);
}

// The worn slots run from SLOT_WEAPON to the end of pack_items, so this is both their number and
// the column offset of the '@' cell that follows them in the grids.
constexpr int EQUIP_SLOTS = PACK_SLOTS - SLOT_WEAPON;
constexpr char GRID_HEADER[] = "abcdefghijkl@";
// sizeof counts twelve letters, the '@' and the terminator, 14 in all; taking off the last two
// leaves one letter for each worn slot. A change in the number of slots stops the build until the
// header is changed too.
static_assert(sizeof(GRID_HEADER) - 2 == EQUIP_SLOTS);

static void show_equipment_glyphs(int row, int col) {
    for (int j = 0; j < EQUIP_SLOTS; ++j) {
        const object_type &o = pack_items[SLOT_WEAPON + j];
        if (o.k_idx) Term_put_cell(col + j, row, object_attr(&o), object_char(&o));
    }
}

static void show_stat_grid() {
    put_str(GRID_HEADER, 2, 26);
    uint32_t r1, r2, r3;
    innate_flags(&r1, &r2, &r3);
    for (int i = 0; i < A_MAX; ++i) {
        int row = 3 + i;
        for (int j = 0; j < EQUIP_SLOTS; ++j) {
            uint32_t f1, f2, f3;
            slot_flags(SLOT_WEAPON + j, &f1, &f2, &f3);
            const object_type &o = pack_items[SLOT_WEAPON + j];
            uint8_t colour = TERM_SLATE;
            char c = '.';
            // This relies on the stat bonuses being the lowest bits of the first flag word, in the
            // same order as the stat index.
            if (f1 & (1u << i)) {
                int magnitude = o.pval < 0 ? -o.pval : o.pval;
                colour = o.pval < 0 ? TERM_RED : TERM_L_GREEN;
                // One cell holds one digit, so a size above 9 becomes '*', as does a bonus flag
                // with a pval of 0. A pval of -3 shows a red 3, and 12 shows a light green '*'.
                c = magnitude > 9 || magnitude == 0 ? '*' : static_cast<char>('0' + magnitude);
            }
            // Sustaining recolours the cell but replaces only a dot, so an item that gives +2 and
            // sustains the stat keeps its 2. The shift needs the sustain flags to be consecutive
            // bits in stat order.
            if (f2 & (TR2_SUST_STR << i)) {
                if (c == '.') c = 's';
                colour = TERM_GREEN;
            }
            Term_put_cell(26 + j, row, colour, c);
        }
        // The last column, under '@', is for the character's own flags, and here it shows sustains
        // alone.
        bool sustained = (r2 & (TR2_SUST_STR << i)) != 0;
        Term_put_cell(26 + EQUIP_SLOTS, row, sustained ? TERM_GREEN : TERM_SLATE, sustained ? 's' : '.');
    }
    put_str(GRID_HEADER, 9, 26);
    show_equipment_glyphs(10, 26);
}

struct flag_cell {
    const char *name;
    int word;  // 1, 2 or 3
    uint32_t flag;
    uint32_t immunity;  // a word-2 flag shown as "*", or 0
};
// The four groups stand side by side with eight rows each. A label must fill six columns, padded
// with blanks where shorter, because the cells begin at column 6 of the group.
constexpr flag_cell flag_grids[4][8] = {
    {{"耐酸  ", 2, TR2_RES_ACID, TR2_IM_ACID},
     {"耐電撃", 2, TR2_RES_ELEC, TR2_IM_ELEC},
     {"耐火炎", 2, TR2_RES_FIRE, TR2_IM_FIRE},
     {"耐冷気", 2, TR2_RES_COLD, TR2_IM_COLD},
     {"耐毒  ", 2, TR2_RES_POIS, 0},
     {"耐恐怖", 2, TR2_RES_FEAR, 0},
     {"耐閃光", 2, TR2_RES_LITE, 0},
     {"耐暗黒", 2, TR2_RES_DARK, 0}},
    {{"耐盲目", 2, TR2_RES_BLIND, 0},
     {"耐混乱", 2, TR2_RES_CONFU, 0},
     {"耐轟音", 2, TR2_RES_SOUND, 0},
     {"耐破片", 2, TR2_RES_SHARD, 0},
     {"耐因混", 2, TR2_RES_NEXUS, 0},
     {"耐地獄", 2, TR2_RES_NETHR, 0},
     {"耐カオ", 2, TR2_RES_CHAOS, 0},
     {"耐劣化", 2, TR2_RES_DISEN, 0}},
    {{"遅消化", 3, TR3_SLOW_DIGEST, 0},
     {"羽落下", 3, TR3_FEATHER, 0},
     {"永久光", 3, TR3_LITE, 0},
     {"急回復", 3, TR3_REGEN, 0},
     {"テレパ", 3, TR3_TELEPATHY, 0},
     {"視透明", 3, TR3_SEE_INVIS, 0},
     {"無麻痺", 3, TR3_FREE_ACT, 0},
     {"命維持", 3, TR3_HOLD_LIFE, 0}},
    {{"隠密行", 1, TR1_STEALTH, 0},
     {"探索力", 1, TR1_SEARCH, 0},
     {"赤外線", 1, TR1_INFRA, 0},
     {"採掘力", 1, TR1_TUNNEL, 0},
     {"速度  ", 1, TR1_SPEED, 0},
     {"打回数", 1, TR1_BLOWS, 0},
     {"射回数", 1, TR1_SHOTS, 0},
     {"射撃力", 1, TR1_MIGHT, 0}},
};

// Immunity is tested before the flag itself, so an item with both shows '*' and not '+'. The word
// number counts from 1 while the array counts from 0, and immunities are looked up in the second
// word whatever word the cell names.
static void put_flag_cell(const flag_cell &cell, const uint32_t f[3], int slot, bool empty, int row, int col) {
    const uint32_t word = f[cell.word - 1];
    if (cell.immunity && (f[1] & cell.immunity)) {
        Term_put_cell(col, row, TERM_WHITE, '*');
    } else if (word & cell.flag) {
        Term_put_cell(col, row, TERM_WHITE, '+');
    } else {
        // Dots alternate in shade by slot to help the eye follow a column, and an empty slot's are
        // darker still.
        uint8_t colour = empty ? TERM_L_DARK : (slot % 2 ? TERM_L_WHITE : TERM_SLATE);
        Term_put_cell(col, row, colour, '.');
    }
}

static void show_flag_grids() {
    uint32_t innate[3];
    innate_flags(&innate[0], &innate[1], &innate[2]);
    for (int g = 0; g < 4; ++g) {
        // A group takes 6 columns of label and 13 cells, 19 in all, so a step of 20 leaves a blank
        // between groups and the last one ends at column 78.
        int col = 20 * g;
        put_str(GRID_HEADER, 11, col + 6);
        for (int k = 0; k < 8; ++k) {
            const flag_cell &cell = flag_grids[g][k];
            int row = 12 + k;
            put_str(cell.name, row, col);
            for (int j = 0; j < EQUIP_SLOTS; ++j) {
                uint32_t f[3];
                slot_flags(SLOT_WEAPON + j, &f[0], &f[1], &f[2]);
                put_flag_cell(cell, f, j, !pack_items[SLOT_WEAPON + j].k_idx, row, col + 6 + j);
            }
            put_flag_cell(cell, innate, EQUIP_SLOTS, false, row, col + 6 + EQUIP_SLOTS);
        }
        put_str(GRID_HEADER, 20, col + 6);
        show_equipment_glyphs(21, col + 6);
    }
}

void display_character_sheet(int mode) {
    Term_clear();
    show_identity();
    show_stats();
    if (mode == 0) {
        int weapon_to_h, bow_to_h;
        show_body();
        show_progress();
        // Must come before show_skills, since the two variables have no value until this call sets
        // them.
        show_combat(&weapon_to_h, &bow_to_h);
        show_skills(weapon_to_h, bow_to_h);
        show_history();
    } else {
        char text[16];
        put_str("レベル", 9, 1);
        format_into(text, sizeof(text), "%d", player.lev);
        c_put_str(TERM_L_BLUE, text, 9, 8);
        show_stat_grid();
        show_flag_grids();
    }
}

void do_cmd_character_sheet() {
    int mode = 0;
    // Paired with screen_load after the loop. Escape leaves by break, so the saved screen is
    // restored on the way out.
    screen_save();
    for (;;) {
        display_character_sheet(mode);
        prt("['c'で名前変更, 'f'でファイルへ書出, 'h'でモード変更, ESCで終了]", 23, 2);
        char key = inkey();
        if (key == ESCAPE) break;
        if (key == 'c') {
            ask_character_name();
        } else if (key == 'f') {
            char name[80];
            format_into(name, sizeof(name), "%s.txt", op_ptr->base_name);
            // The file name starts out as the base name with .txt. A cancelled prompt, an empty
            // name or one that begins with a blank writes nothing and gives no message.
            if (ask_string("ファイル名: ", name, sizeof(name)) && name[0] && name[0] != ' ') {
                // Writing the dump draws both modes over the screen; the next pass of the loop
                // redraws the mode the player was in.
                bool written = write_character_dump(name) == 0;
                msg_print(written ? "キャラクタ情報のファイルへの書き出しに成功しました。"
                                  : "キャラクタ情報のファイルへの書き出しに失敗しました！");
                message_flush();
            }
        } else if (key == 'h') {
            mode = !mode;
        } else {
            bell("無効なキーです！");
        }
        message_flush();
    }
    screen_load();
}
