// A small world of item records for the object tests.
#include "object/object_fixture.h"

#include <cstring>

#include "object/object_constants.h"
#include "object/object_flags.h"
#include "player/player.h"
#include "term/options.h"

namespace {

// Builds the item records that object tests run on. SetUp copies the constant tables here into the
// fixture's arrays, packs their texts into one heap and aims the global table pointers at the
// result, so game code reads these records as if they were the real data. The order inside SetUp
// matters: the heap restarts before the first text is added, and kinds and flavours are filled
// before wear() links them. make() then turns a kind into a loose object for a test to use.
struct kind_row {
    int index;
    int tval, sval;
    const char *english, *japanese;
    int32_t cost;
    int pval, dd, ds;
    // SetUp stores the opposite as aware, so a flavoured kind starts out unrecognised. Such a kind
    // also needs a wear() call there, or its flavour stays 0.
    bool flavoured;
};

constexpr kind_row kind_rows[] = {
    {object_test::K_ARROW, TV_ARROW, SV_ARROW_HUNTING, "& Hunting Arrow~", "狩りの矢", 1, 0, 1, 9, false},
    {object_test::K_SWORD, TV_SWORD, SV_DAGGER, "& Dagger~", "ダガー", 30, 0, 1, 4, false},
    {object_test::K_WAND, TV_WAND, SV_WAND_MAGIC_MISSILE, "Magic Missile", "マジック・ミサイル", 200, 0, 3, 4, true},
    {object_test::K_ROD, TV_ROD, SV_ROD_ILLUMINATION, "Illumination", "照明", 1000, 10, 0, 0, true},
    {object_test::K_WATER, TV_POTION, SV_POTION_WATER, "Water", "水", 0, 0, 0, 0, true},
    {object_test::K_CURE, TV_POTION, SV_POTION_CURE_LIGHT, "Cure Light Wounds", "軽傷の治療", 20, 0, 0, 0, true},
    {object_test::K_SCROLL, TV_SCROLL, SV_SCROLL_LIGHT, "Light", "光", 15, 0, 0, 0, true},
    {object_test::K_CHEST, TV_CHEST, SV_CHEST_SMALL_WOODEN, "& Small Wooden Chest~", "小さな木箱", 20, 0, 0, 0, false},
    {object_test::K_TORCH, TV_LITE, SV_LITE_TORCH, "& Wooden Torch~", "松明", 1, 0, 1, 1, false},
    {object_test::K_RING, TV_RING, SV_RING_PROTECTION, "Protection", "守り", 500, 0, 0, 0, true},
    {object_test::K_RATION, TV_FOOD, SV_FOOD_RATION, "& Ration~ of Food", "保存食", 3, 0, 0, 0, false},
    {object_test::K_ARMOUR, TV_SOFT_ARMOR, SV_ROBE, "& Robe~", "ローブ", 2, 0, 0, 0, false},
    {object_test::K_STAFF, TV_STAFF, SV_STAFF_LIGHT, "Light", "光", 250, 0, 1, 2, true},
    {object_test::K_MUSHROOM, TV_FOOD, SV_FOOD_POISON, "Poison", "毒", 0, 0, 0, 0, true},
    {object_test::K_BOW, TV_BOW, SV_LONG_BOW, "& Long Bow~", "長弓", 120, 0, 0, 0, false},
    {object_test::K_MAGIC_BOOK, TV_MAGIC_BOOK, SV_MAGIC_BOOK_LAMPLIGHT, "[Lamplight Exercises]",
     "[灯火の手習い]", 25, 0, 0, 0, false},
    {object_test::K_GOLD, TV_GOLD, SV_GOLD_COPPER, "copper", "銅", 0, 0, 0, 0, false},
    {object_test::K_MISTMELON, TV_POTION, SV_POTION_MISTMELON_JUICE, "Mistmelon Juice", "霧ウリジュース", 2, 0, 0, 0, true},
    {object_test::K_POISON, TV_POTION, SV_POTION_POISON, "Poison", "毒", 0, 0, 0, 0, true},
};

struct flavor_row {
    int tval;
    const char *english, *japanese;
};

// Index order; the first is never used.
constexpr flavor_row flavor_rows[] = {
    {0, "", ""},
    {TV_WAND, "Driftwood", "流木の"},
    {TV_ROD, "Brass", "真鍮の"},
    {TV_POTION, "Cloudy", "濁った"},
    {TV_POTION, "Amber", "琥珀色の"},
    {TV_POTION, "Inky", "墨色の"},
    {TV_POTION, "Pale", "青白い"},
    {TV_RING, "Opal", "オパールの"},
    {TV_STAFF, "Ashwood", "トネリコの"},
    {TV_FOOD, "Spotted", "斑点のある"},
    {TV_SCROLL, "", ""},
    {TV_POTION, "Fizzing", "泡立つ"},
};
// SetUp reads flavor_rows by flavour index up to FLAVORS - 1, so the table must have exactly that
// many rows.
static_assert(std::size(flavor_rows) == object_test::FLAVORS);

}  // namespace

// Texts are stored end to end with their terminators, starting at offset 1, so 0 is not handed out
// and a zeroed record stays distinct. The first text, "& Hunting Arrow~", has 16 characters: it
// gets offset 1 and the next text gets 18.
uint32_t object_test::name(const char *text) {
    uint32_t at = static_cast<uint32_t>(names_end);
    size_t length = std::strlen(text);
    EXPECT_LT(names_end + length + 1, sizeof(names));
    std::memcpy(names + names_end, text, length + 1);
    names_end += length + 1;
    return at;
}

