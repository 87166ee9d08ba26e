// Every spell of a realm cast once through the game's own scripts by a 50th-level caster of a class
// of that realm, on a lit room with a sturdy evil undead monster in view and targeted: each spell is
// cast (a direction prompt takes the target), says something or changes the screen, and never waits
// for a key it was not given; left at its prompt, it casts nothing and changes nothing. The realm's
// names and info texts are checked as the spell list shows them. One row per realm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/records.h"
#include "data/script_hooks.h"
#include "dungeon/cave.h"
#include "dungeon/sight.h"
#include "dungeon/generate_fixture.h"
#include "dungeon/view.h"
#include "foundation/dirs.h"
#include "monster/monster_list.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "object/make.h"
#include "object/object_constants.h"
#include "object/object_list.h"
#include "object/pack.h"
#include "player/player.h"
#include "player/sex.h"
#include "player/target.h"
#include "player/timed.h"
#include "script/script.h"
#include "term/message.h"
#include "term/options.h"
#include "term/requests.h"
#include "term/term.h"

namespace {

struct realm_row {
    const char *realm;
    int tval;    // the realm's book family
    int pclass;  // a class that reads those books
    // The keys typed for a spell that asks more than a direction or shows a screen to read ("" for
    // the others); the monster cast at shows this symbol.
    std::string (*answers)(int spell, char monster_symbol);
    // The spells that show a screen to read, which any key leaves: Escape there refuses nothing.
    std::set<int> screens;
};

// Which kind of monster to banish: the one in view.
std::string divine_answers(int spell, char monster_symbol) {
    return spell == 55 ? std::string(1, monster_symbol) : "";
}

// The wand the caster carries, for the spells that identify or recharge an object; the monster's kind
// to banish; a key to leave the self-knowledge screen.
std::string arcane_answers(int spell, char monster_symbol) {
    switch (spell) {
    case 9:   // 真名読み: identify the wand
    case 27:  // 潮満たし: recharge it
        return "a";
    case 42:  // 深読み: identify it fully, then leave its information screen
        return "a ";
    case 41:  // 内なる灯
        return " ";
    case 54:  // 同族払い
        return std::string(1, monster_symbol);
    default:
        return "";
    }
}

void PrintTo(const realm_row &row, std::ostream *os) { *os << row.realm; }

constexpr int ROOM_TOP = 5, ROOM_LEFT = 5, ROOM_BOTTOM = 60, ROOM_RIGHT = 190;
constexpr int PLAYER_Y = 30, PLAYER_X = 100, MONSTER_X = 106;
constexpr int MONSTER_HP = 30000;  // the monster lives through every spell

struct realm_spells_test : generate_test, ::testing::WithParamInterface<realm_row> {
    player_type caster{};
    int race = 0;

    void SetUp() override {
        generate_test::SetUp();
        static bool view_table_built = false;
        if (!view_table_built) init_view_table();
        view_table_built = true;
        std::snprintf(dir_script, sizeof(dir_script), "%s", VELMIRE_RUN_LIB "/script/jp");
        script_init();
        op_ptr->opt[OPT_use_old_target] = true;  // a direction prompt takes the target
        game_generated = true;  // the view, the monsters and the map are kept up to date
        race = sturdy_evil_undead();
        // The map shows the looks the info files give, as it does once the game has started.
        for (int t = 0; t < limits->max_terrain; ++t) {
            terrain_info[t].x_attr = terrain_info[t].d_attr;
            terrain_info[t].x_char = terrain_info[t].d_char;
        }
        for (int r = 0; r < limits->max_monster_races; ++r) {
            mr_info[r].x_attr = mr_info[r].d_attr;
            mr_info[r].x_char = mr_info[r].d_char;
        }
        for (int k = 0; k < limits->max_kinds; ++k) {
            k_info[k].x_attr = k_info[k].d_attr;
            k_info[k].x_char = k_info[k].d_char;
        }
        make_caster(GetParam().pclass);
    }
    void TearDown() override {
        script_free();
        game_generated = false;
        level_exists = false;
        generate_test::TearDown();
    }

