// What each monster spell does: its message seen and heard blind, the bolt, breath or ball it sends at the
// player, the curses, the summons, the healing and the escapes.
#include <algorithm>
#include <bit>
#include <cstddef>

#include "data/records.h"
#include "dungeon/disturb.h"
#include "effects/aimed.h"
#include "effects/identify.h"
#include "effects/lighting.h"
#include "effects/mass_monsters.h"
#include "effects/project.h"
#include "effects/teleport.h"
#include "foundation/random.h"
#include "monster/learn.h"
#include "monster/monster.h"
#include "monster/place.h"
#include "monster/race_flags.h"
#include "monster/spells.h"
#include "player/player.h"
#include "player/timed.h"
#include "term/message.h"
#include "term/message_types.h"

namespace {

// Gives the number of the spell whose flag is bit: countr_zero finds the index of the lowest set
// bit, so 1u << 5 becomes SPELL_RF4_FIRST + 5. Pass a mask with exactly one bit set; a zero mask
// would give index 32, outside the word. Being constexpr, S4, S5 and S6 can fill the tables and
// serve as case labels.
constexpr int S4(uint32_t bit) { return SPELL_RF4_FIRST + std::countr_zero(bit); }
constexpr int S5(uint32_t bit) { return SPELL_RF5_FIRST + std::countr_zero(bit); }
constexpr int S6(uint32_t bit) { return SPELL_RF6_FIRST + std::countr_zero(bit); }

// These lines stand in for the seen text when the player is blind. They go through caster::say,
// which supplies one argument, the name, so a new one must have exactly one name slot.
constexpr const char *MUTTER = "%^sが何かをつぶやいた。";
constexpr const char *ODD_NOISE = "%^sが奇妙な音を発した。";
constexpr const char *POWERFUL_MUTTER = "%^sが何かを力強くつぶやいた。";

// Picks the branch in cast_projection: a BOLT has radius 0 and stops at a monster in its way,
// while BREATH and BALL burst with a radius. BREATH also takes its damage from hit points instead
// of the damage function.
enum shape : int { BOLT, BREATH, BALL };

using damage_fn = int (*)(int rlev);

// A spell that sends one projection at the player. Breaths take the caster's hit points over divisor,
// at most cap; bolts and balls roll damage from the race level.
struct projection_spell {
    int spell;
    // A null blind_text means the blind player gets the same text, as the breath rows do.
    const char *text, *blind_text;
    int sound;
    shape form;
    int typ;
    // Read for BREATH rows, where divisor must not be 0; the other rows leave both at 0. With 3
    // and 1600, a caster at 900 hit points breathes for 300, and one at 6000 is held to 1600
    // instead of 2000.
    int divisor, cap;
    // Null in the BREATH rows, which never call it; a BOLT or BALL row must supply one.
    damage_fn damage;
    int learn;  // 0 for none
};

// cast_monster_spell searches this by spell number and stops at the first match, so a spell needs
// one row and the order of rows is free. The lambdas capture nothing, which lets them convert to
// damage_fn. Their arithmetic is in integers and relies on rlev being at least 1: rlev * 3 / 2 is
// then at least 1, so randint has a range to roll in. A boulder from a level 30 race does 30 / 7 +
// 1 = 5 dice of 12.
constexpr projection_spell projection_spells[] = {
    {S4(RF4_ARROW_1), "%^sが矢を放った。", ODD_NOISE, MSG_GENERIC, BOLT, GF_ARROW, 0, 0,
     [](int) { return damroll(1, 6); }, 0},
    {S4(RF4_ARROW_2), "%^sが矢を放った！", ODD_NOISE, MSG_GENERIC, BOLT, GF_ARROW, 0, 0,
     [](int) { return damroll(3, 6); }, 0},
    {S4(RF4_ARROW_3), "%^sが武器を放った。", ODD_NOISE, MSG_GENERIC, BOLT, GF_ARROW, 0, 0,
     [](int) { return damroll(5, 6); }, 0},
    {S4(RF4_ARROW_4), "%^sが武器を放った。", ODD_NOISE, MSG_GENERIC, BOLT, GF_ARROW, 0, 0,
     [](int) { return damroll(7, 6); }, 0},
    {S4(RF4_BR_ACID), "%^sが酸のブレスを吐いた。", nullptr, MSG_BR_ACID, BREATH, GF_ACID, 3, 1600, nullptr,
     LEARN_RES_ACID},
    {S4(RF4_BR_ELEC), "%^sが稲妻のブレスを吐いた。", nullptr, MSG_BR_ELEC, BREATH, GF_ELEC, 3, 1600, nullptr,
     LEARN_RES_ELEC},
    {S4(RF4_BR_FIRE), "%^sが火炎のブレスを吐いた。", nullptr, MSG_BR_FIRE, BREATH, GF_FIRE, 3, 1600, nullptr,
     LEARN_RES_FIRE},
    {S4(RF4_BR_COLD), "%^sが冷気のブレスを吐いた。", nullptr, MSG_BR_FROST, BREATH, GF_COLD, 3, 1600, nullptr,
     LEARN_RES_COLD},
    {S4(RF4_BR_POIS), "%^sがガスのブレスを吐いた。", nullptr, MSG_BR_GAS, BREATH, GF_POIS, 3, 800, nullptr,
     LEARN_RES_POIS},
    {S4(RF4_BR_NETH), "%^sが地獄のブレスを吐いた。", nullptr, MSG_BR_NETHER, BREATH, GF_NETHER, 6, 550, nullptr,
     LEARN_RES_NETHR},
    {S4(RF4_BR_LITE), "%^sが閃光のブレスを吐いた。", nullptr, MSG_BR_LIGHT, BREATH, GF_LITE, 6, 400, nullptr,
     LEARN_RES_LITE},
    {S4(RF4_BR_DARK), "%^sが暗黒のブレスを吐いた。", nullptr, MSG_BR_DARK, BREATH, GF_DARK, 6, 400, nullptr,
     LEARN_RES_DARK},
    {S4(RF4_BR_CONF), "%^sが混乱のブレスを吐いた。", nullptr, MSG_BR_CONF, BREATH, GF_CONFUSION, 6, 400, nullptr,
     LEARN_RES_CONFU},
    {S4(RF4_BR_SOUN), "%^sが轟音のブレスを吐いた。", nullptr, MSG_BR_SOUND, BREATH, GF_SOUND, 6, 500, nullptr,
     LEARN_RES_SOUND},
    {S4(RF4_BR_CHAO), "%^sがカオスのブレスを吐いた。", nullptr, MSG_BR_CHAOS, BREATH, GF_CHAOS, 6, 500, nullptr,
     LEARN_RES_CHAOS},
    {S4(RF4_BR_DISE), "%^sが劣化のブレスを吐いた。", nullptr, MSG_BR_DISENCHANT, BREATH, GF_DISENCHANT, 6, 500,
     nullptr, LEARN_RES_DISEN},
    {S4(RF4_BR_NEXU), "%^sが因果混乱のブレスを吐いた。", nullptr, MSG_BR_NEXUS, BREATH, GF_NEXUS, 6, 400, nullptr,
     LEARN_RES_NEXUS},
    {S4(RF4_BR_TIME), "%^sが時間逆転のブレスを吐いた。", nullptr, MSG_BR_TIME, BREATH, GF_TIME, 3, 150, nullptr, 0},
    {S4(RF4_BR_INER), "%^sが遅鈍のブレスを吐いた。", nullptr, MSG_BR_INERTIA, BREATH, GF_INERTIA, 6, 200, nullptr,
     0},
    {S4(RF4_BR_GRAV), "%^sが重力のブレスを吐いた。", nullptr, MSG_BR_GRAVITY, BREATH, GF_GRAVITY, 3, 200, nullptr,
     0},
    {S4(RF4_BR_SHAR), "%^sが破片のブレスを吐いた。", nullptr, MSG_BR_SHARDS, BREATH, GF_SHARD, 6, 500, nullptr,
     LEARN_RES_SHARD},
    {S4(RF4_BR_PLAS), "%^sがプラズマのブレスを吐いた。", nullptr, MSG_BR_PLASMA, BREATH, GF_PLASMA, 6, 150, nullptr,
     0},
    {S4(RF4_BR_WALL), "%^sがフォースのブレスを吐いた。", nullptr, MSG_BR_FORCE, BREATH, GF_FORCE, 6, 200, nullptr,
     0},
    {S4(RF4_BOULDER), "%^sがあなたに石を投げた。", "何かが力を込めたうなり声をあげるのが聞こえた。", MSG_GENERIC,
     BOLT, GF_ARROW, 0, 0, [](int rlev) { return damroll(rlev / 7 + 1, 12); }, 0},
    {S5(RF5_BA_ACID), "%^sがアシッド・ボールの呪文を唱えた。", MUTTER, MSG_GENERIC, BALL, GF_ACID, 0, 0,
     [](int rlev) { return 15 + randint(rlev * 3); }, LEARN_RES_ACID},
    {S5(RF5_BA_ELEC), "%^sがサンダー・ボールの呪文を唱えた。", MUTTER, MSG_GENERIC, BALL, GF_ELEC, 0, 0,
     [](int rlev) { return 8 + randint(rlev * 3 / 2); }, LEARN_RES_ELEC},
    {S5(RF5_BA_FIRE), "%^sがファイア・ボールの呪文を唱えた。", MUTTER, MSG_GENERIC, BALL, GF_FIRE, 0, 0,
     [](int rlev) { return 10 + randint(rlev * 7 / 2); }, LEARN_RES_FIRE},
    {S5(RF5_BA_COLD), "%^sがアイス・ボールの呪文を唱えた。", MUTTER, MSG_GENERIC, BALL, GF_COLD, 0, 0,
     [](int rlev) { return 10 + randint(rlev * 3 / 2); }, LEARN_RES_COLD},
    {S5(RF5_BA_POIS), "%^sが悪臭雲の呪文を唱えた。", MUTTER, MSG_GENERIC, BALL, GF_POIS, 0, 0,
     [](int) { return damroll(12, 2); }, LEARN_RES_POIS},
    {S5(RF5_BA_NETH), "%^sが地獄球の呪文を唱えた。", MUTTER, MSG_GENERIC, BALL, GF_NETHER, 0, 0,
     [](int rlev) { return 50 + damroll(10, 10) + rlev; }, LEARN_RES_NETHR},
    {S5(RF5_BA_WATE), "%^sが流れるような身振りをした。", MUTTER, MSG_GENERIC, BALL, GF_WATER, 0, 0,
     [](int rlev) { return 50 + randint(rlev * 5 / 2); }, 0},
    {S5(RF5_BA_MANA), "%^sが魔力の嵐の呪文を念じた。", POWERFUL_MUTTER, MSG_GENERIC, BALL, GF_MANA, 0, 0,
     [](int rlev) { return rlev * 5 + damroll(10, 10); }, 0},
    {S5(RF5_BA_DARK), "%^sが暗黒の嵐の呪文を念じた。", POWERFUL_MUTTER, MSG_GENERIC, BALL, GF_DARK, 0, 0,
     [](int rlev) { return rlev * 5 + damroll(10, 10); }, LEARN_RES_DARK},
    {S5(RF5_BO_ACID), "%^sがアシッド・ボルトの呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_ACID, 0, 0,
     [](int rlev) { return damroll(7, 8) + rlev / 3; }, LEARN_RES_ACID},
    {S5(RF5_BO_ELEC), "%^sがサンダー・ボルトの呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_ELEC, 0, 0,
     [](int rlev) { return damroll(4, 8) + rlev / 3; }, LEARN_RES_ELEC},
    {S5(RF5_BO_FIRE), "%^sがファイア・ボルトの呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_FIRE, 0, 0,
     [](int rlev) { return damroll(9, 8) + rlev / 3; }, LEARN_RES_FIRE},
    {S5(RF5_BO_COLD), "%^sがアイス・ボルトの呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_COLD, 0, 0,
     [](int rlev) { return damroll(6, 8) + rlev / 3; }, LEARN_RES_COLD},
    {S5(RF5_BO_NETH), "%^sが地獄の矢の呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_NETHER, 0, 0,
     [](int rlev) { return 30 + damroll(5, 5) + rlev * 3 / 2; }, LEARN_RES_NETHR},
    {S5(RF5_BO_WATE), "%^sがウォーター・ボルトの呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_WATER, 0, 0,
     [](int rlev) { return damroll(10, 10) + rlev; }, 0},
    {S5(RF5_BO_MANA), "%^sが魔力の矢の呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_MANA, 0, 0,
     [](int rlev) { return 50 + randint(rlev * 7 / 2); }, 0},
    {S5(RF5_BO_PLAS), "%^sがプラズマ・ボルトの呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_PLASMA, 0, 0,
     [](int rlev) { return 10 + damroll(8, 7) + rlev; }, 0},
    {S5(RF5_BO_ICEE), "%^sが極寒の矢の呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_ICE, 0, 0,
     [](int rlev) { return damroll(6, 6) + rlev; }, LEARN_RES_COLD},
    {S5(RF5_MISSILE), "%^sがマジック・ミサイルの呪文を唱えた。", MUTTER, MSG_GENERIC, BOLT, GF_MISSILE, 0, 0,
     [](int rlev) { return damroll(2, 6) + rlev / 3; }, 0},
};

// One row for each summoning spell, played out by cast_summon.
struct summon_spell {
    int spell;
    int sound;
    // Null for the kin row, since cast_summon builds that message itself from two arguments.
    const char *text;
    // kind goes to summon_specific unchanged. count is the number of attempts, not of arrivals: an
    // attempt that places nothing is not repeated.
    int kind, count;
    int then_kind, then_count;  // a second wave, 0 for none
    const char *heard;          // when blind and anything came
};

// The arrival lines are printed with msg_print and take no name, unlike the casting texts.
constexpr const char *MANY_ARRIVE = "多くのものが間近に現れた音がする。";
constexpr const char *ONE_ARRIVES = "何かが間近に現れた音がする。";
constexpr const char *MANY_MIGHTY = "多くの力強いものが間近に現れた音が聞こえる。";

// Searched after projection_spells and in the same way. The two rows with a second wave, S_WRAITH
// and S_UNIQUE, make up to 8 + 8 = 16 attempts.
constexpr summon_spell summon_spells[] = {
    {S6(RF6_S_KIN), MSG_SUM_MONSTER, nullptr, SUMMON_KIN, 6, 0, 0, MANY_ARRIVE},
    {S6(RF6_S_HI_DEMON), MSG_SUM_HI_DEMON, "%^sが魔法で強力なデーモンを召喚した！", SUMMON_HI_DEMON, 8, 0, 0,
     "多くの邪悪なものが間近に現れた音がする。"},
    {S6(RF6_S_MONSTER), MSG_SUM_MONSTER, "%^sが魔法で仲間を召喚した！", 0, 1, 0, 0, ONE_ARRIVES},
    {S6(RF6_S_MONSTERS), MSG_SUM_MONSTER, "%^sが魔法でモンスターを召喚した！", 0, 8, 0, 0, MANY_ARRIVE},
    {S6(RF6_S_ANIMAL), MSG_SUM_ANIMAL, "%^sが魔法で動物を召喚した。", SUMMON_ANIMAL, 6, 0, 0, MANY_ARRIVE},
    {S6(RF6_S_SPIDER), MSG_SUM_SPIDER, "%^sが魔法でクモを召喚した。", SUMMON_SPIDER, 6, 0, 0, MANY_ARRIVE},
    {S6(RF6_S_HOUND), MSG_SUM_HOUND, "%^sが魔法でハウンドを召喚した。", SUMMON_HOUND, 6, 0, 0, MANY_ARRIVE},
    {S6(RF6_S_HYDRA), MSG_SUM_HYDRA, "%^sが魔法でヒドラを召喚した。", SUMMON_HYDRA, 6, 0, 0, MANY_ARRIVE},
    {S6(RF6_S_ANGEL), MSG_SUM_ANGEL, "%^sが魔法で天使を召喚した！", SUMMON_ANGEL, 1, 0, 0, ONE_ARRIVES},
    {S6(RF6_S_DEMON), MSG_SUM_DEMON, "%^sが魔法で地獄の強敵を召喚した！", SUMMON_DEMON, 1, 0, 0, ONE_ARRIVES},
    {S6(RF6_S_UNDEAD), MSG_SUM_UNDEAD, "%^sが魔法でアンデッドの強敵を召喚した！", SUMMON_UNDEAD, 1, 0, 0,
     ONE_ARRIVES},
    {S6(RF6_S_DRAGON), MSG_SUM_DRAGON, "%^sが魔法でドラゴンを召喚した！", SUMMON_DRAGON, 1, 0, 0, ONE_ARRIVES},
    {S6(RF6_S_HI_UNDEAD), MSG_SUM_HI_UNDEAD, "%^sが魔法で強力なアンデッドを召喚した！", SUMMON_HI_UNDEAD, 8, 0, 0,
     "間近で何か多くのものが這い回る音が聞こえる。"},
    {S6(RF6_S_HI_DRAGON), MSG_SUM_HI_DRAGON, "%^sが魔法で古代ドラゴンを召喚した！", SUMMON_HI_DRAGON, 8, 0, 0,
     MANY_MIGHTY},
    {S6(RF6_S_WRAITH), MSG_SUM_WRAITH, "%^sが魔法で屈強なアンデッドを召喚した！", SUMMON_WRAITH, 8,
     SUMMON_HI_UNDEAD, 8, "何か多くのものが這い回る音が聞こえる。"},
    {S6(RF6_S_UNIQUE), MSG_SUM_UNIQUE, "%^sが魔法で特別な強敵を召喚した！", SUMMON_UNIQUE, 8, SUMMON_HI_UNDEAD, 8,
     MANY_MIGHTY},
};
// Stops the build when a row is added or lost without this count being changed. A summon left out
// of the table would fall through to cast_other, which has no case for it.
static_assert(std::size(summon_spells) == 16);

// These have no row in the tables and no case in cast_other. Listing them here makes
// cast_monster_spell return before it disturbs the player.
constexpr uint32_t RF4_SILENT = RF4_BR_MANA | RF4_UNUSED;
// These bits are looked up by name in rf6_names, and the constexpr makes the lookup happen while
// compiling.
constexpr uint32_t RF6_SILENT = flag_bit(rf6_names, "XXX1X6") | flag_bit(rf6_names, "XXX2X6") |
                                flag_bit(rf6_names, "XXX3X6") | flag_bit(rf6_names, "XXX4X6") |
                                flag_bit(rf6_names, "XXX5") | flag_bit(rf6_names, "XXX6X6");

// The spells that do nothing at all, not even catch the player's attention.
bool silent(int spell) {
    // Turns the number back into a bit within its own word. This relies on the three ranges being
    // 32 numbers each and following one another, as choose_monster_spell numbers them.
    uint32_t bit = 1u << ((spell - SPELL_RF4_FIRST) % 32);
    if (spell < SPELL_RF5_FIRST) return RF4_SILENT & bit;
    // The RF5 word has a single silent spell, so a comparison does in place of a mask.
    if (spell < SPELL_RF6_FIRST) return spell == S5(RF5_BO_POIS);
    return RF6_SILENT & bit;
}

// The player's saving throw. The roll is 0 to 99, so a skill of 60 saves 60 times in 100, and 100
// or more always saves. Each call rolls afresh, so call it once per spell and keep to that result.
bool saved() { return rand_int(100) < player.skill_sav; }

// Everything one casting needs, built by cast_monster_spell and passed by const reference. The
// monster is still reached through a non-const pointer, which is how healing, haste and mana drain
// change it.
struct caster {
    int m_idx;
    monster_type *m;
    const monster_race *r;
    // The race level, raised to 1 when lower, because it is used as the range of randint.
    int rlev;
    // Not opposites: make_attack_spell sets seen when the player is not blind and the monster is
    // visible. With an invisible caster and a sighted player, both are false.
    bool seen, blind;
    // name goes into the messages. killer is a second description, made with other flags, that
    // take_hit receives as the cause of the damage.
    char name[80], killer[80];

