-- Effects written once for every kind and spell that applies them: healing, curing, detection and
-- the like. Items (items.lua and the family files) and spells (spells.lua and the realm files) call
-- these rather than repeating the exported functions' sequences.
--
-- Each effect answers whether the player could notice it (a message was shown, something was
-- found or changed); a kind whose use noticed nothing is not learned by it.

-- The kind record of an object (the info arrays count from 1 in scripts, the kinds from 0).
function kind_of(o)
    return k_info[o.k_idx + 1]
end

-- The larger of two numbers (the scripts have no mathematics library).
function larger(a, b)
    if a > b then return a end
    return b
end

-- The smaller of two numbers.
function smaller(a, b)
    if a < b then return a end
    return b
end

-- Integer division (toward zero), for amounts worked out from the player's record.
function idiv(a, b)
    return (a - iMod(a, b)) / b
end

-- Shown when a use changed nothing the player could tell.
function nothing_noticed()
    msg_print("特に変わった感じはしない。")
    return false
end

-- Runs each effect in turn, all of them; true when any was noticed.
function any_of(...)
    local noticed = false
    for i = 1, select("#", ...) do
        if select(i, ...) then noticed = true end
    end
    return noticed
end

-- Healing ----------------------------------------------------------------------------------------

-- Regains hit points (the message tells how much better the player feels).
function heal_player(amount)
    return hp_player(amount)
end

-- The ailments, each with its setter and its counter, so that curing or causing one is one call.
local ailments = {
    blind = { set = set_blind, field = "blind" },
    confused = { set = set_confused, field = "confused" },
    poisoned = { set = set_poisoned, field = "poisoned" },
    afraid = { set = set_afraid, field = "afraid" },
    stun = { set = set_stun, field = "stun" },
    cut = { set = set_cut, field = "cut" },
    image = { set = set_image, field = "image" },
    slow = { set = set_slow, field = "slow" },
    paralyzed = { set = set_paralyzed, field = "paralyzed" },
}

-- Ends one ailment: "blind", "confused", "poisoned", "afraid", "stun", "cut", "image", "slow" or
-- "paralyzed".
function cure(name)
    return ailments[name].set(0)
end

-- Ends every ailment named in the list; true when any ended.
function cure_all_of(names)
    local noticed = false
    for _, name in ipairs(names) do
        if cure(name) then noticed = true end
    end
    return noticed
end

-- Makes a cut shallower by the amount.
function close_cuts(amount)
    return set_cut(larger(0, player.cut - amount))
end

-- Makes an ailment last the number of turns longer, starting it when the player had none.
function worsen(name, turns)
    local a = ailments[name]
    return a.set(player[a.field] + turns)
end

-- Hit points and the cures that go with them: heal the amount, end the ailments of the list, and
-- close cuts by cut_amount (all of them when it is nil and "cut" is in the list).
function cure_wounds(amount, names, cut_amount)
    local noticed = heal_player(amount)
    if cure_all_of(names) then noticed = true end
    if cut_amount and close_cuts(cut_amount) then noticed = true end
    return noticed
end

-- Ailments that the player's resistances keep away -------------------------------------------------

-- Poisons the player for the turns unless poison is resisted.
function poison_player(turns)
    if player.resist_pois or player.oppose_pois > 0 then return false end
    return worsen("poisoned", turns)
end

-- Blinds the player unless blindness is resisted.
function blind_player(turns)
    if player.resist_blind then return false end
    return worsen("blind", turns)
end

-- Confuses the player unless confusion is resisted.
function confuse_player(turns)
    if player.resist_confu then return false end
    return worsen("confused", turns)
end

-- Frightens the player unless fear is resisted.
function frighten_player(turns)
    if player.resist_fear then return false end
    return worsen("afraid", turns)
end

-- Sends the player to sleep (paralysed) unless free action guards them.
function put_player_to_sleep(turns)
    if player.free_act then return false end
    return worsen("paralyzed", turns)
end

-- Timed gifts ------------------------------------------------------------------------------------

-- A timed state that a second dose lengthens: set_* speaks only when it starts, so a state that
-- is already running says that it will last longer.
local function prolong(set, current, turns)
    if current > 0 then
        set(current + turns)
        msg_print("効き目が長引いた気がする。")
        return true
    end
    return set(turns)
end

-- Speeds the player up; a second dose adds only a little to the time left.
function haste_player(turns)
    if player.fast > 0 then turns = 5 end
    return prolong(set_fast, player.fast, turns)
end

-- Heroism: a few hit points, no fear, and the heroic mood for the turns.
function make_hero(turns)
    local noticed = heal_player(10)
    if cure("afraid") then noticed = true end
    if prolong(set_hero, player.hero, turns) then noticed = true end
    return noticed
end

-- Berserk rage: more hit points than heroism, no fear, and the rage for the turns.
function make_berserk(turns)
    local noticed = heal_player(30)
    if cure("afraid") then noticed = true end
    if prolong(set_shero, player.shero, turns) then noticed = true end
    return noticed
