-- Activating what is worn: the powers of the artifacts, named by their ACT_ numbers, and those of the
-- kinds that activate by themselves (the drake scale mails and the element rings). The command has
-- made the skill roll; here the object must be charged, then its power works and it starts
-- recharging for its time (the artifact's time and random time, or the kind's below).
--
-- activations[ACT_ number] = { use = function(o) ... end, describe = function(o) ... end }: use
-- answers false when the player cancelled (the object then does not start recharging); describe
-- gives the short text the information screen shows, without the recharge time, added here.
-- kind_activations[family][sub-type] is the same with time and randtime of its own.

-- A power described by a fixed text; shine is how the object glows as it wakes.
local function power(shine, text, use)
    return {
        shine = shine,
        use = function(o)
            return use(o) ~= false
        end,
        describe = function()
            return text
        end,
    }
end

-- A power that needs a direction; false when the player cancels the aim.
local function aimed(shine, text, fn)
    return power(shine, text, function()
        local dir = aim_direction()
        if not dir then
            return false
        end
        fn(dir)
    end)
end

local function bolt(shine, text, typ, dice, sides)
    return aimed(shine, text .. "(" .. dice .. "d" .. sides .. ")", function(dir)
        fire_bolt(typ, dir, damroll(dice, sides))
    end)
end

local function ball(shine, text, typ, dam, rad)
    return aimed(shine, text .. "(" .. dam .. ")", function(dir)
        fire_ball(typ, dir, dam, rad)
    end)
end

