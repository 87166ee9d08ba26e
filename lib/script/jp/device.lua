-- What the magic devices share: the skill roll of wands and rods, and asking for a direction.

-- The artifact record of an artifact, nil for anything else.
function artifact_of(o)
    if o.name1 > 0 then
        return a_info[o.name1 + 1]
    end
end

-- The chance of working a device: the device skill, halved while confused, less the object's level
-- (at most 50).
function device_chance(o)
    local chance = player.skill_dev
    if player.confused > 0 then
        chance = idiv(chance, 2)
    end
    local a = artifact_of(o)
    local level = a and a.level or kind_of(o).level
    if level > 50 then
        level = 50
    end
    return chance - level
end

-- The skill roll: true when the device fails. A weak user still gets through now and then.
DEVICE_ROLL = 3
function device_fails(o)
    local chance = device_chance(o)
    if chance < DEVICE_ROLL and rand_int(DEVICE_ROLL - chance + 1) == 0 then
        chance = DEVICE_ROLL
    end
    return chance < DEVICE_ROLL or rand_int(chance) < DEVICE_ROLL - 1
end

-- Asks for a direction; nil when the player cancelled.
function aim_direction()
    local ok, dir = get_aim_dir(0)
    if ok then
        return dir
    end
end

-- The end of a device's use, given what its effect answered: (false, false) when the player
-- cancelled a prompt, else whether the kind became known (saying so when nothing was noticed), true.
function device_used(ident, used)
    if used == false then
        return false, false
    end
    if not ident then
        nothing_noticed()
    end
    return ident and true or false, true
end

-- Banishes the monsters of the kind the player names, and says whether any went; false when the
-- player gave no kind.
function banish_kind()
    local before = mon_cnt
    if not banishment() then
        return false
    end
    if mon_cnt < before then
        msg_print("その姿をした魔物は、この階から消え去った。")
    else
        msg_print("その姿をした魔物は、この階にはいないようだ。")
    end
    return true
end

-- Runs fn for each of the eight directions around the player.
function each_direction(fn)
    for k = 1, 8 do
        fn(ddd[k])
    end
end
