-- Staffs: what each one does when used. The command has already made the skill roll and checked the
-- charges; a staff's effect spreads round the user, so none of them asks for a direction.
--
-- staffs[sub-type] is a function answering whether the use made the kind known, and, as a second
-- result, false when the player cancelled a prompt so that no charge is spent (true when omitted).

local function here()
    return player.py, player.px
end

staffs = {
    [SV_STAFF_DARKNESS] = function()
        return darken_area(10, 3)
    end,
    [SV_STAFF_SLOWNESS] = function()
        return worsen("slow", randint(30) + 15)
    end,
    [SV_STAFF_HASTE_MONSTERS] = function()
        return speed_monsters()
    end,
    [SV_STAFF_SUMMONING] = function()
        return summon_near_player(0, randint(4))
    end,
    [SV_STAFF_TELEPORTATION] = function()
        return teleport_far(100)
    end,
    [SV_STAFF_IDENTIFY] = function()
        return true, ident_spell()
    end,
    [SV_STAFF_REMOVE_CURSE] = function()
        if remove_curse() > 0 then
            if player.blind == 0 then
                msg_print("杖の先から柔らかな光がこぼれ、身に着けた品の呪いがほどけた。")
            end
            return true
        end
        return false
    end,
    [SV_STAFF_STARLIGHT] = function()
        if player.blind == 0 then
            msg_print("杖の先が星のように瞬いた...")
        end
        each_direction(lite_line)
        return true
    end,
    [SV_STAFF_LIGHT] = function()
        return lite_area(damroll(2, 8), 2)
    end,
    [SV_STAFF_MAPPING] = map_surroundings,
    [SV_STAFF_DETECT_GOLD] = function()
        return detect(detect_treasure(), detect_objects_gold())
    end,
    [SV_STAFF_DETECT_OBJECTS] = function()
        return detect_objects_normal()
    end,
    [SV_STAFF_DETECT_TRAPS] = function()
        return detect_traps()
    end,
    [SV_STAFF_DETECT_DOORS] = function()
        return detect(detect_doors(), detect_stairs())
    end,
    [SV_STAFF_DETECT_INVISIBLE] = function()
        return detect_monsters_invis()
    end,
    [SV_STAFF_DETECT_EVIL] = function()
        return detect_monsters_evil()
    end,
    [SV_STAFF_CURE_LIGHT] = function()
        return cure_wounds(damroll(2, 8), { "blind" }, 10)
    end,
    [SV_STAFF_CURING] = function()
        return cure_wounds(damroll(4, 8), { "blind", "poisoned", "confused", "stun", "cut" })
    end,
    [SV_STAFF_EARTHQUAKES] = function()
        local y, x = here()
        msg_print("杖が床を打つと、大地が激しく揺れた！")
        earthquake(y, x, 10)
        return true
    end,
    [SV_STAFF_DESTRUCTION] = function()
        local y, x = here()
        destroy_area(y, x, 15, true)
        return true
    end,
    [SV_STAFF_SLEEP_MONSTERS] = function()
        return sleep_monsters()
    end,
    [SV_STAFF_SLOW_MONSTERS] = function()
        return slow_monsters()
    end,
    [SV_STAFF_DISPEL_EVIL] = function()
        return dispel_evil(60)
    end,
    [SV_STAFF_PROBING] = function()
        return probing()
    end,
    [SV_STAFF_BANISHMENT] = function()
        return true, banish_kind()
    end,
    [SV_STAFF_HEALING] = function()
        return cure_wounds(300, { "blind", "poisoned", "confused", "stun", "cut", "afraid" })
    end,
    [SV_STAFF_HOLINESS] = function()
        return any_of(dispel_evil(120), protect_from_evil(randint(25) + 3 * player.lev),
            cure_wounds(50, { "poisoned", "stun", "cut", "afraid" }))
    end,
    [SV_STAFF_POWER] = function()
        return dispel_monsters(120)
    end,
    [SV_STAFF_RESTORATION] = function()
        return any_of(restore_experience(), restore_all_stats())
    end,
    [SV_STAFF_SPEED] = function()
        return haste_player(15 + randint(30))
    end,
}

for sval, effect in pairs(staffs) do
    item_family(TV_STAFF)[sval] = function(o)
        return device_used(effect(o))
    end
end