    // The seen form, or the blind one when the player cannot see (nullptr: the same text).
    void say(int sound, const char *text, const char *blind_text) const {
        // The choice goes by blindness and not by seen, so a sighted player gets the full text
        // even from an unseen caster.
        message_fmt(sound, 0, blind && blind_text ? blind_text : text, name);
    }
    // Tells the monster's memory which defence it has just tested; 0 marks a spell that teaches
    // nothing.
    void learn(int what) const {
        if (what) update_smart_learn(m_idx, what);
    }
};

// Announces the spell, sends it at the player's square and then records the lesson. The message
// must come first, so that the player reads of the casting before its effects.
void cast_projection(const caster &c, const projection_spell &s) {
    c.say(s.sound, s.text, s.blind_text);
    if (s.spell == S5(RF5_BA_WATE)) msg_print("あなたは渦巻きに飲み込まれた。");
    if (s.form == BOLT) {
        // With PROJ_STOP_AT_MONSTER, another monster on the line takes the bolt in the player's
        // place. make_attack_spell therefore checks the path for casters that pass smart_caster.
        project(c.m_idx, 0, player.py, player.px, s.damage(c.rlev), s.typ, PROJ_STOP_AT_MONSTER | PROJ_AFFECT_MONSTERS);
    } else {
        // A breath uses the hit points the caster has now, so wounding it weakens the breath. The
        // division truncates: 5 hit points over 6 give 0.
        int dam = s.form == BREATH ? std::min(c.m->hp / s.divisor, s.cap) : s.damage(c.rlev);
        int rad = (c.r->flags2 & RF2_POWERFUL) ? 3 : 2;
        project(c.m_idx, rad, player.py, player.px, dam, s.typ,
                PROJ_AFFECT_GRIDS | PROJ_AFFECT_OBJECTS | PROJ_AFFECT_MONSTERS);
    }
    // Learned whatever project did, so the lesson does not depend on the player being hurt.
    c.learn(s.learn);
}

// Announces the summons, makes both waves of attempts around the player, and lets a blind player
// hear the arrivals.
void cast_summon(const caster &c, const summon_spell &s) {
    if (s.kind == SUMMON_KIN) {
        // This message has two slots, the name and a word for servants (unique caster) or
        // companions (any other). It does not fit say, so blind and sighted players read the same
        // line.
        message_fmt(s.sound, 0, "%^sが魔法で%sを召喚した！", c.name, (c.r->flags1 & RF1_UNIQUE) ? "下僕" : "仲間");
        // The race letter that kin must share travels through this global, as the summon_specific
        // call has no argument for it. It has to be set before the loops below.
        summon_kin_char = c.r->d_char;
    } else {
        c.say(s.sound, s.text, MUTTER);
    }
    // Counts successes over both waves, so the sound of arrival is printed once at most, and not
    // at all when nothing came.
    int count = 0;
    for (int k = 0; k < s.count; ++k)
        if (summon_specific(player.py, player.px, c.rlev, s.kind)) ++count;
    for (int k = 0; k < s.then_count; ++k)
        if (summon_specific(player.py, player.px, c.rlev, s.then_kind)) ++count;
    if (c.blind && count) msg_print(s.heard);
}

// Takes spell points from the player and heals the caster by six hit points for each point taken.
void drain_mana(const caster &c) {
    // With no points to take, nothing is printed or healed, but the monster still learns from the
    // attempt below.
    if (player.csp) {
        msg_print_fmt("%^sに精神エネルギーを吸い取られてしまった！", c.name);
        // At level 30 this is 1 to 16 points: randint gives 1 to 30, halved to 0 to 15, plus 1.
        // The 1 ensures that something is drained.
        int r = randint(c.rlev) / 2 + 1;
        if (r >= player.csp) {
            // Cut r to what the player really had, because the healing below is worked out from
            // it. A roll of 12 against 5 points heals 30, not 72.
            r = player.csp;
            player.csp = 0;
            // The fraction goes too, so that no part of a point survives an emptied pool.
            player.csp_frac = 0;
        } else {
            player.csp = static_cast<int16_t>(player.csp - r);
        }
        player.redraw |= PR_MANA;
        player.window |= PW_PLAYER_0 | PW_PLAYER_1;
        monster_type &m = *c.m;
        // The sum is made and capped as an int before it is narrowed to 16 bits, so it cannot wrap
        // on the way.
        m.hp = static_cast<int16_t>(std::min<int>(m.hp + 6 * r, m.maxhp));
        // The health display needs redrawing when it is tracking this monster.
        if (player.health_who == c.m_idx) player.redraw |= PR_HEALTH;
        if (c.seen) msg_print_fmt("%^sは気分が良さそうだ。", c.name);
    }
    // Stands outside the test for spell points, so a player with none teaches the monster as well.
    c.learn(LEARN_MANA);
}

// Restores six hit points per level, up to the maximum, and ends the caster's fear.
void heal_self(const caster &c) {
    monster_type &m = *c.m;
    c.say(MSG_GENERIC, "%^sが自分の傷に意識を集中している。", MUTTER);
    int hp = m.hp + 6 * c.rlev;
    // Reaching the maximum exactly counts as a full recovery. At level 40 the gain is 240, so a
    // caster at 100 of 340 takes the other branch and gets its message.
    if (hp < m.maxhp) {
        m.hp = static_cast<int16_t>(hp);
        msg_print_fmt("%^sは体力を回復したようだ。", c.name);
    } else {
        m.hp = m.maxhp;
        msg_print_fmt(c.seen ? "%^sは大幅に体力を回復したようだ。" : "%^sは元気になったようだ。", c.name);
    }
    if (player.health_who == c.m_idx) player.redraw |= PR_HEALTH;
    // Fear ends after a partial recovery too, not just a full one.
    if (m.monfear) {
        m.monfear = 0;
        msg_print_fmt("%^sは勇気を取り戻した。", c.name);
    }
}

// Speeds the caster up in steps that shrink as it moves away from its race's normal speed.
void haste_self(const caster &c) {
    monster_type &m = *c.m;
    c.say(MSG_GENERIC, "%^sが自分の体に意識を集中している。", MUTTER);
    // For a race of speed 110, a monster below 120 gains 10, one from 120 to 129 gains 2, and one
    // at 130 or more gains nothing. The result is therefore never more than 21 above the race's
    // speed.
    int step = m.mspeed < c.r->speed + 10 ? 10 : m.mspeed < c.r->speed + 20 ? 2 : 0;
    // The casting has already been announced, so a caster at its limit still spends the spell.
    if (!step) return;
    m.mspeed = static_cast<uint8_t>(m.mspeed + step);
    msg_print_fmt("%^sの動きが速くなった。", c.name);
}

// The spells that are neither projections nor summons; false for a number none of them has.
bool cast_other(const caster &c, int spell) {
    // Each label is a distinct compile-time number, so giving two cases the same spell fails to
    // build.
    switch (spell) {
        case S4(RF4_SHRIEK):
            message_fmt(MSG_SHRIEK, 0, "%^sがかん高い金切り声をあげた。", c.name);
            aggravate_monsters(c.m_idx);
            return true;
        case S5(RF5_DRAIN_MANA): drain_mana(c); return true;
        case S5(RF5_MIND_BLAST):
            // Goes by seen instead of blind, so a sighted player also gets the vague line when the
            // caster is invisible.
            msg_print_fmt(c.seen ? "%^sがあなたの瞳をじっとにらんでいる。" : "何かがあなたの精神に念を放っているようだ。",
                          c.name);
            // One save covers the whole attack: success prevents both the damage and the
            // confusion.
            if (saved()) {
                msg_print("しかし念を跳ね返した！");
            } else {
                msg_print("霊的エネルギーで精神が攻撃された。");
                // Adds 4 to 7 turns to the confusion already running. Resistance stops this part
                // but not the damage that follows.
                if (!player.resist_confu) set_confused(player.confused + rand_int(4) + 4);
                take_hit(damroll(8, 8), c.killer);
            }
            return true;
        case S5(RF5_BRAIN_SMASH):
            msg_print_fmt(c.seen ? "%^sがあなたの瞳をじっと見ている。" : "何かがあなたの精神に念を放っているようだ。",
                          c.name);
            if (saved()) {
                msg_print("しかし念を跳ね返した！");
            } else {
                msg_print("霊的エネルギーで精神が攻撃された。");
                // 12 to 180 damage, dealt before the four afflictions. Blindness, confusion and
                // paralysis each have their own defence, checked separately.
                take_hit(damroll(12, 15), c.killer);
                if (!player.resist_blind) set_blind(player.blind + 8 + rand_int(8));
                if (!player.resist_confu) set_confused(player.confused + rand_int(4) + 4);
                if (!player.free_act) set_paralyzed(player.paralyzed + rand_int(4) + 4);
                // Unlike the three above, the slowing has no defence of its own here; the save at
                // the top is the one way to avoid it.
                set_slow(player.slow + rand_int(4) + 4);
            }
            return true;
        case S5(RF5_CAUSE_1):
        case S5(RF5_CAUSE_2): {
            // The two lesser curses share a case and differ in their text and dice: 3d8 against
            // 8d8.
            bool light = spell == S5(RF5_CAUSE_1);
            c.say(MSG_GENERIC, light ? "%^sがあなたを指さして呪った。" : "%^sがあなたを指さして恐ろしげに呪った。",
                  MUTTER);
            if (saved())
                msg_print("しかし呪いを跳ね返した！");
            else
                take_hit(light ? damroll(3, 8) : damroll(8, 8), c.killer);
            return true;
        }
        case S5(RF5_CAUSE_3):
            c.say(MSG_GENERIC, "%^sがあなたを指さして恐ろしげに呪文を唱えた！", "%^sが何かを大声で叫んだ。");
            if (saved())
                msg_print("しかし呪文を跳ね返した！");
            else
                take_hit(damroll(10, 15), c.killer);
            return true;
        case S5(RF5_CAUSE_4):
            c.say(MSG_GENERIC, "%^sがあなたを指さして「死ね！」と叫んだ。", "%^sが「死ね！」と叫んだ。");
            if (saved()) {
                msg_print("しかし呪文を跳ね返した！");
            } else {
                take_hit(damroll(15, 15), c.killer);
                // The wound adds 10 to 100 to any cut the player already has, on top of the 15d15
                // damage.
                set_cut(player.cut + damroll(10, 10));
            }
            return true;
        case S5(RF5_SCARE):
            c.say(MSG_CAST_FEAR, "%^sが恐ろしげな幻覚を作り出した。", "%^sが何かをつぶやくと、恐ろしげな音が聞こえた。");
            // Resistance is tested first, so a resistant player makes no saving roll. Both
            // defences give the same message.
            if (player.resist_fear || saved())
                msg_print("しかし恐怖に侵されなかった。");
            else
                set_afraid(player.afraid + rand_int(4) + 4);
            // Runs after every outcome, so a successful save teaches the monster about the
            // resistance just as a failed one does.
            c.learn(LEARN_RES_FEAR);
            return true;
        case S5(RF5_BLIND):
            c.say(MSG_GENERIC, "%^sが呪文を唱えてあなたの目をくらました！", MUTTER);
            // On failure the timer is set to 12 to 15 turns outright; the other afflictions here
            // add to what is left.
            if (player.resist_blind || saved())
                msg_print("しかし効果がなかった！");
            else
                set_blind(12 + rand_int(4));
            c.learn(LEARN_RES_BLIND);
            return true;
        case S5(RF5_CONF):
            c.say(MSG_GENERIC, "%^sが誘惑的な幻覚を作り出した。", "%^sが何かをつぶやくと、頭を悩ます音がした。");
            if (player.resist_confu || saved())
                msg_print("しかし幻覚にはだまされなかった。");
            else
                set_confused(player.confused + rand_int(4) + 4);
            c.learn(LEARN_RES_CONFU);
            return true;
        case S5(RF5_SLOW):
            msg_print_fmt("%^sがあなたの筋力を吸い取ろうとした！", c.name);
            // Free action is checked before the save and has its own message, so the player can
            // tell which defence worked.
            if (player.free_act)
                msg_print("しかし効果がなかった！");
            else if (saved())
                msg_print("しかし効力を跳ね返した！");
            else
                set_slow(player.slow + rand_int(4) + 4);
            c.learn(LEARN_FREE);
            return true;
        case S5(RF5_HOLD):
            c.say(MSG_GENERIC, "%^sがあなたの目をじっと見つめた！", MUTTER);
            // Same order as for slowing: free action first, then the save, then 4 to 7 more turns
            // of paralysis.
            if (player.free_act)
                msg_print("しかし効果がなかった！");
            else if (saved())
                msg_print("しかし念を跳ね返した！");
            else
                set_paralyzed(player.paralyzed + rand_int(4) + 4);
            c.learn(LEARN_FREE);
            return true;
        case S6(RF6_HASTE): haste_self(c); return true;
        case S6(RF6_HEAL): heal_self(c); return true;
        case S6(RF6_BLINK):
            // Printed before the move. This is the short hop, with a distance of 10 against 45 for
            // the full teleport below.
            msg_print_fmt("%^sが瞬時に消えた。", c.name);
            teleport_away(c.m_idx, 10);
            return true;
        case S6(RF6_TPORT):
            c.say(MSG_GENERIC, "%^sがテレポートした。", MUTTER);
            teleport_away(c.m_idx, 45);
            return true;
        case S6(RF6_TELE_TO):
            c.say(MSG_GENERIC, "%^sがあなたを引き戻した。", MUTTER);
            // Reads the caster's position from the live record at the moment of the pull.
            teleport_player_to(c.m->fy, c.m->fx);
            return true;
        case S6(RF6_TELE_AWAY):
            c.say(MSG_GENERIC, "%^sにテレポートさせられた。", MUTTER);
            teleport_player(100);
            return true;
        case S6(RF6_TELE_LEVEL):
            c.say(MSG_GENERIC, "%^sがあなたの足を指さした。", "%^sが何か奇妙な言葉をつぶやいた。");
            // Resistance to nexus is what protects against this spell, which is why it teaches
            // LEARN_RES_NEXUS below.
            if (player.resist_nexus)
                msg_print("しかし効果がなかった！");
            else if (saved())
                msg_print("しかし呪文を跳ね返した！");
            else
                teleport_player_level();
            c.learn(LEARN_RES_NEXUS);
            return true;
        case S6(RF6_DARKNESS):
            c.say(MSG_GENERIC, "%^sが暗闇の中で手を振った。", MUTTER);
            unlite_area(0, 3);
            return true;
        case S6(RF6_TRAPS):
            c.say(MSG_CREATE_TRAP, "%^sが呪文を唱えて邪悪に笑った。", "%^sが何かをつぶやいて邪悪に笑った。");
            trap_creation();
            return true;
        case S6(RF6_FORGET):
            c.say(MSG_GENERIC, "%^sがあなたの記憶を消去しようとしている。", MUTTER);
            if (saved()) {
                // A successful save is reported, but after a failed one the message depends on
                // lose_all_info returning true. Otherwise the attempt ends without a further line.
                msg_print("しかし念を跳ね返した！");
            } else if (lose_all_info()) {
                msg_print("記憶が薄れてしまった。");
            }
            return true;
        default: return false;
    }
}

}  // namespace