    // A race every prayer and spell against evil or the dead has something to do with.
    static int sturdy_evil_undead() {
        for (int r = 1; r < limits->max_monster_races; ++r) {
            const monster_race &mr = mr_info[r];
            if ((mr.flags1 & RF1_UNIQUE) || (mr.flags2 & RF2_INVISIBLE) || !mr.rarity) continue;
            if ((mr.flags3 & RF3_EVIL) && (mr.flags3 & RF3_UNDEAD)) return r;
        }
        return 0;
    }

    void make_caster(int pclass) {
        player = player_type{};
        player.pclass = static_cast<uint8_t>(pclass);
        cp_ptr = &pc_info[pclass];
        mp_ptr = &cp_ptr->spells;
        rp_ptr = &pr_info[0];
        sp_ptr = &sex_info[0];
        player.lev = player.max_lev = 50;
        player.exp = player.max_exp = 5000000;
        player.expfact = 100;
        player.hitdie = 10;
        for (int i = 0; i < PY_MAX_LEVEL; ++i) player.player_hp[i] = static_cast<int16_t>(10 * (i + 1));
        for (int s = 0; s < A_MAX; ++s) player.stat_cur[s] = player.stat_max[s] = 18 + 100;
        player.depth = player.max_depth = 10;
        player.food = 5000;
        player.update |= PU_BONUS | PU_HP | PU_MANA;
        update_stuff();
        player.chp = static_cast<int16_t>(player.mhp / 2);  // a healing spell has something to heal
        player.msp = player.csp = 400;
        caster = player;
    }

    // A lit room with the caster in it and the monster six grids east, in view and targeted, with a
    // granite pillar four grids behind it for the spells that melt rock. The caster carries a wand it
    // has not learned yet (pack letter a) and wields a dagger, so that the spells that work on an
    // object have one.
    int build_scene() {
        wipe_o_list();
        wipe_mon_list();
        wipe_grid_arrays();
        for (object_type &o : pack_items) o = object_type{};
        for (int y = 0; y < DUNGEON_ROWS; ++y) {
            for (int x = 0; x < DUNGEON_COLS; ++x) {
                bool edge = y == 0 || x == 0 || y == DUNGEON_ROWS - 1 || x == DUNGEON_COLS - 1;
                set_terrain(y, x, edge ? TERRAIN_PERMANENT_SOLID : TERRAIN_GRANITE);
            }
        }
        for (int y = ROOM_TOP - 1; y <= ROOM_BOTTOM + 1; ++y) {
            for (int x = ROOM_LEFT - 1; x <= ROOM_RIGHT + 1; ++x) {
                bool inside = y >= ROOM_TOP && y <= ROOM_BOTTOM && x >= ROOM_LEFT && x <= ROOM_RIGHT;
                if (inside) set_terrain(y, x, TERRAIN_FLOOR);
                grid_flags[y][x] |= GRID_ROOM | GRID_GLOW;
            }
        }
        set_terrain(PLAYER_Y, MONSTER_X + 4, TERRAIN_GRANITE);
        player = caster;
        object_type wand{};
        object_prep(&wand, lookup_kind(TV_WAND, SV_WAND_TELEPORT_OTHER));
        wand.pval = 2;
        EXPECT_EQ(inven_carry(&wand), 0);
        object_prep(&pack_items[SLOT_WEAPON], lookup_kind(TV_SWORD, SV_DAGGER));
        ++player.equip_cnt;
        player.total_weight = static_cast<int16_t>(player.total_weight + pack_items[SLOT_WEAPON].weight);
        level_exists = true;
        EXPECT_TRUE(player_place(PLAYER_Y, PLAYER_X));
        EXPECT_TRUE(place_monster_aux(PLAYER_Y, MONSTER_X, race, false, false));
        int m_idx = grid_monster[PLAYER_Y][MONSTER_X];
        mon_list[m_idx].hp = mon_list[m_idx].maxhp = MONSTER_HP;
        player.update |= PU_BONUS | PU_FORGET_VIEW | PU_UPDATE_VIEW | PU_MONSTERS | PU_DISTANCE | PU_PANEL;
        player.redraw |= PR_MAP;
        handle_stuff();
        set_target_monster(m_idx);
        return m_idx;
    }