activations = {
    [ACT_ILLUMINATION] = power("明るく", "周囲を照らす(2d15)", function()
        lite_area(damroll(2, 15), 3)
    end),
    [ACT_MAGIC_MAP] = power("明るく", "周辺の地図を描き出す", map_surroundings),
    [ACT_CLAIRVOYANCE] = power("まばゆく", "階全体を照らし、罠・扉・階段を感知する", function()
        enlighten_level()
        detect_passages()
    end),
    [ACT_PROT_EVIL] = power("白く", "対邪悪結界(25+3*レベル ターン)", function()
        protect_from_evil(randint(25) + 3 * player.lev)
    end),
    [ACT_DISP_EVIL] = power("白く", "邪悪退散(レベル*5)", function()
        dispel_evil(player.lev * 5)
    end),
    [ACT_HEAL1] = power("淡く", "体力回復(500)", function()
        cure_wounds(500, { "cut" })
    end),
    [ACT_HEAL2] = power("淡く", "体力回復(1000)", function()
        cure_wounds(1000, { "cut", "stun" })
    end),
    [ACT_CURE_WOUNDS] = power("淡く", "傷の治癒(4d8)", function()
        cure_wounds(damroll(4, 8), { "blind" }, 50)
    end),
    [ACT_HASTE1] = power("緑に", "加速(20+d20 ターン)", function()
        haste_player(20 + randint(20))
    end),
    [ACT_HASTE2] = power("緑に", "加速(75+d75 ターン)", function()
        haste_player(75 + randint(75))
    end),
    [ACT_FIRE1] = bolt("赤く", "火炎のボルト", GF_FIRE, 9, 8),
    [ACT_FIRE2] = ball("赤く", "火炎の球", GF_FIRE, 72, 2),
    [ACT_FIRE3] = ball("真紅に", "巨大な火炎の球", GF_FIRE, 120, 3),
    [ACT_FROST1] = bolt("青く", "冷気のボルト", GF_COLD, 6, 8),
    [ACT_FROST2] = ball("青く", "冷気の球", GF_COLD, 48, 2),
    [ACT_FROST3] = ball("青白く", "巨大な冷気の球", GF_COLD, 100, 3),
    [ACT_FROST4] = bolt("青白く", "凍てつくボルト", GF_COLD, 12, 8),
    [ACT_FROST5] = ball("白銀に", "氷嵐の球", GF_COLD, 200, 3),
    [ACT_ACID1] = bolt("黒く", "酸のボルト", GF_ACID, 5, 8),
    [ACT_RECHARGE1] = power("明るく", "魔力充填(60)", function()
        return recharge(60)
    end),
    [ACT_SLEEP] = power("紫に", "周囲のモンスターを眠らせる", function()
        sleep_monsters_touch()
    end),
    [ACT_LIGHTNING_BOLT] = bolt("青く", "電撃のボルト", GF_ELEC, 4, 8),
    [ACT_ELEC2] = ball("青く", "電撃の球", GF_ELEC, 100, 3),
    [ACT_BANISHMENT] = power("暗く", "一種類のモンスターを追放する", banish_kind),
    [ACT_MASS_BANISHMENT] = power("暗く", "周囲のモンスターを追放する", function()
        if not mass_banishment() then
            nothing_noticed()
        end
    end),
    [ACT_IDENTIFY] = power("黄色く", "鑑定", function()
        return ident_spell()
    end),
    [ACT_DRAIN_LIFE1] = aimed("黒く", "生命力吸収(90)", function(dir)
        drain_life(dir, 90)
    end),
    [ACT_DRAIN_LIFE2] = aimed("黒く", "生命力吸収(120)", function(dir)
        drain_life(dir, 120)
    end),
    [ACT_BIZZARE] = aimed("漆黒に", "何が起こるか分からない奇妙な力", function(dir)
        ring_of_power(dir)
    end),
    [ACT_STAR_BALL] = power("青く", "八方への電撃の球(150)", function()
        each_direction(function(dir)
            fire_ball(GF_ELEC, dir, 150, 3)
        end)
    end),
    [ACT_RAGE_BLESS_RESIST] = power("七色に", "士気高揚と祝福(50+d50 ターン)、耐性(40+d40 ターン)", function()
        make_hero(randint(50) + 50)
        bless_player(randint(50) + 50)
        resist_elements(randint(40) + 40)
    end),
    [ACT_PHASE] = power("ちらちらと", "近距離のテレポート", function()
        phase_player(10)
    end),
    [ACT_TRAP_DOOR_DEST] = power("赤く", "隣接する罠と扉の破壊", function()
        destroy_doors_touch()
    end),
    [ACT_DETECT] = power("明るく", "全感知", function()
        detect_all()
    end),
    [ACT_RESIST] = power("七色に", "四元素と毒への耐性(20+d20 ターン)", function()
        resist_elements(randint(20) + 20)
    end),
    [ACT_TELEPORT] = power("ゆらゆらと", "テレポート(100)", function()
        teleport_far(100)
    end),
    [ACT_RESTORE_LIFE] = power("深紅に", "経験値の復活", function()
        if not restore_experience() then
            nothing_noticed()
        end
    end),
    [ACT_MISSILE] = bolt("鈍く", "魔法の矢", GF_MISSILE, 2, 6),
    [ACT_ARROW] = aimed("緑に", "魔力の矢(150)", function(dir)
        fire_bolt(GF_ARROW, dir, 150)
    end),
    [ACT_REM_FEAR_POIS] = power("淡く", "恐怖と毒の除去", function()
        if not cure_all_of({ "afraid", "poisoned" }) then
            nothing_noticed()
        end
    end),
    [ACT_STINKING_CLOUD] = ball("緑に", "毒の霧", GF_POIS, 12, 3),
    [ACT_STONE_TO_MUD] = aimed("茶色く", "岩石溶解", function(dir)
        wall_to_mud(dir)
    end),
    [ACT_TELE_AWAY] = aimed("紫に", "モンスターを遠くへ飛ばす", function(dir)
        teleport_monster(dir)
    end),
    [ACT_WOR] = power("白く", "帰還", function()
        set_recall()
    end),
    [ACT_CONFUSE] = aimed("さまざまな色に", "モンスターを混乱させる", function(dir)
        confuse_monster(dir, 20)
    end),
    [ACT_PROBE] = power("明るく", "周囲のモンスターを調べる", function()
        probing()
    end),
    [ACT_FIREBRAND] = power("赤々と", "クロスボウの矢に炎の力を与える", function()
        return brand_bolts()
    end),
    [ACT_STARLIGHT] = power("星のように", "八方への強い光線(10d8)", function()
        each_direction(strong_lite_line)
    end),
    [ACT_MANA_BOLT] = bolt("白く", "魔力のボルト", GF_MANA, 12, 8),
    [ACT_BERSERKER] = power("赤黒く", "狂戦士化(50+d50 ターン)", function()
        make_berserk(randint(50) + 50)
    end),
}

