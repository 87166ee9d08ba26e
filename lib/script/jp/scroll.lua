-- What each scroll does when read. A scroll is used up when its effect took place; one that asks for
-- an object (identifying, enchanting, recharging) or a kind of monster stays in the pack when the
-- player chose nothing. Each use answers whether the reading made the kind known, and whether the
-- scroll was used.

local scroll = item_family(TV_SCROLL)

-- A use that was noticed (or not) and used up.
local function read(noticed)
    if not noticed then nothing_noticed() end
    return noticed and true or false, true
end

-- A scroll that asks for an object: known by its prompt, used only when something was chosen.
local function chosen(effect)
    return function(o)
        return true, effect() and true or false
    end
end

-- A detection: known when it found something, and used either way.
local function detection(...)
    local effects = { ... }
    return function(o)
        local found = false
        for _, effect in ipairs(effects) do
            if effect() then found = true end
        end
        if not found then msg_print("近くには何も感じ取れなかった。") end
        return found, true
    end
end

-- Scrolls that ask for an object or a kind ------------------------------------------------------

scroll[SV_SCROLL_IDENTIFY] = chosen(function() return ident_spell() end)
scroll[SV_SCROLL_IDENTIFY_FULLY] = chosen(function() return identify_fully() end)
scroll[SV_SCROLL_ENCHANT_WEAPON_TO_HIT] = chosen(function() return enchant_spell(1, 0, 0) end)
scroll[SV_SCROLL_ENCHANT_WEAPON_TO_DAM] = chosen(function() return enchant_spell(0, 1, 0) end)
scroll[SV_SCROLL_ENCHANT_ARMOR] = chosen(function() return enchant_spell(0, 0, 1) end)
scroll[SV_SCROLL_GREATER_ENCHANT_ARMOR] = chosen(function() return enchant_spell(0, 0, randint(3) + 2) end)
scroll[SV_SCROLL_GREATER_ENCHANT_WEAPON] = chosen(function()
    return enchant_spell(randint(3), randint(3), 0)
end)
scroll[SV_SCROLL_RECHARGING] = chosen(function() return recharge(60) end)
scroll[SV_SCROLL_BANISHMENT] = function(o)
    local before = mon_cnt
    if not banishment() then return true, false end
    if mon_cnt < before then
        msg_print("この階から魔物の気配が消え去った。")
    else
        msg_print("その姿をした魔物は、この階にはいないようだ。")
    end
    return true, true
end
scroll[SV_SCROLL_BRAND_AMMO] = chosen(function() return brand_ammo() end)

-- Detections ------------------------------------------------------------------------------------

scroll[SV_SCROLL_TREASURE_DETECTION] = detection(detect_treasure, detect_objects_gold)
scroll[SV_SCROLL_OBJECT_DETECTION] = detection(detect_objects_normal)
scroll[SV_SCROLL_TRAP_DETECTION] = detection(detect_traps)
scroll[SV_SCROLL_DOOR_DETECTION] = detection(detect_doors, detect_stairs)
scroll[SV_SCROLL_DETECT_INVISIBLE] = detection(detect_monsters_invis)

scroll[SV_SCROLL_MAPPING] = function(o)
    return read(map_surroundings())
end

scroll[SV_SCROLL_LIGHT] = function(o)
    return read(light_area(damroll(2, 8), 2))
end

scroll[SV_SCROLL_SELF_KNOWLEDGE] = function(o)
    msg_print("自分自身のことが少しわかった気がする...")
    self_knowledge()
    return true, true
end

-- Curses -----------------------------------------------------------------------------------------

scroll[SV_SCROLL_REMOVE_CURSE] = function(o)
    if remove_curse() == 0 then return read(false) end
    msg_print("誰かに見守られているような気がする。")
    return true, true
end

scroll[SV_SCROLL_BANISH_CURSES] = function(o)
    if remove_all_curse() == 0 then return read(false) end
    msg_print("誰かに見守られているような気がする。")
    return true, true
end

scroll[SV_SCROLL_CURSE_ARMOR] = function(o)
    return read(curse_armor())
end

scroll[SV_SCROLL_CURSE_WEAPON] = function(o)
    return read(curse_weapon())
end

scroll[SV_SCROLL_FORGETTING] = function(o)
    msg_print("頭に霧がかかり、持ち物のことも辺りの様子もわからなくなった...")
    lose_all_info()
    return true, true
end

-- Blessings and protection -----------------------------------------------------------------------

scroll[SV_SCROLL_BLESSING] = function(o)
    return read(bless_player(randint(12) + 6))
