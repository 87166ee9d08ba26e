-- Rods: zapped as often as they recharge. Zapping makes the skill roll, asks for a direction when the
-- rod is aimed (or its kind is not yet known, so that the player cannot tell), and sets the rod
-- recharging for its kind's time; a stack of rods works while any one of them is charged.
--
-- rods[sub-type] = { aim = true for the aimed ones, use = function(dir) ... end }; use answers
-- whether the zap made the kind known, and, as a second result, false when the player cancelled a
-- prompt so that the rod does not start recharging.

local function bolt(typ, dice, sides)
    return { aim = true, use = function(dir)
        return fire_bolt_or_beam(10, typ, dir, damroll(dice, sides))
    end }
end

local function ball(typ, dam, rad)
    return { aim = true, use = function(dir)
        return fire_ball(typ, dir, dam, rad)
    end }
end

local function aimed(fn)
    return { use = fn, aim = true }
end

-- The effects round the user take no direction; the exported functions refuse a stray argument.
local function around(fn)
    return { use = function()
        return fn()
    end }
end

rods = {
    [SV_ROD_DETECT_TREASURE] = around(function()
        return detect(detect_treasure(), detect_objects_gold())
    end),
    [SV_ROD_DETECT_DOORS] = around(function()
        return detect(detect_doors(), detect_stairs())
    end),
    [SV_ROD_DETECT_TRAPS] = around(detect_traps),
    [SV_ROD_PROBING] = around(probing),
    [SV_ROD_ILLUMINATION] = around(function()
        return lite_area(damroll(2, 8), 2)
    end),
    [SV_ROD_MAPPING] = around(map_surroundings),
    [SV_ROD_DETECTION] = around(detect_all),
    [SV_ROD_RECALL] = around(function()
        set_recall()
        return true
    end),
    [SV_ROD_CURING] = around(function()
        return cure_wounds(damroll(4, 8), { "blind", "poisoned", "confused", "stun", "cut" })
    end),
    [SV_ROD_HEALING] = around(function()
        return cure_wounds(500, { "blind", "poisoned", "confused", "stun", "cut", "afraid" })
    end),
    [SV_ROD_RESTORATION] = around(function()
        return any_of(restore_experience(), restore_all_stats())
    end),
    [SV_ROD_SPEED] = around(function()
        return haste_player(20 + randint(30))
    end),
    [SV_ROD_IDENTIFY] = around(function()
        return true, ident_spell()
    end),
    [SV_ROD_TELEPORT_OTHER] = aimed(teleport_monster),
    [SV_ROD_DISARMING] = aimed(disarm_trap),
    [SV_ROD_LIGHT] = aimed(function(dir)
        if player.blind == 0 then
            msg_print("青白い光の筋が伸びた。")
        end
        lite_line(dir)
        return true
    end),
    [SV_ROD_ELEC_BOLT] = bolt(GF_ELEC, 6, 6),
    [SV_ROD_COLD_BOLT] = bolt(GF_COLD, 8, 8),
    [SV_ROD_FIRE_BOLT] = bolt(GF_FIRE, 10, 8),
    [SV_ROD_ACID_BOLT] = bolt(GF_ACID, 12, 8),
    [SV_ROD_ELEC_BALL] = ball(GF_ELEC, 75, 2),
    [SV_ROD_ACID_BALL] = ball(GF_ACID, 90, 2),
    [SV_ROD_COLD_BALL] = ball(GF_COLD, 100, 2),
    [SV_ROD_FIRE_BALL] = ball(GF_FIRE, 120, 2),
    [SV_ROD_DRAIN_LIFE] = aimed(function(dir)
        return drain_life(dir, 150)
    end),
    [SV_ROD_STARBURST] = ball(GF_LITE, 200, 3),
}

-- Whether any rod of the stack is charged: each rod still recharging holds at most its kind's time.
local function rod_ready(o, k)
    return o.timeout <= (o.number - 1) * k.pval
end

-- The recharge check, the skill roll and the aim, then the effect; answers (identified, used).
function zap_rod(o, rod)
    local k = kind_of(o)
    if not rod_ready(o, k) then
        if o.number > 1 then
            msg_print("どのロッドもまだ魔力を蓄えている最中だ。")
        else
            msg_print("このロッドはまだ魔力を蓄えている最中だ。")
        end
        return false, false
    end
    player.energy_use = 100
    if device_fails(o) then
        flush_fail()
        msg_print("ロッドをうまく使えなかった。")
        return false, false
    end
    local dir
    if rod.aim or not object_aware_p(o) then
        dir = aim_direction()
        if not dir then
            player.energy_use = 0
            return false, false
        end
    end
    sound(MSG_ZAP)
    local ident, used = device_used(rod.use(dir))
    if used then
        o.timeout = o.timeout + k.pval
        player.window = bOr(player.window, PW_INVEN, PW_EQUIP)
    end
    return ident, used
end

for sval, rod in pairs(rods) do
    item_family(TV_ROD)[sval] = function(o)
        return zap_rod(o, rod)
    end
end
