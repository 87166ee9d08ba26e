-- The six shops of the town: what each one puts on its shelves and what it buys back. The black
-- market and the home need nothing from here.
--
-- store_stock[shop] lists the kinds the shop makes, each row { family, sub-type, weight }: a row
-- of weight 6 comes up six times as often as one of weight 1. Every kind a shop stocks is also one
-- it buys back.
-- store_buys[shop] names the families the shop buys: true for the whole family, or a set of the
-- sub-types it takes. No shop buys what is worth nothing: the player would hand it over for no
-- gold at all, and the shop would throw it away.
-- The content check reads both tables as they stand, so they hold plain data only.

STORE_GENERAL = 0
STORE_ARMOURY = 1
STORE_WEAPONSMITH = 2
STORE_TEMPLE = 3
STORE_ALCHEMIST = 4
STORE_MAGIC = 5

store_stock = {
    -- 灯火雑貨店: what to take down the first stair.
    [STORE_GENERAL] = {
        { TV_FOOD, SV_FOOD_RATION, 8 },
        { TV_FOOD, SV_FOOD_HARD_BISCUIT, 3 },
        { TV_FOOD, SV_FOOD_SMOKED_EEL, 3 },
        { TV_FOOD, SV_FOOD_FOG_ALE, 2 },
        { TV_FOOD, SV_FOOD_MULLED_WINE, 2 },
        { TV_FOOD, SV_FOOD_HONEYCAKE, 1 },
        { TV_LITE, SV_LITE_TORCH, 7 },
        { TV_LITE, SV_LITE_LANTERN, 1 },
        { TV_FLASK, SV_FLASK_OIL, 6 },
        { TV_SPIKE, SV_SPIKE_IRON, 2 },
        { TV_SHOT, SV_SHOT_CLAY, 2 },
        { TV_SHOT, SV_SHOT_IRON, 2 },
        { TV_ARROW, SV_ARROW_HUNTING, 3 },
        { TV_BOLT, SV_BOLT_IRON, 2 },
        { TV_CLOAK, SV_CLOAK, 3 },
        { TV_CLOAK, SV_OILSKIN_CLOAK, 1 },
        { TV_DIGGING, SV_SHOVEL, 1 },
        { TV_DIGGING, SV_PICK, 1 },
    },
    -- 鉄鱗防具店: light and middling armour for every part of the body.
    [STORE_ARMOURY] = {
        { TV_BOOTS, SV_SANDALS, 2 },
        { TV_BOOTS, SV_SOFT_LEATHER_BOOTS, 3 },
        { TV_BOOTS, SV_HARD_LEATHER_BOOTS, 2 },
        { TV_BOOTS, SV_IRON_SHOD_BOOTS, 1 },
        { TV_GLOVES, SV_LEATHER_GLOVES, 3 },
        { TV_GLOVES, SV_GAUNTLETS, 1 },
        { TV_HELM, SV_HARD_LEATHER_CAP, 3 },
        { TV_HELM, SV_METAL_CAP, 2 },
        { TV_HELM, SV_IRON_HELM, 1 },
        { TV_SHIELD, SV_WICKER_SHIELD, 2 },
        { TV_SHIELD, SV_SMALL_LEATHER_SHIELD, 2 },
        { TV_SHIELD, SV_LARGE_LEATHER_SHIELD, 1 },
        { TV_SHIELD, SV_SMALL_METAL_SHIELD, 1 },
        { TV_SOFT_ARMOR, SV_ROBE, 2 },
        { TV_SOFT_ARMOR, SV_SOFT_LEATHER_ARMOR, 3 },
        { TV_SOFT_ARMOR, SV_PADDED_ARMOR, 2 },
        { TV_SOFT_ARMOR, SV_HARD_LEATHER_ARMOR, 2 },
        { TV_SOFT_ARMOR, SV_STUDDED_LEATHER, 1 },
        { TV_HARD_ARMOR, SV_RUSTY_CHAIN_MAIL, 1 },
        { TV_HARD_ARMOR, SV_RINGED_MAIL, 1 },
        { TV_HARD_ARMOR, SV_CHAIN_MAIL, 1 },
    },
    -- 砥石武器店: blades, hafts, polearms, launchers and what they shoot.
    [STORE_WEAPONSMITH] = {
        { TV_SWORD, SV_DAGGER, 4 },
        { TV_SWORD, SV_STILETTO, 2 },
        { TV_SWORD, SV_RAPIER, 2 },
        { TV_SWORD, SV_SHORT_SWORD, 3 },
        { TV_SWORD, SV_SABRE, 2 },
        { TV_SWORD, SV_CUTLASS, 1 },
        { TV_SWORD, SV_BROAD_SWORD, 1 },
        { TV_SWORD, SV_LONG_SWORD, 1 },
        { TV_HAFTED, SV_CLUB, 2 },
        { TV_HAFTED, SV_WHIP, 1 },
        { TV_HAFTED, SV_MACE, 2 },
        { TV_HAFTED, SV_WAR_HAMMER, 1 },
        { TV_POLEARM, SV_SPEAR, 3 },
        { TV_POLEARM, SV_TRIDENT, 1 },
        { TV_POLEARM, SV_LANCE, 1 },
        { TV_POLEARM, SV_BATTLE_AXE, 1 },
        { TV_BOW, SV_SLING, 3 },
        { TV_BOW, SV_SHORT_BOW, 2 },
        { TV_BOW, SV_LONG_BOW, 1 },
        { TV_BOW, SV_LIGHT_XBOW, 1 },
        { TV_SHOT, SV_SHOT_IRON, 2 },
        { TV_ARROW, SV_ARROW_HUNTING, 3 },
        { TV_ARROW, SV_ARROW_BARBED, 1 },
        { TV_BOLT, SV_BOLT_IRON, 2 },
    },
    -- 鐘楼の寺院: healing, lifted curses, blessed blunt weapons and the first prayer books.
    [STORE_TEMPLE] = {
        { TV_POTION, SV_POTION_CURE_LIGHT, 6 },
        { TV_POTION, SV_POTION_CURE_SERIOUS, 4 },
        { TV_POTION, SV_POTION_CURE_CRITICAL, 2 },
        { TV_POTION, SV_POTION_HEALING, 1 },
        { TV_POTION, SV_POTION_NEUTRALIZE_POISON, 2 },
        { TV_POTION, SV_POTION_BOLDNESS, 1 },
        { TV_POTION, SV_POTION_HEROISM, 1 },
        { TV_SCROLL, SV_SCROLL_REMOVE_CURSE, 3 },
        { TV_SCROLL, SV_SCROLL_BLESSING, 2 },
        { TV_SCROLL, SV_SCROLL_HOLY_CHANT, 1 },
        { TV_SCROLL, SV_SCROLL_WORD_OF_RECALL, 2 },
        { TV_SCROLL, SV_SCROLL_PROTECTION_FROM_EVIL, 1 },
        { TV_HAFTED, SV_WHIP, 1 },
        { TV_HAFTED, SV_QUARTERSTAFF, 2 },
        { TV_HAFTED, SV_MACE, 2 },
        { TV_HAFTED, SV_WAR_HAMMER, 1 },
        { TV_HAFTED, SV_MORNING_STAR, 1 },
        { TV_HAFTED, SV_FLAIL, 1 },
        { TV_PRAYER_BOOK, SV_PRAYER_BOOK_MORNING_BELL, 5 },
        { TV_PRAYER_BOOK, SV_PRAYER_BOOK_WARDING_PSALMS, 3 },
        { TV_PRAYER_BOOK, SV_PRAYER_BOOK_LANTERN_VIGIL, 2 },
        { TV_PRAYER_BOOK, SV_PRAYER_BOOK_MERCY, 1 },
    },
    -- 蒸留室の錬金術店: potions and the scrolls a delver reads on every trip.
    [STORE_ALCHEMIST] = {
        { TV_POTION, SV_POTION_CURE_LIGHT, 6 },
        { TV_POTION, SV_POTION_CURE_SERIOUS, 3 },
        { TV_POTION, SV_POTION_NEUTRALIZE_POISON, 1 },
        { TV_POTION, SV_POTION_INFRAVISION, 1 },
        { TV_POTION, SV_POTION_RESIST_HEAT, 1 },
        { TV_POTION, SV_POTION_RESIST_COLD, 1 },
        { TV_POTION, SV_POTION_TRUE_SIGHT, 1 },
        { TV_SCROLL, SV_SCROLL_WORD_OF_RECALL, 5 },
        { TV_SCROLL, SV_SCROLL_IDENTIFY, 5 },
        { TV_SCROLL, SV_SCROLL_PHASE_DOOR, 4 },
        { TV_SCROLL, SV_SCROLL_LIGHT, 3 },
        { TV_SCROLL, SV_SCROLL_TELEPORTATION, 2 },
        { TV_SCROLL, SV_SCROLL_MAPPING, 1 },
        { TV_SCROLL, SV_SCROLL_TREASURE_DETECTION, 1 },
        { TV_SCROLL, SV_SCROLL_OBJECT_DETECTION, 1 },
        { TV_SCROLL, SV_SCROLL_TRAP_DETECTION, 2 },
        { TV_SCROLL, SV_SCROLL_DOOR_DETECTION, 1 },
        { TV_SCROLL, SV_SCROLL_DETECT_INVISIBLE, 1 },
        { TV_SCROLL, SV_SCROLL_SATISFY_HUNGER, 2 },
        { TV_SCROLL, SV_SCROLL_MONSTER_CONFUSION, 1 },
        { TV_SCROLL, SV_SCROLL_ENCHANT_WEAPON_TO_HIT, 1 },
        { TV_SCROLL, SV_SCROLL_ENCHANT_WEAPON_TO_DAM, 1 },
        { TV_SCROLL, SV_SCROLL_ENCHANT_ARMOR, 1 },
        { TV_SCROLL, SV_SCROLL_DEEP_DESCENT, 1 },
    },
    -- 星読みの魔法店: shallow rings, amulets and devices, and the first books of sorcery.
    [STORE_MAGIC] = {
        { TV_RING, SV_RING_FEATHER_FALL, 2 },
        { TV_RING, SV_RING_PROTECTION, 2 },
        { TV_RING, SV_RING_RESIST_FIRE, 1 },
        { TV_RING, SV_RING_RESIST_COLD, 1 },
        { TV_RING, SV_RING_SEARCHING, 1 },
        { TV_AMULET, SV_AMULET_SLOW_DIGEST, 1 },
        { TV_AMULET, SV_AMULET_RESIST_ACID, 1 },
        { TV_AMULET, SV_AMULET_INFRAVISION, 1 },
        { TV_WAND, SV_WAND_MAGIC_MISSILE, 3 },
        { TV_WAND, SV_WAND_LIGHT, 2 },
        { TV_WAND, SV_WAND_SLEEP_MONSTER, 2 },
        { TV_WAND, SV_WAND_SLOW_MONSTER, 1 },
        { TV_WAND, SV_WAND_CONFUSE_MONSTER, 1 },
        { TV_WAND, SV_WAND_SCARE_MONSTER, 1 },
        { TV_WAND, SV_WAND_STONE_TO_MUD, 1 },
        { TV_WAND, SV_WAND_FOG_CLOUD, 1 },
        { TV_STAFF, SV_STAFF_LIGHT, 2 },
        { TV_STAFF, SV_STAFF_DETECT_OBJECTS, 1 },
        { TV_STAFF, SV_STAFF_DETECT_TRAPS, 1 },
        { TV_STAFF, SV_STAFF_DETECT_DOORS, 1 },
        { TV_STAFF, SV_STAFF_IDENTIFY, 1 },
        { TV_STAFF, SV_STAFF_MAPPING, 1 },
        { TV_ROD, SV_ROD_DETECT_TREASURE, 1 },
        { TV_ROD, SV_ROD_LIGHT, 1 },
        { TV_MAGIC_BOOK, SV_MAGIC_BOOK_LAMPLIGHT, 5 },
        { TV_MAGIC_BOOK, SV_MAGIC_BOOK_FOG_READING, 3 },
        { TV_MAGIC_BOOK, SV_MAGIC_BOOK_WAYFINDING, 2 },
        { TV_MAGIC_BOOK, SV_MAGIC_BOOK_TIDES, 1 },
    },
}