// Carries out one spell already chosen for the monster. It tries the projection table, the summon
// table, the silent spells and lastly cast_other. Range, line of fire and the chance of failure
// are not tested here; make_attack_spell does that beforehand. The result is false for a number
// outside the three spell words and true otherwise, even when the spell did nothing.
bool cast_monster_spell(int m_idx, int spell, bool seen, bool blind) {
    // Must come first: silent shifts by an amount derived from this number, and a number below the
    // first would make that shift negative.
    if (spell < SPELL_RF4_FIRST || spell >= SPELL_RF6_FIRST + 32) return false;
    monster_type &m = mon_list[m_idx];
    const monster_race &r = mr_info[m.r_idx];
    caster c{m_idx, &m, &r, r.level >= 1 ? r.level : 1, seen, blind, {}, {}};
    // Both names are fixed before the spell acts, so messages printed later in the casting keep
    // the same wording.
    monster_desc(c.name, sizeof(c.name), &m, 0);
    monster_desc(c.killer, sizeof(c.killer), &m, MDESC_SHOW | MDESC_IND2);

    for (const projection_spell &s : projection_spells) {
        if (s.spell != spell) continue;
        // Each path disturbs the player itself, just before its first message, so that the silent
        // spells can skip it.
        disturb_player(true);
        cast_projection(c, s);
        return true;
    }
    for (const summon_spell &s : summon_spells) {
        if (s.spell != spell) continue;
        disturb_player(true);
        cast_summon(c, s);
        return true;
    }
    // Has to stand before the disturbance below, or these spells would interrupt the player for
    // nothing.
    if (silent(spell)) return true;
    disturb_player(true);
    cast_other(c, spell);
    return true;
}
