-- The prayers of the bell tower: the nine prayer books and their 64 prayers. They heal, bless and
-- ward the one who prays, and turn, dispel and banish what is evil or undead. The first book's
-- prayers are small; each later book asks more of the one who prays and gives more.
--
-- Town books hold eight prayers each (0-7, 8-15, 16-23, 24-31); the books found below hold
-- 32-38, 39-45, 46-51, 52-57 and 58-63, as the class tables expect.

local realm = realm_of(TV_PRAYER_BOOK)

realm.books = {
    [SV_PRAYER_BOOK_MORNING_BELL] = { 0, 1, 2, 3, 4, 5, 6, 7 },
    [SV_PRAYER_BOOK_WARDING_PSALMS] = { 8, 9, 10, 11, 12, 13, 14, 15 },
    [SV_PRAYER_BOOK_LANTERN_VIGIL] = { 16, 17, 18, 19, 20, 21, 22, 23 },
    [SV_PRAYER_BOOK_MERCY] = { 24, 25, 26, 27, 28, 29, 30, 31 },
    [SV_PRAYER_BOOK_TOLLING] = { 32, 33, 34, 35, 36, 37, 38 },
    [SV_PRAYER_BOOK_DAWN_CHORUS] = { 39, 40, 41, 42, 43, 44, 45 },
    [SV_PRAYER_BOOK_DEEP_HYMNAL] = { 46, 47, 48, 49, 50, 51 },
    [SV_PRAYER_BOOK_SILENT_BELL] = { 52, 53, 54, 55, 56, 57 },
    [SV_PRAYER_BOOK_FINAL_PEAL] = { 58, 59, 60, 61, 62, 63 },
}

local function lev()
    return player.lev
end

-- The info texts of the list's last column.
local function heals(text) return "回復 " .. text end
local function lasts(base, dice) return string.format("期間 %d+d%d", base, dice) end
local function hurts(text) return "損傷 " .. text end

-- A prayer aimed at a direction or the target: nothing is prayed when the player cancels.
local function aimed(effect)
    return function()
        local dir = aim_direction()
        if not dir then
            return false
        end
        effect(dir)
        return true
    end
end

-- Detections: the prayer answers even when nothing was there to sense.
local function sensed(found)
    if not found then
        msg_print("辺りには何の気配も感じられない。")
    end
end

-- A prayer that mends what is wrong says so when nothing was.
local function mended(noticed)
    if not noticed then
        nothing_noticed()
    end
end

-- Healing and the cures that go with it, from the lightest to the fullest.
local serious_ills = { "cut", "blind", "confused" }
local all_ills = { "cut", "blind", "confused", "poisoned", "stun", "image" }
local troubled_mind = { "afraid", "confused", "blind", "stun", "image", "poisoned" }

local function heal_light(amount) return cure_wounds(amount, {}, 10) end
local function heal_serious(amount) return cure_wounds(amount, serious_ills) end
local function heal_critical(amount) return cure_wounds(amount, all_ills) end

-- Every element at once, for the turns.
local function resist_all(turns)
    for _, element in ipairs({ "acid", "elec", "fire", "cold", "pois" }) do
        resist_element(element, turns)
    end
end

-- Numbers that grow with the one who prays, shared by a prayer's info and its effect.
local function light_dice() if lev() < 4 then return 2, 2 end return 2, idiv(lev(), 2) end
local function light_radius() return idiv(lev(), 10) + 1 end
local function orb_damage() return lev() + idiv(lev(), 2) end
local function orb_radius() if lev() < 30 then return 2 else return 3 end end

