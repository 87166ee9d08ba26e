-- The arcane realm: the nine magic books of the fogweavers and the 64 spells they hold. The first
-- book teaches small bolts, a short step through the fog and a little light; the town's later books
-- read what the fog hides, find the way through the maze and call on the tides and the town's bells;
-- the books found below hold storms, deep light, the void between the stars, unmaking, and last the
-- great spells of the final book.
--
-- Spells 0-31 sit in the four books sold in town, eight to a book; 32-63 in the five found in the
-- dungeon. How strong a spell is follows the caster's level, so its info text is worked out from
-- player.lev as it is shown.

local realm = realm_of(TV_MAGIC_BOOK)

realm.books[SV_MAGIC_BOOK_LAMPLIGHT] = { 0, 1, 2, 3, 4, 5, 6, 7 }
realm.books[SV_MAGIC_BOOK_FOG_READING] = { 8, 9, 10, 11, 12, 13, 14, 15 }
realm.books[SV_MAGIC_BOOK_WAYFINDING] = { 16, 17, 18, 19, 20, 21, 22, 23 }
realm.books[SV_MAGIC_BOOK_TIDES] = { 24, 25, 26, 27, 28, 29, 30, 31 }
realm.books[SV_MAGIC_BOOK_STORMGLASS] = { 32, 33, 34, 35, 36, 37, 38 }
realm.books[SV_MAGIC_BOOK_DEEP_LANTERN] = { 39, 40, 41, 42, 43, 44, 45 }
realm.books[SV_MAGIC_BOOK_HOLLOW_STARS] = { 46, 47, 48, 49, 50, 51 }
realm.books[SV_MAGIC_BOOK_UNMAKING] = { 52, 53, 54, 55, 56, 57 }
realm.books[SV_MAGIC_BOOK_LAST_LIGHT] = { 58, 59, 60, 61, 62, 63 }

-- Small helpers (idiv, larger and the shared effects come from effects.lua) -------------------------

local function lev()
    return player.lev
end

-- Levels above the first few, for bolts that gain a die every few levels.
local function levels_past(first, step)
    return idiv(larger(0, lev() - first), step)
end

-- The direction the player aims in, or nil when the prompt was left with Escape.
local aim = aim_direction

-- A bolt turns into a beam this often in a hundred: as often as the caster's level for a class
-- that beams easily, half as often for the others.
local function beam_chance(adjust)
    local chance = lev()
    if bAnd(cp_ptr.flags, CF_BEAM) == 0 then chance = idiv(chance, 2) end
    return chance + (adjust or 0)
end

-- The detections given (each already run); a spell that found nothing says so.
local function sensed(...)
    if not detect(...) then nothing_noticed() end
end

-- Info texts --------------------------------------------------------------------------------------

local function dice_text(n, s)
    return string.format("損傷 %dd%d", n, s)
end

local function damage_text(n)
    return string.format("損傷 %d", n)
end

local function duration_text(base, sides)
    return string.format("期間 %d+d%d", base, sides)
end

local function fixed(text)
    return function() return text end
end

-- Spell makers --------------------------------------------------------------------------------------

-- A spell aimed in a direction: effect(dir) does the work. Leaving the direction prompt casts
-- nothing.
local function aimed(name, info, effect)
    return {
        name = name,
        info = info,
        cast = function()
            local dir = aim()
            if not dir then return false end
            effect(dir)
            return true
        end,
    }
end

-- A bolt of the element, its dice worked out at casting; it sometimes beams (beam_adjust moves the
-- chance).
local function bolt(name, typ, dice, sides, beam_adjust)
    return aimed(name, function() return dice_text(dice(), sides) end, function(dir)
        fire_bolt_or_beam(beam_chance(beam_adjust), typ, dir, damroll(dice(), sides))
    end)
end

-- A ball of the element that bursts on the first monster in its way, or at the target.
local function ball(name, typ, damage, radius)
    return aimed(name, function() return damage_text(damage()) end, function(dir)
        fire_ball(typ, dir, damage(), radius)
    end)
end

-- A spell that needs no aim and always takes its turn.
local function plain(name, info, effect)
    return {
        name = name,
        info = info,
        cast = function()
            effect()
            return true
        end,
    }
end

-- A spell that asks for something (an object, a kind of monster): leaving the prompt, or having
-- nothing to choose, casts nothing.
local function chosen(name, info, effect)
    return {
        name = name,
        info = info,
        cast = function()
            return effect() and true or false
        end,
    }
end

-- Effects the spells share -----------------------------------------------------------------------