    static std::vector<std::string> screen_rows() {
        std::vector<std::string> rows;
        for (int y = 0; y < current_term->height; ++y) rows.push_back(wanted_row(y));
        return rows;
    }
};

TEST_P(realm_spells_test, every_spell_is_cast_at_a_monster_in_view_and_shows_it) {
    const realm_row &row = GetParam();
    ASSERT_GT(race, 0) << "the content has no evil undead race to cast at";
    for (int spell = 0; spell < PY_MAX_SPELLS; ++spell) {
        SCOPED_TRACE("spell " + std::to_string(spell));
        int m_idx = build_scene();
        ASSERT_TRUE(mon_list[m_idx].ml) << "the monster is not seen";
        ASSERT_TRUE(target_is_valid());
        recording_keys = row.answers(spell, mr_info[race].d_char);
        int said_before = messages_count();
        std::vector<std::string> before = screen_rows();
        EXPECT_TRUE(cast_spell(row.tval, spell));
        handle_stuff();
        EXPECT_TRUE(messages_count() > said_before || screen_rows() != before) << "nothing was shown";
        EXPECT_EQ(recording_keys, "") << "a key meant for the spell was left unread";
        EXPECT_FALSE(player.is_dead);
    }
}

TEST_P(realm_spells_test, a_spell_aimed_and_cancelled_is_not_cast) {
    // With no target and Escape at its prompt (a direction, an object, a kind of monster), no spell
    // of the realm is cast, says anything, hurts the monster or moves the caster; at least one of
    // them aims.
    const realm_row &row = GetParam();
    int aiming = 0;
    for (int spell = 0; spell < PY_MAX_SPELLS; ++spell) {
        SCOPED_TRACE("spell " + std::to_string(spell));
        int m_idx = build_scene();
        player.target_who = 0;
        player.target_set = 0;
        op_ptr->opt[OPT_use_old_target] = false;
        recording_keys = "\x1b";
        int said_before = messages_count();
        bool cast = cast_spell(row.tval, spell);
        if (recording_keys.empty() && row.screens.count(spell)) {  // the Escape left the screen
            EXPECT_TRUE(cast);
        } else if (recording_keys.empty()) {  // it asked for something
            if (row.answers(spell, mr_info[race].d_char).empty()) ++aiming;
            EXPECT_FALSE(cast) << "it went on after Escape";
            EXPECT_EQ(messages_count(), said_before) << message_text(0);
            EXPECT_EQ(mon_list[m_idx].hp, MONSTER_HP);
            EXPECT_EQ(player.py, PLAYER_Y);
            EXPECT_EQ(player.px, PLAYER_X);
        }
        recording_keys.clear();
    }
    EXPECT_GT(aiming, 0);
}

TEST_P(realm_spells_test, names_are_unique_and_texts_fit_the_list) {
    const realm_row &row = GetParam();
    std::set<std::string> names;
    int said_before = messages_count();  // a script error would be shown on the message line
    for (int spell = 0; spell < PY_MAX_SPELLS; ++spell) {
        char name[HOOK_TEXT_SIZE], info[HOOK_TEXT_SIZE];
        get_spell_name(name, row.tval, spell);
        EXPECT_STRNE(name, "") << "spell " << spell;
        EXPECT_TRUE(names.insert(name).second) << "spell " << spell << " shares its name " << name;
        // The list gives the name 30 columns. Browsing shows it from column 20, where the letter, the
        // name, level, mana, failure and a space take 48 columns, leaving 12 of the 80 for the info.
        EXPECT_LE(std::string(name).size(), 30u) << "spell " << spell;
        for (int lev : {1, 25, 50}) {
            player.lev = static_cast<int16_t>(lev);
            get_spell_info(info, row.tval, spell);
            EXPECT_LE(std::string(info).size(), 12u) << "spell " << spell << " at level " << lev << ": " << info;
        }
    }
    EXPECT_EQ(messages_count(), said_before) << message_text(0);
}

TEST_P(realm_spells_test, every_spell_sits_in_exactly_one_book) {
    const realm_row &row = GetParam();
    std::vector<int> books_holding(PY_MAX_SPELLS, 0);
    for (int sval = 0; sval < 9; ++sval) {
        object_type book{};
        book.tval = static_cast<uint8_t>(row.tval);
        book.sval = static_cast<uint8_t>(sval);
        for (int position = 0; position < 9; ++position) {
            int spell = get_spell_index(&book, position);
            if (spell == -1) continue;  // an empty position
            ASSERT_GE(spell, 0) << "book " << sval << " position " << position;
            ASSERT_LT(spell, PY_MAX_SPELLS) << "book " << sval << " position " << position;
            ++books_holding[spell];
        }
    }
    for (int spell = 0; spell < PY_MAX_SPELLS; ++spell) {
        EXPECT_EQ(books_holding[spell], 1) << "spell " << spell;
    }
}

// The recall spell's info gives its delay as a base and a die, and casting it again and again sets
// every delay from base + 1 to base + sides, and none outside.
TEST_P(realm_spells_test, the_recall_delay_is_the_one_its_info_gives) {
    const realm_row &row = GetParam();
    const int spell = row.tval == TV_MAGIC_BOOK ? 17 : 20;
    build_scene();
    char info[HOOK_TEXT_SIZE];
    get_spell_info(info, row.tval, spell);
    const std::string label = "遅延 ";
    ASSERT_EQ(std::string(info).compare(0, label.size(), label), 0) << info;
    int base = 0, sides = 0;
    ASSERT_EQ(std::sscanf(info + label.size(), "%d+d%d", &base, &sides), 2) << info;

    int least = 1000, most = 0;
    for (int i = 0; i < 400; ++i) {
        player.word_recall = 0;
        ASSERT_TRUE(cast_spell(row.tval, spell));
        least = std::min<int>(least, player.word_recall);
        most = std::max<int>(most, player.word_recall);
    }
    EXPECT_EQ(least, base + 1) << info;
    EXPECT_EQ(most, base + sides) << info;
}

// Banishing asks for a kind and then says that it was done, also when no monster of that kind was
// there to go; left at its prompt it casts nothing.
TEST_P(realm_spells_test, banishing_answers_the_kind_named) {
    const realm_row &row = GetParam();
    const int spell = row.tval == TV_MAGIC_BOOK ? 54 : 55;
    int m_idx = build_scene();
    const char absent = mr_info[race].d_char == 'Z' ? 'Y' : 'Z';
    recording_keys = std::string(1, absent);
    int said_before = messages_count();
    ASSERT_TRUE(cast_spell(row.tval, spell));
    EXPECT_EQ(recording_keys, "");
    EXPECT_GT(messages_count(), said_before) << "the banishing said nothing";
    EXPECT_EQ(mon_list[m_idx].r_idx, race) << "the monster of another kind stays";

    recording_keys = "\x1b";
    said_before = messages_count();
    EXPECT_FALSE(cast_spell(row.tval, spell));
    EXPECT_EQ(messages_count(), said_before);
}

// What a few prayers of each kind do, seen on the caster and the monster: healing, blessings and
// wards last as their info says, holy power hurts the evil dead, banishing removes them.
struct divine_prayers_test : realm_spells_test {};

TEST_P(divine_prayers_test, prayers_do_what_their_info_says) {
    struct row {
        int spell;
        const char *what;
        bool (*holds)(const player_type &before, const monster_type &m_before, int m_idx);
    };
    static const row rows[] = {
        {0, "heals 2d10", [](const player_type &b, const monster_type &, int) {
             return player.chp >= b.chp + 2 && player.chp <= b.chp + 20;
         }},
        {28, "heals 300", [](const player_type &b, const monster_type &, int) { return player.chp == b.chp + 300; }},
        {1, "blesses 12+d12", [](const player_type &, const monster_type &, int) {
             return player.blessed >= 13 && player.blessed <= 24;
         }},
        {14, "wards off evil 150+d25", [](const player_type &, const monster_type &, int) {
             return player.protevil >= 151 && player.protevil <= 175;
         }},
        {22, "resists the five elements 20+d20", [](const player_type &, const monster_type &, int) {
             for (int v : {player.oppose_acid, player.oppose_elec, player.oppose_fire, player.oppose_cold,
                           player.oppose_pois}) {
                 if (v < 21 || v > 40) return false;
             }
             return true;
         }},
        {56, "makes untouchable 5+d5", [](const player_type &, const monster_type &, int) {
             return player.invuln >= 6 && player.invuln <= 10;
         }},
        {6, "fills the stomach", [](const player_type &, const monster_type &, int) {
             return player.food == PY_FOOD_MAX - 1;
         }},
        {20, "calls the way home", [](const player_type &, const monster_type &, int) {
             return player.word_recall >= 15 && player.word_recall <= 34;
         }},
        {17, "an orb hurts the evil twice 3d6+75", [](const player_type &, const monster_type &mb, int m) {
             int lost = mb.hp - mon_list[m].hp;
             return lost >= 2 * (3 + 75) && lost <= 2 * (18 + 75);
         }},
        {33, "dispels the dead by d150", [](const player_type &, const monster_type &mb, int m) {
             int lost = mb.hp - mon_list[m].hp;
             return lost >= 1 && lost <= 150;
         }},
        {32, "turns the dead", [](const player_type &, const monster_type &, int m) { return mon_list[m].monfear > 0; }},
        {36, "sends evil far away", [](const player_type &, const monster_type &mb, int m) {
             return grid_distance(mb.fy, mb.fx, mon_list[m].fy, mon_list[m].fx) > 10;
         }},
        {46, "carries the caster 75 to 150 grids", [](const player_type &b, const monster_type &, int) {
             int d = grid_distance(b.py, b.px, player.py, player.px);
             return d >= 75 && d <= 150;
         }},
        {55, "banishes the kind named, at a cost", [](const player_type &b, const monster_type &, int m) {
             return mon_list[m].r_idx == 0 && player.chp < b.chp;
         }},
        {51, "brings the level down around the caster", [](const player_type &, const monster_type &, int m) {
             return mon_list[m].r_idx == 0 && player.blind > 0;
         }},
    };
    ASSERT_LE(mr_info[race].level, 10) << "the dead must be too weak to resist being turned";
    for (const row &r : rows) {
        SCOPED_TRACE(std::to_string(r.spell) + ": " + r.what);
        int m_idx = build_scene();
        recording_keys = divine_answers(r.spell, mr_info[race].d_char);
        player_type before = player;
        monster_type m_before = mon_list[m_idx];
        ASSERT_TRUE(cast_spell(TV_PRAYER_BOOK, r.spell));
        EXPECT_TRUE(r.holds(before, m_before, m_idx));
    }
}

// The arcane realm's first spell is its first bolt: it hurts the monster aimed at, and with no target
// Escape at its direction prompt casts nothing.
struct arcane_spells_test : realm_spells_test {};

TEST_P(arcane_spells_test, the_first_spell_hurts_the_monster_aimed_at_and_escape_casts_nothing) {
    int m_idx = build_scene();
    ASSERT_TRUE(cast_spell(TV_MAGIC_BOOK, 0));
    EXPECT_LT(mon_list[m_idx].hp, MONSTER_HP);

    m_idx = build_scene();
    player.target_who = 0;
    player.target_set = 0;
    op_ptr->opt[OPT_use_old_target] = false;
    recording_keys = "\x1b";
    int said_before = messages_count();
    EXPECT_FALSE(cast_spell(TV_MAGIC_BOOK, 0));
    EXPECT_EQ(recording_keys, "") << "it did not ask for a direction";
    EXPECT_EQ(mon_list[m_idx].hp, MONSTER_HP);
    EXPECT_EQ(messages_count(), said_before);
}

INSTANTIATE_TEST_SUITE_P(arcane, arcane_spells_test,
                         ::testing::Values(realm_row{"arcane", TV_MAGIC_BOOK, 1, arcane_answers, {41}}),
                         [](const ::testing::TestParamInfo<realm_row> &info) { return std::string(info.param.realm); });

INSTANTIATE_TEST_SUITE_P(divine, divine_prayers_test,
                         ::testing::Values(realm_row{"divine", TV_PRAYER_BOOK, 2, divine_answers, {}}),
                         [](const ::testing::TestParamInfo<realm_row> &info) { return std::string(info.param.realm); });

INSTANTIATE_TEST_SUITE_P(realms, realm_spells_test,
                         ::testing::Values(realm_row{"arcane", TV_MAGIC_BOOK, 1, arcane_answers, {41}},
                                           realm_row{"divine", TV_PRAYER_BOOK, 2, divine_answers, {}}),
                         [](const ::testing::TestParamInfo<realm_row> &info) { return std::string(info.param.realm); });

}  // namespace