realm.spells = {
    -- 朝の鐘: the first prayers of the bell tower's novices.
    [0] = {
        name = "朝露の癒し",
        info = function() return heals("2d10") end,
        cast = function() mended(heal_light(damroll(2, 10))); return true end,
    },
    [1] = {
        name = "鐘の祝福",
        info = function() return lasts(12, 12) end,
        cast = function() bless_player(12 + randint(12)); return true end,
    },
    [2] = {
        name = "耳澄ましの鐘",
        info = function() return "" end,
        cast = function() sensed(detect_monsters_evil()); return true end,
    },
    [3] = {
        name = "灯火の祈り",
        info = function() local n, s = light_dice(); return hurts(string.format("%dd%d", n, s)) end,
        cast = function()
            local n, s = light_dice()
            light_area(damroll(n, s), light_radius())
            return true
        end,
    },
    [4] = {
        name = "怯え鎮め",
        info = function() return "" end,
        cast = function()
            if not cure("afraid") then msg_print("心は静かに澄んでいる。") end
            return true
        end,
    },
    [5] = {
        name = "罠告げの鈴",
        info = function() return "" end,
        cast = function()
            sensed(detect_passages())
            return true
        end,
    },
    [6] = {
        name = "滋養の祈り",
        info = function() return "" end,
        cast = function()
            if player.food >= PY_FOOD_FULL then
                msg_print("お腹はもう満ちている。")
            else
                set_food(PY_FOOD_MAX - 1)
            end
            return true
        end,
    },
    [7] = {
        name = "怯えの鐘声",
        info = function() return "" end,
        cast = aimed(function(dir) fear_monster(dir, lev()) end),
    },

    -- 守りの詩篇: psalms that keep harm away.
    [8] = {
        name = "傷癒しの詩",
        info = function() return heals("4d10") end,
        cast = function() mended(heal_serious(damroll(4, 10))); return true end,
    },
    [9] = {
        name = "守護の詠唱",
        info = function() return lasts(24, 24) end,
        cast = function() bless_player(24 + randint(24)); return true end,
    },
    [10] = {
        name = "安息の聖域",
        info = function() return "" end,
        cast = function()
            msg_print("穏やかな鐘の音が辺りを包んだ。")
            sleep_monsters_touch()
            return true
        end,
    },
    [11] = {
        name = "火と霜の守り",
        info = function() return lasts(10, 10) end,
        cast = function()
            local turns = 10 + randint(10)
            resist_element("fire", turns)
            resist_element("cold", turns)
            return true
        end,
    },
    [12] = {
        name = "呪い解きの詩",
        info = function() return "" end,
        cast = function()
            if remove_curse() > 0 then
                msg_print("身に着けた物から呪いが抜けていった。")
            else
                msg_print("身に着けた物に呪いの気配はない。")
            end
            return true
        end,
    },
    [13] = {
        name = "毒消しの詩",
        info = function() return lasts(10, 10) end,
        cast = function()
            cure("poisoned")
            resist_element("pois", 10 + randint(10))
            return true
        end,
    },
    [14] = {
        name = "邪を拒む詩",
        info = function() return lasts(3 * lev(), 25) end,
        cast = function() protect_from_evil(randint(25) + 3 * lev()); return true end,
    },
    [15] = {
        name = "鐘の音の壁",
        info = function() return lasts(20, 20) end,
        cast = function() set_shield(player.shield + 20 + randint(20)); return true end,
    },

    -- 灯の夜伽: the night watch with a lantern in the fog.
    [16] = {
        name = "不寝番の目",
        info = function() return lasts(24, 24) end,
        cast = function() see_invisible(24 + randint(24)); return true end,
    },
    [17] = {
        name = "聖灯の珠",
        info = function() return hurts(string.format("3d6+%d", orb_damage())) end,
        cast = aimed(function(dir)
            fire_ball(GF_HOLY_ORB, dir, damroll(3, 6) + orb_damage(), orb_radius())
        end),
    },
    [18] = {
        name = "夜番の鐘",
        info = function() return "" end,
        cast = function()
            sensed(detect(detect_monsters_normal(), detect_monsters_invis()))
            return true
        end,
    },
    [19] = {
        name = "灯の小径",
        info = function() return hurts("6d8") end,
        cast = aimed(function(dir)
            msg_print("灯の光が一筋に伸びた。")
            lite_line(dir)
        end),
    },
    [20] = {
        name = "帰り道の鐘",
        info = function() return "遅延 14+d20" end,
        cast = function() set_recall(); return true end,
    },
    [21] = {
        name = "霧晴らしの灯",
        info = function() return "" end,
        cast = function()
            map_surroundings()
            local n, s = light_dice()
            light_area(damroll(n, s), light_radius())
            return true
        end,
    },
    [22] = {
        name = "五つの護り灯",
        info = function() return lasts(20, 20) end,
        cast = function() resist_all(20 + randint(20)); return true end,
    },
    [23] = {
        name = "夜伽の千里眼",
        info = function() return "" end,
        cast = function()
            sensed(detect(detect_all(), detect_monsters_evil()))
            return true
        end,
    },

    -- 慈悲の歌: songs for the wounded and the worn.
    [24] = {
        name = "慰めの歌",
        info = function() return heals("6d10") end,
        cast = function() mended(heal_serious(damroll(6, 10))); return true end,
    },
    [25] = {
        name = "安らぎの歌",
        info = function() return heals("8d10") end,
        cast = function() mended(heal_critical(damroll(8, 10))); return true end,
    },
    [26] = {
        name = "命戻しの歌",
        info = function() return "" end,
        cast = function() mended(restore_experience()); return true end,
    },
    [27] = {
        name = "力戻しの歌",
        info = function() return "" end,
        cast = function() mended(restore_all_stats()); return true end,
    },
    [28] = {
        name = "大いなる慈悲",
        info = function() return heals("300") end,
        cast = function() mended(heal_critical(300)); return true end,
    },
    [29] = {
        name = "勇み立つ歌",
        info = function() return lasts(25, 25) end,
        cast = function()
            make_hero(25 + randint(25))
            return true
        end,
    },
    [30] = {
        name = "鎮めの子守歌",
        info = function() return "" end,
        cast = function()
            msg_print("ゆるやかな歌声が響き渡った。")
            sleep_monsters()
            slow_monsters()
            return true
        end,
    },
    [31] = {
        name = "生命の歌",
        info = function() return heals("2000") end,
        cast = function()
            heal_critical(2000)
            cure("afraid")
            restore_experience()
            restore_all_stats()
            return true
        end,
    },

    -- 弔鐘: the bell that lays the dead to rest and drives evil away.
    [32] = {
        name = "死者送りの鐘",
        info = function() return "" end,
        cast = function()
            msg_print("死者を送る鐘が鳴り響いた。")
            turn_undead()
            return true
        end,
    },
    [33] = {
        name = "鎮魂の鐘",
        info = function() return hurts(string.format("d%d", 3 * lev())) end,
        cast = function()
            msg_print("鎮魂の鐘が鳴り響いた。")
            dispel_undead(randint(3 * lev()))
            return true
        end,
    },
    [34] = {
        name = "邪払いの鐘",
        info = function() return "" end,
        cast = function()
            msg_print("邪を払う鐘が鳴り響いた。")
            project_los(GF_TURN_EVIL, lev())
            return true
        end,
    },
    [35] = {
        name = "弔鐘の響き",
        info = function() return hurts(string.format("d%d", 3 * lev())) end,
        cast = function()
            msg_print("重い弔鐘が鳴り響いた。")
            dispel_evil(randint(3 * lev()))
            return true
        end,
    },
    [36] = {
        name = "彼方への弔鐘",
        info = function() return "距離 100" end,
        cast = function()
            msg_print("遠い彼方へ弔鐘が鳴り渡った。")
            banish_evil(100)
            return true
        end,
    },
    [37] = {
        name = "弔いの聖珠",
        info = function() return hurts(string.format("5d8+%d", 2 * lev())) end,
        cast = aimed(function(dir)
            fire_ball(GF_HOLY_ORB, dir, damroll(5, 8) + 2 * lev(), 3)
        end),
    },
    [38] = {
        name = "百打ちの大弔鐘",
        info = function() return hurts(string.format("d%d", 4 * lev())) end,
        cast = function()
            msg_print("大弔鐘が百たび鳴り響いた！")
            dispel_evil(randint(4 * lev()))
            cure_wounds(100, { "afraid", "confused", "stun", "poisoned" })
            return true
        end,
    },

    -- 暁の合唱: the dawn light that clears the fog.
    [39] = {
        name = "曙光の矢",
        info = function() return hurts(string.format("8d8+%d", lev())) end,
        cast = aimed(function(dir)
            fire_bolt(GF_LITE, dir, damroll(8, 8) + lev())
        end),
    },
    [40] = {
        name = "目覚めの合唱",
        info = function() return "" end,
        cast = function()
            mended(cure_all_of(troubled_mind))
            return true
        end,
    },
    [41] = {
        name = "日輪の珠",
        info = function() return hurts(string.format("%d", 40 + lev())) end,
        cast = aimed(function(dir) fire_ball(GF_LITE, dir, 40 + lev(), 3) end),
    },
    [42] = {
        name = "夜明けの勇気",
        info = function() return lasts(25, 25) end,
        cast = function()
            local turns = 25 + randint(25)
            make_hero(turns)
            bless_player(turns)
            return true
        end,
    },
    [43] = {
        name = "朝日の降臨",
        info = function() return hurts(string.format("%d+d%d", lev(), 2 * lev())) end,
        cast = function()
            msg_print("朝日のような光が降り注いだ。")
            project_los(GF_LITE, lev() + randint(2 * lev()))
            return true
        end,
    },
    [44] = {
        name = "光柱の賛歌",
        info = function() return hurts(string.format("12d8+%d", lev())) end,
        cast = aimed(function(dir)
            fire_beam(GF_LITE, dir, damroll(12, 8) + lev())
        end),
    },
    [45] = {
        name = "夜明けの大合唱",
        info = function() return hurts(string.format("d%d", 4 * lev())) end,
        cast = function()
            msg_print("夜明けを告げる歌声が迷宮を満たした！")
            enlighten_level()
            dispel_evil(randint(4 * lev()))
            return true
        end,
    },

    -- 深淵の讃美歌集: hymns that carry the voice of the bells to the deepest floors.
    [46] = {
        name = "淵渡りの讃歌",
        info = function() return string.format("距離 %d", 3 * lev()) end,
        cast = function() return teleport_far(3 * lev()) end,
    },
    [47] = {
        name = "階層越えの讃歌",
        info = function() return "" end,
        cast = function() return teleport_level() end,
    },
    [48] = {
        name = "階を呼ぶ讃歌",
        info = function() return "" end,
        cast = function()
            msg_print("足もとの石が静かに動き始めた。")
            stair_creation()
            return true
        end,
    },
    [49] = {
        name = "魂読みの讃歌",
        info = function() return "" end,
        cast = function()
            sensed(detect(probing(), detect_monsters_evil()))
            return true
        end,
    },
    [50] = {
        name = "淵底の加護",
        info = function() return lasts(30, 30) end,
        cast = function()
            local turns = 30 + randint(30)
            resist_all(turns)
            protect_from_evil(turns)
            return true
        end,
    },
    [51] = {
        name = "奈落崩しの讃歌",
        info = function() return "半径 15" end,
        cast = function()
            destroy_area(player.py, player.px, 15, true)
            return true
        end,
    },

    -- 沈黙の鐘: the oldest prayers, given to a bell that no longer rings.
    [52] = {
        name = "静寂の結界",
        info = function() return "" end,
        cast = function()
            msg_print("鳴らぬ鐘の響きが足もとに沈んだ。")
            warding_glyph()
            return true
        end,
    },
    [53] = {
        name = "静寂の鎖",
        info = function() return "" end,
        cast = function()
            msg_print("あらゆる音が止んだ。")
            slow_monsters()
            project_los(GF_OLD_CONF, lev())
            return true
        end,
    },
    [54] = {
        name = "沈黙の審き",
        info = function() return hurts(string.format("d%d", 3 * lev())) end,
        cast = function()
            msg_print("沈黙が辺りを打ち据えた。")
            dispel_monsters(randint(3 * lev()))
            return true
        end,
    },
    [55] = {
        name = "名指しの追放",
        info = function() return "" end,
        cast = function()
            if not banishment() then return false end
            msg_print("名指された種の魔物を退ける鐘が、音もなく鳴り渡った。")
            return true
        end,
    },
    [56] = {
        name = "不動の加護",
        info = function() return lasts(5, 5) end,
        cast = function() set_invuln(player.invuln + 5 + randint(5)); return true end,
    },
    [57] = {
        name = "無音の大追放",
        info = function() return "半径 20" end,
        cast = function()
            if not mass_banishment() then msg_print("辺りは静まり返っている。") end
            return true
        end,
    },

    -- 終の響き: the prayers for the day every bell rings its last.
    [58] = {
        name = "響きの審判",
        info = function() return hurts(string.format("d%d", 4 * lev())) end,
        cast = function()
            msg_print("審判の鐘が鳴り響いた！")
            dispel_evil(randint(4 * lev()))
            heal_critical(1000)
            cure("afraid")
            return true
        end,
    },
    [59] = {
        name = "鐘鳴りの大地",
        info = function() return "半径 10" end,
        cast = function()
            msg_print("大地が鐘のように鳴り響いた！")
            earthquake(player.py, player.px, 10)
            return true
        end,
    },
    [60] = {
        name = "天響の珠",
        info = function() return hurts(string.format("%d", 100 + 3 * lev())) end,
        cast = aimed(function(dir)
            fire_ball(GF_HOLY_ORB, dir, 100 + 3 * lev(), 4)
        end),
    },
    [61] = {
        name = "千鐘の守り",
        info = function() return lasts(40, 40) end,
        cast = function()
            local turns = 40 + randint(40)
            resist_all(turns)
            protect_from_evil(turns)
            set_shield(player.shield + turns)
            bless_player(turns)
            return true
        end,
    },
    [62] = {
        name = "天地の鳴動",
        info = function() return hurts(string.format("5d%d", 2 * lev())) end,
        cast = function()
            msg_print("天と地が共に鳴り響いた！")
            dispel_monsters(damroll(5, 2 * lev()))
            return true
        end,
    },
    [63] = {
        name = "最後の大鐘",
        info = function() return hurts(string.format("6d%d", 2 * lev())) end,
        cast = function()
            msg_print("すべての鐘が一度に鳴り響いた！")
            dispel_evil(damroll(6, 2 * lev()))
            banish_evil(100)
            heal_critical(2000)
            cure("afraid")
            restore_experience()
            return true
        end,
    },
}
