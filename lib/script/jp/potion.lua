-- What each potion does when quaffed. A potion is always drunk up, so each use answers whether the
-- drink made its kind known, and true.

local potion = item_family(TV_POTION)

-- A use that was noticed (or not) and drunk up.
local function drunk(noticed)
    if not noticed then nothing_noticed() end
    return noticed, true
end

-- The healing potions, weakest first: hit points, the ailments they end, and how far they close
-- cuts (nil: a cut is one of the ailments ended).
local healing = {
    [SV_POTION_CURE_LIGHT] = { hp = 20, cures = { "blind" }, cut = 10 },
    [SV_POTION_CURE_SERIOUS] = { hp = 40, cures = { "blind", "confused" }, cut = 30 },
    [SV_POTION_CURE_CRITICAL] = { hp = 70, cures = { "blind", "confused", "poisoned", "stun", "cut" } },
    [SV_POTION_HEALING] = { hp = 300, cures = { "blind", "confused", "poisoned", "stun", "cut" } },
    [SV_POTION_GREATER_HEALING] = {
        hp = 1200, cures = { "blind", "confused", "poisoned", "stun", "cut", "afraid", "image" },
    },
}
for sval, h in pairs(healing) do
    potion[sval] = function(o)
        return drunk(cure_wounds(h.hp, h.cures, h.cut))
    end
end

-- The potions that restore one stat, and those that raise one for good.
local restores = {
    [SV_POTION_RESTORE_STR] = A_STR, [SV_POTION_RESTORE_INT] = A_INT, [SV_POTION_RESTORE_WIS] = A_WIS,
    [SV_POTION_RESTORE_DEX] = A_DEX, [SV_POTION_RESTORE_CON] = A_CON, [SV_POTION_RESTORE_CHR] = A_CHR,
}
for sval, stat in pairs(restores) do
    potion[sval] = function(o) return drunk(restore_stat(stat)) end
end

local gains = {
    [SV_POTION_INC_STR] = A_STR, [SV_POTION_INC_INT] = A_INT, [SV_POTION_INC_WIS] = A_WIS,
    [SV_POTION_INC_DEX] = A_DEX, [SV_POTION_INC_CON] = A_CON, [SV_POTION_INC_CHR] = A_CHR,
}
for sval, stat in pairs(gains) do
    potion[sval] = function(o) return drunk(gain_stat(stat)) end
end

-- The elements a potion guards against for a while.
local resists = {
    [SV_POTION_RESIST_HEAT] = "fire", [SV_POTION_RESIST_COLD] = "cold",
}
for sval, element in pairs(resists) do
    potion[sval] = function(o) return drunk(resist_element(element, randint(10) + 10)) end
end

-- Drinks ------------------------------------------------------------------------------------------

potion[SV_POTION_WATER] = function(o)
    msg_print("喉の渇きが癒えた。")
    return true, true
end

potion[SV_POTION_APPLE_JUICE] = function(o)
    msg_print("甘酸っぱい味が口に広がった。")
    nourish(500)
    return true, true
end

potion[SV_POTION_MISTMELON_JUICE] = function(o)
    msg_print("どろりとした汁が腹にたまった。")
    nourish(2500)
    return true, true
end

potion[SV_POTION_SALT_WATER] = function(o)
    msg_print("うえっ！思わず吐いてしまった。")
    set_food(PY_FOOD_WEAK - 1)
    cure("poisoned")
    put_player_to_sleep(4)
    return true, true
end

potion[SV_POTION_LIQUOR] = function(o)
    msg_print("強い酒が喉を焼いた。")
    heal_player(5)
    cure("afraid")
    confuse_player(randint(5) + 5)
    return true, true
end

-- Harmful potions --------------------------------------------------------------------------------

potion[SV_POTION_POISON] = function(o)
    return drunk(poison_player(randint(15) + 10))
end

potion[SV_POTION_SLEEP] = function(o)
    return drunk(put_player_to_sleep(randint(4) + 4))