void object_test::SetUp() {
    for (object_kind &k : kinds) k = object_kind{};
    for (artifact_type &a : artifacts) a = artifact_type{};
    for (ego_item_type &e : egos) e = ego_item_type{};
    for (flavor_type &f : flavors) f = flavor_type{};
    for (object_type &o : objects) o = object_type{};
    names_end = 1;
    test_limits.max_kinds = KINDS;
    test_limits.max_artifacts = ARTIFACTS;
    test_limits.max_egos = EGOS;
    test_limits.max_flavors = FLAVORS;
    test_limits.max_objects = OBJECTS;
    for (const kind_row &row : kind_rows) {
        object_kind &k = kinds[row.index];
        k.tval = static_cast<uint8_t>(row.tval);
        k.sval = static_cast<uint8_t>(row.sval);
        k.name = name(row.english);
        k.jp_name = name(row.japanese);
        k.cost = row.cost;
        k.pval = static_cast<int16_t>(row.pval);
        k.dd = static_cast<uint8_t>(row.dd);
        k.ds = static_cast<uint8_t>(row.ds);
        k.aware = !row.flavoured;
        // Kinds show as '!' in attr 1 and flavours as '~' in attr 5, so a test can tell which
        // record a glyph came from.
        k.d_attr = k.x_attr = 1;
        k.d_char = k.x_char = '!';
    }
    for (int f = 1; f < FLAVORS; ++f) {
        flavors[f].tval = static_cast<uint8_t>(flavor_rows[f].tval);
        // Flavours start as free and wear() overwrites this. Flavour 11 is not given to a kind, so
        // it remains free.
        flavors[f].sval = FLAVOR_FREE_SVAL;
        flavors[f].name = name(flavor_rows[f].english);
        flavors[f].jp_name = name(flavor_rows[f].japanese);
        flavors[f].d_attr = flavors[f].x_attr = 5;
        flavors[f].d_char = flavors[f].x_char = '~';
    }
    // Fixed flavours as the flavour assignment would leave them.
    auto wear = [&](int k, int f) {
        // The link runs both ways: the kind holds the flavour's index and the flavour holds the
        // kind's sval. The tval is not copied, so the row must already be of the same family, as
        // with K_CURE and potion flavour 4.
        kinds[k].flavor = static_cast<uint16_t>(f);
        flavors[f].sval = kinds[k].sval;
    };
    wear(K_WAND, 1);
    wear(K_ROD, 2);
    wear(K_WATER, 3);
    // The drop tests expect the amber name of flavour 4 in their messages, so changing this pair
    // changes their texts.
    wear(K_CURE, 4);
    wear(K_RING, 7);
    wear(K_STAFF, 8);
    wear(K_MUSHROOM, 9);
    wear(K_SCROLL, 10);
    wear(K_MISTMELON, 5);
    wear(K_POISON, 6);
    kinds[K_TORCH].pval = 0;

    artifacts[A_BLADE] = artifact_type{};
    artifacts[A_BLADE].name = name("of the Tidewarden");
    artifacts[A_BLADE].jp_name = name("of 潮守り");
    artifacts[A_BLADE].tval = TV_SWORD;
    artifacts[A_BLADE].cost = 9000;
    artifacts[A_BLADE].flags1 = TR1_STR | TR1_SLAY_EVIL;
    artifacts[A_BLADE].flags2 = TR2_RES_FIRE;
    artifacts[A_BLADE].flags3 = TR3_IGNORE_ACID | TR3_SEE_INVIS;
    artifacts[A_RING].name = name("of Brine");
    artifacts[A_RING].jp_name = name("塩の");
    artifacts[A_RING].cost = 5000;
    artifacts[A_QUOTED].name = name("'Gullcry'");
    artifacts[A_QUOTED].jp_name = name("'鴎鳴き'");
    artifacts[A_QUOTED].cost = 7000;
    egos[E_FLAME].name = name("of Embers");
    egos[E_FLAME].jp_name = name("燠火の");
    egos[E_FLAME].cost = 1500;
    egos[E_FLAME].flags1 = TR1_BRAND_FIRE;
    egos[E_WARDEN].name = name("(Warden)");
    egos[E_WARDEN].jp_name = name("(番人)");
    egos[E_WARDEN].cost = 0;

    limits = &test_limits;
    k_info = kinds;
    // One heap serves the kind, artifact, ego and flavour names, so an offset from name() is valid
    // through each of these pointers.
    k_name = names;
    a_info = artifacts;
    a_name = names;
    e_info = egos;
    e_name = names;
    flavor_info = flavors;
    flavor_name = names;
    o_list = objects;
    // o_max is one past the last record in use and record 0 is not an object, so 1 means an empty
    // list.
    o_max = 1;
    o_cnt = 0;
    player = player_type{};
    // Tests start with the options off and turn on those they need.
    std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
}

void object_test::TearDown() {
    o_max = 1;
    o_cnt = 0;
    player = player_type{};
    std::memset(op_ptr->opt, 0, sizeof(op_ptr->opt));
}

// The object is a copy outside o_list and is not counted in o_cnt. It reads the kind at the time
// of the call, so a change to a kind's pval or dice must come first. The count is narrowed to
// eight bits, so 255 is the largest that survives.
object_type object_test::make(int k_idx, int number) const {
    object_type o{};
    const object_kind &k = kinds[k_idx];
    o.k_idx = static_cast<int16_t>(k_idx);
    o.tval = k.tval;
    o.sval = k.sval;
    o.pval = k.pval;
    o.number = static_cast<uint8_t>(number);
    o.dd = k.dd;
    o.ds = k.ds;
    o.ac = k.ac;
    return o;
}

void object_test::set_option(int index, bool on) { op_ptr->opt[index] = on; }
