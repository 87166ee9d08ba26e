// A level for the projection effects: the monster test level with an item kind of every family, floor
// piles and a pack to fill, sturdy monsters made to order, and the messages that were shown.
#include "effects/effects_fixture.h"

#include <cstring>
#include <iterator>

#include "object/object_constants.h"
#include "object/object_list.h"
#include "term/message.h"

namespace {

struct family {
    int tval;
    const char *name;
};

// The position in this table is the kind index, so the entry for family 0 only fills slot 0. The
// names appear inside the messages that tests compare, so changing one here changes those expected
// texts.
constexpr family families[] = {
    {0, ""},
    {TV_SKELETON, "骨"},         {TV_BOTTLE, "空き瓶"},     {TV_JUNK, "がらくた"},     {TV_SPIKE, "くさび"},
    {TV_CHEST, "木箱"},          {TV_SHOT, "鉛玉"},         {TV_ARROW, "矢"},          {TV_BOLT, "矢弾"},
    {TV_BOW, "弓"},              {TV_DIGGING, "シャベル"},  {TV_HAFTED, "棍棒"},       {TV_POLEARM, "槍"},
    {TV_SWORD, "短剣"},          {TV_BOOTS, "靴"},          {TV_GLOVES, "手袋"},       {TV_HELM, "兜"},
    {TV_CROWN, "冠"},            {TV_SHIELD, "盾"},         {TV_CLOAK, "外套"},        {TV_SOFT_ARMOR, "革鎧"},
    {TV_HARD_ARMOR, "鎖帷子"},   {TV_DRAG_ARMOR, "竜鱗鎧"}, {TV_LITE, "松明"},         {TV_AMULET, "護符"},
    {TV_RING, "指輪"},           {TV_STAFF, "杖"},          {TV_WAND, "魔法棒"},       {TV_ROD, "ロッド"},
    {TV_SCROLL, "光"},         {TV_POTION, "薬"},         {TV_FLASK, "油壷"},        {TV_FOOD, "干し肉"},
    {TV_MAGIC_BOOK, "魔術書"},   {TV_PRAYER_BOOK, "祈祷書"}, {TV_GOLD, "銅貨"},
};
// SetUp() walks the table up to FAMILY_KINDS, which also sizes kind_table, so a family added here
// needs the constant raised with it.
static_assert(std::size(families) == effects_test::FAMILY_KINDS);

}  // namespace

// Builds on the monster level by pointing the game's kind, artifact and object tables at the
// fixture's own arrays. A test can therefore edit kind_table directly, for instance to add a flag,
// and game code sees the change.
void effects_test::SetUp() {
    monster_test::SetUp();
    // Names are packed one after another, each with its terminator, and a kind stores the byte
    // offset of its name. Offset 0 is left to the unused kind 0.
    size_t end = 1;
    for (int k = 1; k < FAMILY_KINDS; ++k) {
        object_kind &kind = kind_table[k];
        kind.tval = static_cast<uint8_t>(families[k].tval);
        kind.sval = 1;
        kind.aware = true;
        kind.d_char = kind.x_char = '?';
        kind.d_attr = kind.x_attr = TERM_WHITE;
        size_t n = std::strlen(families[k].name) + 1;
        std::memcpy(kind_names + end, families[k].name, n);
        kind.name = kind.jp_name = static_cast<uint32_t>(end);
        end += n;
    }
    // The artifact's name follows the last kind name in the same buffer, which is why a_name can
    // point to kind_names too.
    std::memcpy(kind_names + end, "古びた", sizeof("古びた"));
    artifact_table[1].name = artifact_table[1].jp_name = static_cast<uint32_t>(end);
    test_limits.max_artifacts = 2;
    a_info = artifact_table;
    a_name = kind_names;
    test_limits.max_kinds = FAMILY_KINDS;
    test_limits.max_objects = static_cast<int>(std::size(object_table));
    k_info = kind_table;
    k_name = kind_names;
    o_list = object_table;
    // Index 0 marks the end of a pile, so real objects start at 1.
    o_max = 1;
    o_cnt = 0;
    for (object_type &o : pack_items) o = object_type{};
    room(5, 5, 60, 150, true);
    place_player(30, 30);
    player.mhp = player.chp = 5000;
    player.lev = 1;
    player.telepathy = true;  // monsters near the player stay in sight after each hit
    message_state_reset();
}