end

potion[SV_POTION_BLINDNESS] = function(o)
    return drunk(blind_player(randint(100) + 100))
end

potion[SV_POTION_CONFUSION] = function(o)
    return drunk(confuse_player(randint(20) + 15))
end

potion[SV_POTION_SLOWNESS] = function(o)
    return drunk(set_slow(player.slow + randint(25) + 15))
end

potion[SV_POTION_RUIN] = function(o)
    hurt_player("体の内側から力が抜けていく！", damroll(10, 10), "破滅の薬")
    for _, stat in ipairs(all_stats) do dec_stat(stat, 25, true) end
    player.update = bOr(player.update, PU_BONUS)
    return true, true
end

potion[SV_POTION_DEATH] = function(o)
    return hurt_player("死の予感が体中を駆けめぐった。", 5000, "死の薬"), true
end

potion[SV_POTION_LOSE_MEMORIES] = function(o)
    if player.hold_life or player.exp == 0 then return drunk(false) end
    msg_print("過去の記憶が薄れていく気がする。")
    lose_exp(idiv(player.exp, 4))
    return true, true
end

-- Cures and gifts --------------------------------------------------------------------------------

potion[SV_POTION_INFRAVISION] = function(o)
    return drunk(see_heat(randint(100) + 100))
end

potion[SV_POTION_NEUTRALIZE_POISON] = function(o)
    return drunk(cure("poisoned"))
end

potion[SV_POTION_RESIST_POISON] = function(o)
    return drunk(any_of(cure("poisoned"), resist_element("pois", randint(10) + 10)))
end

potion[SV_POTION_TRUE_SIGHT] = function(o)
    return drunk(see_invisible(randint(12) + 12))
end

potion[SV_POTION_BOLDNESS] = function(o)
    return drunk(cure("afraid"))
end

potion[SV_POTION_CLARITY] = function(o)
    return drunk(cure_all_of({ "confused", "blind", "afraid", "image" }))
end

potion[SV_POTION_SPEED] = function(o)
    return drunk(haste_player(randint(25) + 15))
end

potion[SV_POTION_HEROISM] = function(o)
    return drunk(make_hero(randint(25) + 25))
end

potion[SV_POTION_BERSERK] = function(o)
    return drunk(make_berserk(randint(25) + 25))
end

potion[SV_POTION_RESTORE_MANA] = function(o)
    return drunk(restore_mana(nil))
end

potion[SV_POTION_RESTORE_EXP] = function(o)
    return drunk(restore_experience())
end

potion[SV_POTION_LIFE] = function(o)
    msg_print("体中に生命力が満ちあふれてきた！")
    cure_wounds(5000, { "blind", "confused", "poisoned", "stun", "cut", "afraid", "image", "slow" })
    restore_all_stats()
    restore_experience()
    return true, true
end

potion[SV_POTION_AUGMENTATION] = function(o)
    local noticed = false
    for _, stat in ipairs(all_stats) do
        if gain_stat(stat) then noticed = true end
    end
    return drunk(noticed)
end

potion[SV_POTION_ENLIGHTENMENT] = function(o)
    return drunk(enlighten_level())
end

potion[SV_POTION_GREATER_ENLIGHTENMENT] = function(o)
    msg_print("頭の中の霧が晴れ、あらゆることが見通せる気がする...")
    gain_stat(A_INT)
    gain_stat(A_WIS)
    enlighten_level()
    detect_passages()
    identify_pack()
    return true, true
end

potion[SV_POTION_EXPERIENCE] = function(o)
    if player.exp >= PY_MAX_EXP then return drunk(false) end
    msg_print("さらに経験を積んだような気がする。")
    gain_exp(smaller(idiv(player.exp, 2) + 10, 100000))
    return true, true
end

potion[SV_POTION_SELF_KNOWLEDGE] = function(o)
    msg_print("自分自身のことが少しわかった気がする...")
    self_knowledge()
    return true, true
end
