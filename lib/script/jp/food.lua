-- What each food and mushroom does when eaten. Everything eaten feeds the eater by its kind's value
-- (the pval of object.txt); a mushroom then has its effect, an ordinary food its taste. Food is
-- always eaten up, so each use answers whether the meal made its kind known, and true.

local food = item_family(TV_FOOD)

-- The meal itself: nourishment by the kind's value.
local function feed(o)
    nourish(kind_of(o).pval)
end

-- A mushroom: fed, then the effect; a mushroom whose effect went unnoticed tastes of nothing much.
local function mushroom(effect)
    return function(o)
        feed(o)
        local noticed = effect(o)
        if not noticed then msg_print("ありふれたキノコの味がした。") end
        return noticed and true or false, true
    end
end

-- An ordinary food: its taste, then fed, then whatever else it does.
local function meal(taste, extra)
    return function(o)
        msg_print(taste)
        feed(o)
        if extra then extra(o) end
        return true, true
    end
end

-- Mushrooms that harm --------------------------------------------------------------------------

food[SV_FOOD_POISON] = mushroom(function() return poison_player(randint(10) + 10) end)
food[SV_FOOD_BLINDNESS] = mushroom(function() return blind_player(randint(200) + 200) end)
food[SV_FOOD_PARANOIA] = mushroom(function() return frighten_player(randint(10) + 10) end)
food[SV_FOOD_CONFUSION] = mushroom(function() return confuse_player(randint(10) + 10) end)
food[SV_FOOD_HALLUCINATION] = mushroom(function() return worsen("image", randint(250) + 250) end)

-- A mushroom that hurts by the number of six-sided dice and drains a stat; deeper kinds hurt more.
local function draining(dice, stat, killer)
    return mushroom(function()
        hurt_player("腹の中で何かが暴れ回った！", damroll(dice, 6), killer)
        drain_stat(stat)
        return true
    end)
end

food[SV_FOOD_WEAKNESS] = draining(2, A_STR, "虚弱のキノコ")
food[SV_FOOD_UNHEALTH] = draining(4, A_CON, "不健康のキノコ")
food[SV_FOOD_STUPIDITY] = draining(3, A_INT, "愚鈍のキノコ")
food[SV_FOOD_NAIVETY] = draining(3, A_WIS, "無知のキノコ")

food[SV_FOOD_DEBILITY] = mushroom(function()
    msg_print("体から力が抜けていく…")
    if player.csp > 0 then
        player.csp = idiv(player.csp, 2)
        player.redraw = bOr(player.redraw, PR_MANA)
    end
    if rand_int(2) == 0 then drain_stat(A_STR) else drain_stat(A_CON) end
    return true
end)

-- Mushrooms that help ---------------------------------------------------------------------------

food[SV_FOOD_CURE_POISON] = mushroom(function() return cure("poisoned") end)
food[SV_FOOD_CURE_BLINDNESS] = mushroom(function() return cure("blind") end)
food[SV_FOOD_CURE_PARANOIA] = mushroom(function() return cure("afraid") end)
food[SV_FOOD_CURE_CONFUSION] = mushroom(function() return cure("confused") end)
food[SV_FOOD_RESTORE_CON] = mushroom(function() return restore_stat(A_CON) end)
food[SV_FOOD_RESTORING] = mushroom(function() return restore_all_stats() end)
food[SV_FOOD_CURE_SERIOUS] = mushroom(function()
    return cure_wounds(damroll(4, 8), { "blind", "confused" }, 20)
end)

-- Ordinary food ---------------------------------------------------------------------------------

food[SV_FOOD_RATION] = meal("干し肉を噛みしめた。腹にたまる。")
food[SV_FOOD_SMOKED_EEL] = meal("脂ののった燻製ウナギだ。うまい！")
food[SV_FOOD_HARD_BISCUIT] = meal("歯が折れそうなほど堅い。")
food[SV_FOOD_BOG_BERRIES] = meal("酸っぱい！")
food[SV_FOOD_FOG_ALE] = meal("白く濁ったエールを飲み干した。", function() cure("afraid") end)
food[SV_FOOD_MULLED_WINE] = meal("温かいワインで体の芯まで温まった。", function()
    heal_player(damroll(1, 6))
    cure("afraid")
end)
food[SV_FOOD_PILGRIMS_LOAF] = meal("祝福されたパンは、ほのかに甘い。", function()
    cure_wounds(damroll(4, 8), { "poisoned" }, 10)
end)
food[SV_FOOD_HONEYCAKE] = meal("甘くておいしい！")