// Clears the pack and the messages, which live outside the fixture, before the base class takes
// down the level beneath them.
void effects_test::TearDown() {
    for (object_type &o : pack_items) o = object_type{};
    o_cnt = 0;
    message_state_reset();
    monster_test::TearDown();
}

// An unknown family fails the test but still returns a valid index, so the caller can carry on
// without reading outside the table.
int effects_test::kind_of(int tval) {
    for (int k = 1; k < FAMILY_KINDS; ++k)
        if (families[k].tval == tval) return k;
    ADD_FAILURE() << "no kind of family " << tval;
    return 1;
}

// Bonuses, charges, artifact and ego numbers start at zero, and a test sets those it needs on the
// returned copy. The sval matches the one SetUp() gives each kind.
object_type effects_test::item(int tval, int number) {
    object_type o{};
    o.k_idx = static_cast<int16_t>(kind_of(tval));
    o.tval = static_cast<uint8_t>(tval);
    o.sval = 1;
    o.number = static_cast<uint8_t>(number);
    o.weight = 10;
    o.ident = IDENT_KNOWN;
    o.marked = true;
    return o;
}

// The copy comes first because it would overwrite the position and the link. The object becomes
// the new head of the pile, so after dropping A and then B, families_on() lists B before A.
int effects_test::drop(int y, int x, const object_type &o) {
    int i = o_pop();
    EXPECT_GT(i, 0);
    o_list[i] = o;
    o_list[i].iy = static_cast<uint8_t>(y);
    o_list[i].ix = static_cast<uint8_t>(x);
    o_list[i].next_o_idx = grid_object[y][x];
    grid_object[y][x] = static_cast<int16_t>(i);
    return i;
}

std::vector<int> effects_test::families_on(int y, int x) {
    std::vector<int> out;
    for (int i = grid_object[y][x]; i; i = o_list[i].next_o_idx) out.push_back(o_list[i].tval);
    return out;
}

// Adds to the counts and the weight without looking at what the slot held, so the slot is taken to
// be empty. Ten scrolls of weight 10 add 100.
void effects_test::wear(int slot, const object_type &o) {
    pack_items[slot] = o;
    if (slot < SLOT_WEAPON)
        ++player.inven_cnt;
    else
        ++player.equip_cnt;
    player.total_weight += o.weight * o.number;
}

// Takes the next index at the end of mon_list and keeps the grid, the monster count and the race's
// count in step with it, since deleting the monster later has to undo them together.
int effects_test::monster_at(int y, int x, int r_idx, int hp, bool visible) {
    int i = mon_max++;
    monster_type &m = mon_list[i];
    m = monster_type{};
    m.r_idx = static_cast<int16_t>(r_idx);
    m.fy = static_cast<uint8_t>(y);
    m.fx = static_cast<uint8_t>(x);
    m.hp = m.maxhp = static_cast<int16_t>(hp);
    m.mspeed = 110;
    m.ml = visible;
    grid_monster[y][x] = static_cast<int16_t>(i);
    ++mon_cnt;
    ++mr_info[r_idx].cur_num;
    return i;
}

std::string effects_test::said() {
    std::string out;
    // Age 0 is the newest message, so counting down from the highest age gives the oldest first.
    for (int age = messages_count() - 1; age >= 0; --age) {
        if (!out.empty()) out += " / ";
        out += message_text(age);
    }
    return out;
}