end

-- Blessing for the turns.
function bless_player(turns)
    return prolong(set_blessed, player.blessed, turns)
end

-- Protection from evil for the turns.
function protect_from_evil(turns)
    return prolong(set_protevil, player.protevil, turns)
end

-- Sight of the invisible for the turns.
function see_invisible(turns)
    return prolong(set_tim_invis, player.tim_invis, turns)
end

-- Infravision for the turns.
function see_heat(turns)
    return prolong(set_tim_infra, player.tim_infra, turns)
end

local oppose_setters = {
    acid = set_oppose_acid, elec = set_oppose_elec, fire = set_oppose_fire,
    cold = set_oppose_cold, pois = set_oppose_pois,
}

-- Temporary resistance to one element ("acid", "elec", "fire", "cold", "pois") for the turns.
function resist_element(element, turns)
    return prolong(oppose_setters[element], player["oppose_" .. element], turns)
end

-- Stats, experience, nourishment, mana ------------------------------------------------------------

-- The six stats in order, for effects that touch all of them.
all_stats = { A_STR, A_INT, A_WIS, A_DEX, A_CON, A_CHR }

-- Restores one drained stat.
function restore_stat(stat)
    return do_res_stat(stat)
end

-- Restores every drained stat.
function restore_all_stats()
    local noticed = false
    for _, stat in ipairs(all_stats) do
        if do_res_stat(stat) then noticed = true end
    end
    return noticed
end

-- Raises one stat for good (and restores it).
function gain_stat(stat)
    return do_inc_stat(stat)
end

-- Drains one stat unless it is sustained (the message says so either way).
function drain_stat(stat)
    return do_dec_stat(stat)
end

-- Restores drained experience.
function restore_experience()
    if player.exp >= player.max_exp then return false end
    return restore_level()
end

-- Adds nourishment; the hunger messages tell the player how full they are now.
function nourish(amount)
    return set_food(player.food + amount)
end

-- Regains mana, all of it when amount is nil.
function restore_mana(amount)
    if player.csp >= player.msp then return false end
    local csp = player.msp
    if amount and player.csp + amount < player.msp then csp = player.csp + amount end
    player.csp = csp
    if csp == player.msp then player.csp_frac = 0 end
    player.redraw = bOr(player.redraw, PR_MANA)
    player.window = bOr(player.window, PW_PLAYER_0, PW_PLAYER_1)
    msg_print("頭がすっきりした。")
    return true
end

-- Detection and knowledge ------------------------------------------------------------------------

-- Runs the detections given and answers whether any found something (each speaks for itself).
function detect(...)
    return any_of(...)
end

-- Traps, doors and stairs of the map panel.
function detect_passages()
    return detect(detect_traps(), detect_doors(), detect_stairs())
end

-- The map of the surroundings, as if seen.
function map_surroundings()
    map_area()
    msg_print("周囲の地形が頭に浮かんだ。")
    return true
end

-- The whole level: its map and what lies on it.
function enlighten_level()
    msg_print("この階の姿が隅々まで見えるようになった。")
    wiz_lite()
    return true
end

-- Light and darkness -----------------------------------------------------------------------------

-- Lights the room or the surroundings, hurting monsters that shun light by damage.
function light_area(damage, radius)
    return lite_area(damage, radius)
end

-- Darkens the surroundings and blinds a player not guarded against it.
function darken_area(damage, radius)
    unlite_area(damage, radius)
    if not player.resist_blind and not player.resist_dark then blind_player(3 + randint(5)) end
    return true
end

-- Movement ---------------------------------------------------------------------------------------

-- A short jump within sight.
function phase_player(distance)
    msg_print("体が一瞬揺らぎ、少し離れた場所に立っていた。")
    teleport_player(distance)
    return true
end

-- A long jump across the level.
function teleport_far(distance)
    msg_print("体がねじれ、遠くへ運ばれた。")
    teleport_player(distance)
    return true
end

-- Up or down one level at random (the game chooses and speaks).
function teleport_level()
    teleport_player_level()
    return true
end

-- Harm -------------------------------------------------------------------------------------------

-- Damage from within, with the message first and the killer's name for the death screen.
function hurt_player(message_text, damage, killer)
    msg_print(message_text)
    take_hit(damage, killer)
    return true
end

-- Calls monsters of the kind (0 for any) next to the player, count times; true when any came.
function summon_near_player(kind, count)
    local came = false
    for _ = 1, count do
        if summon_specific(player.py, player.px, player.depth, kind) then came = true end
    end
    if came then
        msg_print("周りに何者かが現れた！")
    end
    return came
end

-- Effects of the devices and activations ---------------------------------------------------------

-- Resistance to the four elements and poison at once, for the turns.
function resist_elements(turns)
    return any_of(resist_element("acid", turns), resist_element("elec", turns),
        resist_element("fire", turns), resist_element("cold", turns), resist_element("pois", turns))
end
