// What a monster learns of the player's defences when it meets them.
#include "monster/learn.h"

#include <iterator>

#include "data/records.h"
#include "foundation/random.h"
#include "monster/monster.h"
#include "monster/race_flags.h"
#include "player/player.h"
#include "term/options.h"

namespace {


// Translates the player's protections into SM_ bits through pairs of parallel tables, one of
// player fields and one of bits. All the tables start at acid and share one index, so entries must
// keep the order of the LEARN_RES_ values. update_smart_learn adds what one encounter shows to a
// monster's sm_flags, while player_smart_flags walks the same tables to collect everything at
// once.
bool player_type::*const resist_of[] = {
    &player_type::resist_acid,  &player_type::resist_elec,  &player_type::resist_fire,  &player_type::resist_cold,
    &player_type::resist_pois,  &player_type::resist_fear,  &player_type::resist_lite,  &player_type::resist_dark,
    &player_type::resist_blind, &player_type::resist_confu, &player_type::resist_sound, &player_type::resist_shard,
    &player_type::resist_nexus, &player_type::resist_nethr, &player_type::resist_chaos, &player_type::resist_disen,
};
// Ties the table's length to the LEARN_RES_ range, so a value added at its end without a matching
// entry does not compile.
static_assert(std::size(resist_of) == LEARN_RES_DISEN - LEARN_RES_ACID + 1);

constexpr uint32_t resist_bit[] = {
    SM_RES_ACID,  SM_RES_ELEC,  SM_RES_FIRE,  SM_RES_COLD,  SM_RES_POIS,  SM_RES_FEAR,  SM_RES_LITE,  SM_RES_DARK,
    SM_RES_BLIND, SM_RES_CONFU, SM_RES_SOUND, SM_RES_SHARD, SM_RES_NEXUS, SM_RES_NETHR, SM_RES_CHAOS, SM_RES_DISEN,
};
static_assert(std::size(resist_bit) == std::size(resist_of));

// The temporary and the full protections of the elements, acid to poison.
int16_t player_type::*const oppose_of[] = {
    &player_type::oppose_acid, &player_type::oppose_elec, &player_type::oppose_fire, &player_type::oppose_cold,
    &player_type::oppose_pois,
};
constexpr uint32_t oppose_bit[] = {SM_OPP_ACID, SM_OPP_ELEC, SM_OPP_FIRE, SM_OPP_COLD, SM_OPP_POIS};
static_assert(std::size(oppose_bit) == std::size(oppose_of));

// This table is one shorter than oppose_of: poison has a temporary protection but no full one.
bool player_type::*const immune_of[] = {
    &player_type::immune_acid, &player_type::immune_elec, &player_type::immune_fire, &player_type::immune_cold,
};
constexpr uint32_t immune_bit[] = {SM_IMM_ACID, SM_IMM_ELEC, SM_IMM_FIRE, SM_IMM_COLD};
static_assert(std::size(immune_bit) == std::size(immune_of));

}  // namespace

// Bits are only added here, so a monster goes on remembering a protection that has since run out.
void update_smart_learn(int m_idx, int what) {
    if (!op_ptr->opt[OPT_smart_learn]) return;
    monster_type &m = mon_list[m_idx];
    const monster_race &race = mr_info[m.r_idx];
    if (race.flags2 & RF2_STUPID) return;
    // A race without RF2_SMART misses the lesson half the time; a smart one skips the roll.
    if (!(race.flags2 & RF2_SMART) && rand_int(100) < 50) return;

    if (what == LEARN_FREE) {
        if (player.free_act) m.sm_flags |= SM_IMM_FREE;
    } else if (what == LEARN_MANA) {
        if (!player.msp) m.sm_flags |= SM_IMM_MANA;
    } else if (what >= LEARN_RES_ACID && what <= LEARN_RES_DISEN) {
        size_t i = static_cast<size_t>(what - LEARN_RES_ACID);
        if (player.*resist_of[i]) m.sm_flags |= resist_bit[i];
        // The tables differ in length, hence the size tests: LEARN_RES_POIS gives index 20 - 16 =
        // 4, which is valid in oppose_of but past the end of immune_of.
        if (i < std::size(oppose_of) && player.*oppose_of[i]) m.sm_flags |= oppose_bit[i];
        if (i < std::size(immune_of) && player.*immune_of[i]) m.sm_flags |= immune_bit[i];
    }
}

// Reads the player directly, with no regard to the learning option, the race or chance.
uint32_t player_smart_flags() {
    uint32_t known = 0;
    if (player.free_act) known |= SM_IMM_FREE;
    if (!player.msp) known |= SM_IMM_MANA;
    for (size_t i = 0; i < std::size(resist_of); ++i)
        if (player.*resist_of[i]) known |= resist_bit[i];
    for (size_t i = 0; i < std::size(oppose_of); ++i)
        if (player.*oppose_of[i]) known |= oppose_bit[i];
    for (size_t i = 0; i < std::size(immune_of); ++i)
        if (player.*immune_of[i]) known |= immune_bit[i];
    return known;
}