store_buys = {
    [STORE_GENERAL] = {
        [TV_FOOD] = true, [TV_LITE] = true, [TV_FLASK] = true, [TV_SPIKE] = true,
        [TV_SHOT] = true, [TV_ARROW] = true, [TV_BOLT] = true, [TV_DIGGING] = true,
        [TV_CLOAK] = true, [TV_BOTTLE] = true, [TV_JUNK] = true,
    },
    [STORE_ARMOURY] = {
        [TV_BOOTS] = true, [TV_GLOVES] = true, [TV_HELM] = true, [TV_CROWN] = true,
        [TV_SHIELD] = true, [TV_CLOAK] = true, [TV_SOFT_ARMOR] = true, [TV_HARD_ARMOR] = true,
        [TV_DRAG_ARMOR] = true,
    },
    [STORE_WEAPONSMITH] = {
        [TV_SHOT] = true, [TV_ARROW] = true, [TV_BOLT] = true, [TV_BOW] = true,
        [TV_DIGGING] = true, [TV_HAFTED] = true, [TV_POLEARM] = true, [TV_SWORD] = true,
    },
    [STORE_TEMPLE] = {
        [TV_HAFTED] = true, [TV_POTION] = true, [TV_SCROLL] = true, [TV_PRAYER_BOOK] = true,
    },
    [STORE_ALCHEMIST] = {
        [TV_POTION] = true, [TV_SCROLL] = true,
    },
    [STORE_MAGIC] = {
        [TV_AMULET] = true, [TV_RING] = true, [TV_STAFF] = true, [TV_WAND] = true,
        [TV_ROD] = true, [TV_MAGIC_BOOK] = true,
    },
}

-- One row of the list, drawn by weight; the kind's index, or -1 when the list is empty.
function store_draw_kind(rows)
    local total = 0
    for _, row in ipairs(rows) do
        total = total + row[3]
    end
    if total <= 0 then
        return -1
    end
    local roll = rand_int(total)
    for _, row in ipairs(rows) do
        roll = roll - row[3]
        if roll < 0 then
            return lookup_kind(row[1], row[2])
        end
    end
    return -1
end

hooks.get_store_choice = function(store)
    local rows = store_stock[store]
    if not rows then
        return -1
    end
    return store_draw_kind(rows)
end

hooks.store_will_buy = function(store, o)
    local buys = store_buys[store]
    if not buys or object_value(o) <= 0 then
        return false
    end
    local family = buys[o.tval]
    if family == true then
        return true
    end
    return type(family) == "table" and family[o.sval] == true
end