end

scroll[SV_SCROLL_HOLY_CHANT] = function(o)
    return read(bless_player(randint(24) + 12))
end

scroll[SV_SCROLL_PROTECTION_FROM_EVIL] = function(o)
    return read(protect_from_evil(randint(25) + 3 * player.lev))
end

scroll[SV_SCROLL_MONSTER_CONFUSION] = function(o)
    if player.confusing ~= 0 then return read(false) end
    msg_print("手が淡く輝き始めた。")
    player.confusing = 1
    return true, true
end

scroll[SV_SCROLL_SATISFY_HUNGER] = function(o)
    return read(set_food(PY_FOOD_MAX - 1))
end

-- Movement ----------------------------------------------------------------------------------------

scroll[SV_SCROLL_PHASE_DOOR] = function(o)
    return read(phase_player(10))
end

scroll[SV_SCROLL_TELEPORTATION] = function(o)
    return read(teleport_far(100))
end

scroll[SV_SCROLL_TELEPORT_LEVEL] = function(o)
    return read(teleport_level())
end

scroll[SV_SCROLL_WORD_OF_RECALL] = function(o)
    set_recall()
    return true, true
end

-- The guardians' levels, which a fall never passes: a descent ends on the first of them it reaches,
-- and on one of them the floor holds (the game keeps its guardians there: 99 and 100).
local GUARDIAN_LEVELS = { 99, 100 }
local DEEPEST_LEVEL = 127
local DESCENT = 2

-- The level a descent from the depth ends on, or nil when the floor holds.
function descent_target(depth)
    local target = depth + DESCENT
    for _, level in ipairs(GUARDIAN_LEVELS) do
        if depth == level then return nil end
        if depth < level and target > level then target = level end
    end
    if target > DEEPEST_LEVEL then target = DEEPEST_LEVEL end
    if target <= depth then return nil end
    return target
end

scroll[SV_SCROLL_DEEP_DESCENT] = function(o)
    local target = descent_target(player.depth)
    if not target then
        msg_print("床が一瞬揺らいだが、すぐに元に戻った。")
        return true, true
    end
    message(MSG_TPLEVEL, 0, "足下の床が抜け、あなたは深みへと落ちていく！")
    player.depth = target
    player.leaving = true
    return true, true
end

-- Changes to the level ---------------------------------------------------------------------------

scroll[SV_SCROLL_DARKNESS] = function(o)
    return read(darken_area(10, 3))
end

scroll[SV_SCROLL_WARDING_GLYPH] = function(o)
    msg_print("足下に守りのルーンを描いた。")
    warding_glyph()
    return true, true
end

scroll[SV_SCROLL_TRAP_DOOR_DESTRUCTION] = function(o)
    if not destroy_doors_touch() then return read(false) end
    msg_print("周りの罠と扉が崩れ去った。")
    return true, true
end

scroll[SV_SCROLL_STAIR_CREATION] = function(o)
    msg_print("足下の床が形を変えた。")
    stair_creation()
    return true, true
end

scroll[SV_SCROLL_TRAP_CREATION] = function(o)
    msg_print("足下から、かすかに仕掛けの軋む音がした。")
    trap_creation()
    return true, true
end

scroll[SV_SCROLL_DESTRUCTION] = function(o)
    destroy_area(player.py, player.px, 15, true)
    return true, true
end

-- Monsters ---------------------------------------------------------------------------------------

scroll[SV_SCROLL_AGGRAVATE_MONSTER] = function(o)
    msg_print("耳をつんざくような音が鳴り響いた！")
    aggravate_monsters(0)
    return true, true
end

scroll[SV_SCROLL_SUMMON_MONSTER] = function(o)
    return read(summon_near_player(0, randint(3)))
end

scroll[SV_SCROLL_SUMMON_UNDEAD] = function(o)
    return read(summon_near_player(SUMMON_UNDEAD, randint(3)))
end

scroll[SV_SCROLL_MASS_BANISHMENT] = function(o)
    if not mass_banishment() then return read(false) end
    msg_print("周りの魔物が消え去った。")
    return true, true
end

-- Gifts ------------------------------------------------------------------------------------------

scroll[SV_SCROLL_ACQUIREMENT] = function(o)
    msg_print("足下に何かが現れた！")
    acquirement(player.py, player.px, 1, true)
    return true, true
end

scroll[SV_SCROLL_GREAT_ACQUIREMENT] = function(o)
    msg_print("足下にいくつもの品物が現れた！")
    acquirement(player.py, player.px, randint(2) + 1, true)
    return true, true
end