-- The breath of a drake scale mail: one of its elements, drawn afresh each time.
local function breathe(text, elements, dam)
    return aimed("激しく", text .. "(" .. dam .. ")", function(dir)
        msg_print("あなたは息を深く吸い込み、竜の息を吐き出した。")
        fire_ball(elements[randint(#elements)], dir, dam, 2)
    end)
end

-- An element ring: a ball of its element and a while of resistance to it.
local function ring(text, typ, dam, element)
    return aimed("鋭く", text .. "(" .. dam .. ")と耐性(20+d20 ターン)", function(dir)
        fire_ball(typ, dir, dam, 2)
        resist_element(element, randint(20) + 20)
    end)
end

local function timed(entry, time, randtime)
    entry.time = time
    entry.randtime = randtime
    return entry
end

kind_activations = {
    [TV_DRAG_ARMOR] = {
        [SV_DRAKE_MAIL_BRINE] = timed(breathe("酸のブレス", { GF_ACID }, 130), 150, 150),
        [SV_DRAKE_MAIL_STORM] = timed(breathe("電撃のブレス", { GF_ELEC }, 130), 150, 150),
        [SV_DRAKE_MAIL_RIME] = timed(breathe("冷気のブレス", { GF_COLD }, 150), 150, 150),
        [SV_DRAKE_MAIL_CINDER] = timed(breathe("火炎のブレス", { GF_FIRE }, 150), 150, 150),
        [SV_DRAKE_MAIL_BOG] = timed(breathe("毒のブレス", { GF_POIS }, 180), 150, 150),
        [SV_DRAKE_MAIL_MOTLEY] = timed(breathe("元素のブレス",
            { GF_ACID, GF_ELEC, GF_FIRE, GF_COLD, GF_POIS }, 220), 100, 100),
        [SV_DRAKE_MAIL_FOG] = timed(breathe("混乱のブレス", { GF_CONFUSION }, 120), 120, 120),
        [SV_DRAKE_MAIL_BELL] = timed(breathe("轟音のブレス", { GF_SOUND }, 130), 120, 120),
        [SV_DRAKE_MAIL_DUSK] = timed(breathe("閃光か暗黒のブレス", { GF_LITE, GF_DARK }, 200), 100, 100),
        [SV_DRAKE_MAIL_RUIN] = timed(breathe("カオスか劣化のブレス", { GF_CHAOS, GF_DISENCHANT }, 220), 80, 80),
        [SV_DRAKE_MAIL_ELDER] = timed(breathe("さまざまな力のブレス",
            { GF_ACID, GF_ELEC, GF_FIRE, GF_COLD, GF_POIS, GF_CONFUSION, GF_SOUND, GF_SHARD },
            250), 60, 60),
    },
    [TV_RING] = {
        [SV_RING_ACID] = timed(ring("酸の球", GF_ACID, 70, "acid"), 50, 50),
        [SV_RING_LIGHTNING] = timed(ring("電撃の球", GF_ELEC, 70, "elec"), 50, 50),
        [SV_RING_FLAMES] = timed(ring("火炎の球", GF_FIRE, 80, "fire"), 50, 50),
        [SV_RING_ICE] = timed(ring("冷気の球", GF_COLD, 75, "cold"), 50, 50),
    },
}

-- The power of an object with its recharge time and random time, or nil: an artifact's own when it
-- has one, else its kind's.
function activation_of(o)
    local a = artifact_of(o)
    if a and bAnd(a.flags3, TR3_ACTIVATE) ~= 0 then
        local entry = activations[a.activation]
        if entry then
            return entry, a.time, a.randtime
        end
    end
    local row = kind_activations[o.tval]
    local entry = row and row[o.sval]
    if entry then
        return entry, entry.time, entry.randtime
    end
end

-- The recharge time drawn for one activation.
local function recharge_time(time, randtime)
    if randtime > 0 then
        return time + randint(randtime)
    end
    return time
end

function item_activate(o)
    local entry, time, randtime = activation_of(o)
    if not entry then
        msg_print("何も起こらなかった。")
        return false, false
    end
    if o.timeout > 0 then
        msg_print("それはまだ力を取り戻していない。")
        return false, false
    end
    sound(MSG_ACT_ARTIFACT)
    msg_print(string.format("%sが%s輝いた...", object_desc(o, false, 0), entry.shine))
    if not entry.use(o) then
        return false, false
    end
    o.timeout = recharge_time(time, randtime)
    player.window = bOr(player.window, PW_INVEN, PW_EQUIP)
    return true, true
end

-- "...ターン毎" after the effect; nothing more for a power that recharges at once.
local function recharge_text(time, randtime)
    if time > 0 and randtime > 0 then
        return "、" .. time .. "+d" .. randtime .. "ターン毎"
    elseif randtime > 0 then
        return "、d" .. randtime .. "ターン毎"
    elseif time > 0 then
        return "、" .. time .. "ターン毎"
    end
    return ""
end

hooks.describe_item_activation = function(o)
    local entry, time, randtime = activation_of(o)
    if not entry then
        return
    end
    return entry.describe(o) .. recharge_text(time, randtime)
end
