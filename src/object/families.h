// The item families by name, in Japanese for menus and in English for spoiler files.
#pragma once

#include <cstdint>
#include <iterator>

#include "object/object_constants.h"

// Ties each item family's tval to its Japanese and English names in one constant table, which
// find_item_family searches from the front. Callers get a pointer to the table's own entry, so
// nothing is copied and nothing needs freeing.
struct item_family {
    uint8_t tval;
    const char *jp_name;
    const char *en_name;
};

// Being inline, this is a single table shared by every file that includes the header, and a
// returned pointer stays valid for the whole run.
inline constexpr item_family item_families[] = {
    {TV_SKELETON, "骨", "Skeleton"},         {TV_BOTTLE, "瓶", "Bottle"},
    {TV_JUNK, "がらくた", "Junk"},            {TV_SPIKE, "くさび", "Spike"},
    {TV_CHEST, "箱", "Chest"},               {TV_SHOT, "弾", "Shot"},
    {TV_ARROW, "矢", "Arrow"},               {TV_BOLT, "クロスボウの矢", "Bolt"},
    {TV_BOW, "射撃武器", "Launcher"},         {TV_DIGGING, "掘削道具", "Digger"},
    {TV_HAFTED, "鈍器", "Hafted weapon"},     {TV_POLEARM, "長柄武器", "Polearm"},
    {TV_SWORD, "刀剣", "Sword"},             {TV_BOOTS, "靴", "Boots"},
    {TV_GLOVES, "籠手", "Gloves"},           {TV_HELM, "兜", "Helm"},
    {TV_CROWN, "冠", "Crown"},               {TV_SHIELD, "盾", "Shield"},
    {TV_CLOAK, "クローク", "Cloak"},          {TV_SOFT_ARMOR, "軟鎧", "Soft armour"},
    {TV_HARD_ARMOR, "硬鎧", "Hard armour"},   {TV_DRAG_ARMOR, "竜鱗の鎧", "Dragon armour"},
    {TV_LITE, "光源", "Light"},              {TV_AMULET, "アミュレット", "Amulet"},
    {TV_RING, "指輪", "Ring"},               {TV_STAFF, "杖", "Staff"},
    {TV_WAND, "魔法棒", "Wand"},             {TV_ROD, "ロッド", "Rod"},
    {TV_SCROLL, "巻物", "Scroll"},           {TV_POTION, "薬", "Potion"},
    {TV_FLASK, "油つぼ", "Flask"},            {TV_FOOD, "食料", "Food"},
    {TV_MAGIC_BOOK, "魔法書", "Magic book"},  {TV_PRAYER_BOOK, "祈祷書", "Prayer book"},
    {TV_GOLD, "財宝", "Treasure"},
};
// A family added to or dropped from the table must be matched here, or the build stops.
static_assert(std::size(item_families) == 35);

// The family's entry, or nullptr for a number that names none.
inline const item_family *find_item_family(int tval) {
    for (const item_family &f : item_families) {
        if (f.tval == tval) return &f;
    }
    return nullptr;
}