-- Temporary resistance to each element of the list for the same turns.
local function resist_all(turns, elements)
    for _, element in ipairs(elements) do
        resist_element(element, turns)
    end
end

local ELEMENTS_OF_THE_STORM = { "fire", "cold", "elec" }
local ELEMENTS_OF_THE_STARS = { "acid", "elec", "fire", "cold", "pois" }

local function missile_dice() return 3 + levels_past(1, 5) end
local function frost_dice() return 5 + levels_past(5, 4) end
local function acid_dice() return 6 + levels_past(5, 4) end
local function fire_dice() return 9 + levels_past(5, 4) end
local function lightning_dice() return 4 + levels_past(5, 4) end
local function void_dice() return 5 + idiv(lev(), 3) end
local function flood_dice() return 4 + idiv(lev(), 3) end
local function light_sides() return larger(1, idiv(lev(), 2)) end

local S = realm.spells

-- [灯火の手習い]: the apprentice's first exercises.

S[0] = bolt("霧の礫", GF_MISSILE, missile_dice, 4, -10)

S[1] = plain("気配読み", fixed(""), function()
    sensed(detect_monsters_normal())
end)

S[2] = plain("霧渡り", fixed("距離 10"), function()
    phase_player(10)
end)

S[3] = plain("灯火", function() return dice_text(2, light_sides()) end, function()
    light_area(damroll(2, light_sides()), idiv(lev(), 10) + 1)
end)

S[4] = plain("隠し戸の囁き", fixed(""), function()
    sensed(detect_passages())
end)

S[5] = plain("繕いの糸", fixed("回復 2d8"), function()
    cure_wounds(damroll(2, 8), {}, 15)
end)

S[6] = ball("沼気の玉", GF_POIS, function() return 10 + idiv(lev(), 2) end, 2)

S[7] = bolt("霜の針", GF_COLD, frost_dice, 8)

-- [霧読みの術]: reading what the fog hides.

S[8] = plain("失せ物読み", fixed(""), function()
    sensed(detect_objects_gold(), detect_objects_normal(), detect_treasure())
end)

S[9] = chosen("真名読み", fixed(""), ident_spell)

S[10] = plain("霧透かし", fixed(duration_text(24, 24)), function()
    see_invisible(24 + randint(24))
end)

S[11] = plain("呪いほどき", fixed(""), function()
    if remove_curse() > 0 then
        msg_print("身に着けたものから呪いの糸がほどけ落ちた。")
    else
        msg_print("身に着けたものに解ける呪いはなかった。")
    end
end)

S[12] = plain("秘宝の瞬き", fixed(""), function()
    sensed(detect_objects_magic())
end)

S[13] = plain("霧の地図", fixed(""), map_surroundings)

S[14] = bolt("腐蝕の霧", GF_ACID, acid_dice, 8)

S[15] = plain("霧の総読み", fixed(""), function()
    sensed(detect_all())
end)

-- [道しるべの書]: finding and making the way.

S[16] = plain("遠渡り", function() return string.format("距離 %d", lev() * 5) end, function()
    teleport_far(lev() * 5)
end)

S[17] = plain("帰還の鐘", fixed("遅延 14+d20"), set_recall)

S[18] = aimed("岩ほどき", fixed("損傷 20+d30"), wall_to_mud)

S[19] = plain("階段紡ぎ", fixed(""), function()
    msg_print("足元で霧の糸が渦を巻いた。")
    stair_creation()
end)

S[20] = aimed("彼方送り", fixed("距離 100"), teleport_monster)

S[21] = plain("層渡り", fixed(""), teleport_level)

S[22] = plain("追い風", function() return duration_text(lev(), 20) end, function()
    haste_player(lev() + randint(20))
end)

S[23] = bolt("篝火の矢", GF_FIRE, fire_dice, 8)

-- [潮と鐘の理]: the undersea tides and the town's bells.

S[24] = ball("潮玉", GF_WATER, function() return 30 + lev() end, 2)

S[25] = ball("響鐘", GF_SOUND, function() return 20 + lev() end, 2)

S[26] = aimed("満ち潮", function() return dice_text(flood_dice(), 8) end, function(dir)
    fire_beam(GF_WATER, dir, damroll(flood_dice(), 8))
end)

S[27] = chosen("潮満たし", fixed(""), function()
    return recharge(lev() * 2)
end)

S[28] = ball("凍て潮", GF_ICE, function() return 50 + lev() * 2 end, 2)

S[29] = plain("引き潮", fixed("距離 100"), function()
    msg_print("引き潮が辺りのものをさらっていった。")
    project_los(GF_AWAY_ALL, 100)
end)

