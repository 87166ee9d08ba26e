-- Wands: every wand is aimed. Aiming one makes the skill roll, checks the charges and asks for the
-- direction here, in the script; the command then spends the charge when the wand was used.
--
-- wands[sub-type] is a function of the direction answering whether the player noticed the effect,
-- which makes the kind known (but for the whimsical wand, which never tells what it is).
-- Bolts and balls grow with the wand's depth and price.

-- A bolt that now and then runs on as a beam.
local function bolt(typ, dice, sides)
    return function(dir)
        return fire_bolt_or_beam(20, typ, dir, damroll(dice, sides))
    end
end

local function ball(typ, dam, rad)
    return function(dir)
        return fire_ball(typ, dir, dam, rad)
    end
end

-- A breath of one of the elements, drawn afresh for every use.
local function breath(elements, dam)
    return function(dir)
        return fire_ball(elements[randint(#elements)], dir, dam, 3)
    end
end

wands = {
    [SV_WAND_HEAL_MONSTER] = heal_monster,
    [SV_WAND_HASTE_MONSTER] = speed_monster,
    [SV_WAND_CLONE_MONSTER] = clone_monster,
    [SV_WAND_TELEPORT_OTHER] = teleport_monster,
    [SV_WAND_DISARMING] = disarm_trap,
    [SV_WAND_TRAP_DOOR_DEST] = destroy_door,
    [SV_WAND_STONE_TO_MUD] = wall_to_mud,
    [SV_WAND_LIGHT] = function(dir)
        if player.blind == 0 then
            msg_print("青白い光の筋が伸びた。")
        end
        lite_line(dir)
        return true
    end,
    [SV_WAND_SLEEP_MONSTER] = sleep_monster,
    [SV_WAND_SLOW_MONSTER] = slow_monster,
    [SV_WAND_CONFUSE_MONSTER] = function(dir)
        return confuse_monster(dir, 10)
    end,
    [SV_WAND_SCARE_MONSTER] = function(dir)
        return fear_monster(dir, 10)
    end,
    [SV_WAND_DRAIN_LIFE] = function(dir)
        return drain_life(dir, 120)
    end,
    [SV_WAND_POLYMORPH] = poly_monster,
    [SV_WAND_FOG_CLOUD] = ball(GF_POIS, 12, 2),
    [SV_WAND_MAGIC_MISSILE] = bolt(GF_MISSILE, 3, 4),
    [SV_WAND_ELEC_BOLT] = bolt(GF_ELEC, 6, 6),
    [SV_WAND_COLD_BOLT] = bolt(GF_COLD, 8, 8),
    [SV_WAND_ACID_BOLT] = bolt(GF_ACID, 10, 8),
    [SV_WAND_FIRE_BOLT] = bolt(GF_FIRE, 11, 8),
    [SV_WAND_ELEC_BALL] = ball(GF_ELEC, 75, 2),
    [SV_WAND_COLD_BALL] = ball(GF_COLD, 90, 2),
    [SV_WAND_ACID_BALL] = ball(GF_ACID, 110, 2),
    [SV_WAND_FIRE_BALL] = ball(GF_FIRE, 125, 2),
    [SV_WAND_ANNIHILATION] = function(dir)
        return drain_life(dir, 200)
    end,
    [SV_WAND_CINDER_BREATH] = breath({ GF_FIRE }, 160),
    [SV_WAND_RIME_BREATH] = breath({ GF_COLD }, 160),
    [SV_WAND_DRAKE_BREATH] = breath({ GF_ACID, GF_ELEC, GF_FIRE, GF_COLD, GF_POIS }, 200),
}

-- A whimsical wand does what one of the shallower wands does, a different one each time; what it did
-- tells nothing of what it is.
local whims = {
    SV_WAND_HEAL_MONSTER, SV_WAND_HASTE_MONSTER, SV_WAND_CLONE_MONSTER, SV_WAND_TELEPORT_OTHER,
    SV_WAND_STONE_TO_MUD, SV_WAND_LIGHT, SV_WAND_SLEEP_MONSTER, SV_WAND_SLOW_MONSTER,
    SV_WAND_CONFUSE_MONSTER, SV_WAND_SCARE_MONSTER, SV_WAND_POLYMORPH, SV_WAND_FOG_CLOUD,
    SV_WAND_MAGIC_MISSILE, SV_WAND_ELEC_BOLT, SV_WAND_COLD_BOLT, SV_WAND_ACID_BOLT, SV_WAND_FIRE_BOLT,
}
wands[SV_WAND_WHIMSY] = function(dir)
    return wands[whims[randint(#whims)]](dir)
end
local never_learned = { [SV_WAND_WHIMSY] = true }

-- The skill roll, the charges and the aim, then the effect; answers (identified, used).
function aim_wand(o, effect)
    player.energy_use = 100
    if device_fails(o) then
        flush_fail()
        msg_print("魔法棒をうまく使えなかった。")
        return false, false
    end
    if o.pval < 1 then
        flush_fail()
        msg_print("この魔法棒にはもう魔力が残っていない。")
        o.ident = bOr(o.ident, IDENT_EMPTY)
        player.notice = bOr(player.notice, PN_COMBINE, PN_REORDER)
        player.window = bOr(player.window, PW_INVEN)
        return false, false
    end
    local dir = aim_direction()
    if not dir then
        player.energy_use = 0
        return false, false
    end
    sound(MSG_ZAP)
    local noticed = effect(dir)
    if not noticed then
        nothing_noticed()
    end
    return noticed and not never_learned[o.sval] and true or false, true
end

for sval, effect in pairs(wands) do
    item_family(TV_WAND)[sval] = function(o)
        return aim_wand(o, effect)
    end
end