S[30] = ball("大鐘の轟き", GF_SOUND, function() return 60 + lev() * 2 end, 3)

S[31] = ball("大潮", GF_WATER, function() return 120 + lev() * 2 end, 3)

-- [嵐硝子]: storms sealed in glass.

S[32] = plain("嵐除け", fixed(duration_text(20, 20)), function()
    resist_all(20 + randint(20), ELEMENTS_OF_THE_STORM)
end)

S[33] = bolt("稲光の矢", GF_ELEC, lightning_dice, 8)

S[34] = plain("硝子の帳", fixed(duration_text(30, 20)), function()
    set_shield(player.shield + 30 + randint(20))
end)

S[35] = ball("雷雲", GF_ELEC, function() return 25 + lev() end, 2)

S[36] = aimed("霰降らし", function() return string.format("損傷 %d×4", 10 + idiv(lev(), 2)) end,
    function(dir)
        fire_swarm(4, GF_ICE, dir, 10 + idiv(lev(), 2), 1)
    end)

S[37] = ball("雷火", GF_FIRE, function() return 40 + idiv(lev() * 3, 2) end, 2)

S[38] = ball("封じ嵐", GF_ELEC, function() return 60 + lev() * 2 end, 3)

-- [深き灯]: light where no light reaches.

S[39] = aimed("深灯の光条", fixed("損傷 10d8"), strong_lite_line)

S[40] = plain("魂見の灯", fixed(""), function()
    sensed(detect_monsters_normal(), detect_monsters_invis(), detect_monsters_evil())
end)

S[41] = plain("内なる灯", fixed(""), self_knowledge)

S[42] = chosen("深読み", fixed(""), identify_fully)

S[43] = plain("魂映し", fixed(""), function()
    if not probing() then nothing_noticed() end
end)

S[44] = plain("千里灯", fixed(""), enlighten_level)

S[45] = ball("白夜", GF_LITE, function() return 100 + lev() * 2 end, 3)

-- [虚ろの星]: strength drawn from the void between the stars.

S[46] = plain("星の刃", fixed(""), brand_weapon)

S[47] = plain("星の衣", fixed(duration_text(30, 30)), function()
    resist_all(30 + randint(30), ELEMENTS_OF_THE_STARS)
end)

S[48] = bolt("虚ろの矢", GF_MANA, void_dice, 10)

S[49] = ball("星の重み", GF_GRAVITY, function() return 60 + lev() * 2 end, 2)

S[50] = ball("星渦", GF_NEXUS, function() return 80 + lev() * 2 end, 3)

S[51] = ball("虚無の嵐", GF_MANA, function() return 200 + lev() * 2 end, 3)

-- [解体]: undoing what is.

S[52] = plain("地鳴り", fixed(""), function()
    earthquake(player.py, player.px, 10)
end)

S[53] = aimed("命ほどき", function() return damage_text(100 + lev() * 2) end, function(dir)
    drain_life(dir, 100 + lev() * 2)
end)

S[54] = chosen("同族払い", fixed(""), function()
    if not banishment() then return false end
    msg_print("霧が渦を巻き、名指された種の魔物を探して辺りへ広がった。")
    return true
end)

S[55] = plain("崩落", fixed(""), function()
    destroy_area(player.py, player.px, 15, true)
end)

S[56] = plain("無への還り", fixed(""), function()
    if mass_banishment() then
        msg_print("周りの魔物が霧にほどけ、無へと還った。")
    else
        nothing_noticed()
    end
end)

S[57] = ball("解体の渦", GF_DISENCHANT, function() return 150 + lev() * 3 end, 3)

-- [最後の灯]: the greatest of the fogweavers' spells.

S[58] = plain("灯の守り", fixed(duration_text(8, 8)), function()
    set_invuln(player.invuln + 8 + randint(8))
end)

S[59] = plain("命の灯", fixed("回復 300"), function()
    cure_wounds(300, { "stun", "cut", "poisoned" })
end)

S[60] = ball("星火", GF_PLASMA, function() return 200 + lev() * 3 end, 3)

S[61] = plain("終の鐘", function() return damage_text(lev() * 4) end, function()
    msg_print("終わりを告げる鐘が鳴り響いた。")
    dispel_monsters(lev() * 4)
end)

S[62] = ball("最後の嵐", GF_MANA, function() return 300 + lev() * 4 end, 3)

S[63] = plain("果ての灯", function() return damage_text(200 + lev() * 4) end, function()
    msg_print("最後の灯が燃え上がり、闇という闇を焼き払った。")
    wiz_lite()
    project_los(GF_LITE, 200 + lev() * 4)
end)
