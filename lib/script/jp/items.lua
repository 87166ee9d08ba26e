-- What using an object does: eating, quaffing, reading, using a staff, aiming a wand, zapping a
-- rod, and activating what is worn.
--
-- item_use[family][sub-type] is the use of one kind: a function of the object that applies the
-- effect and answers two booleans, whether the use made the kind known and whether the object was
-- used up (a scroll read, a charge spent, a rod set recharging). Each family's file fills its own
-- row: food.lua, potion.lua, scroll.lua, staff.lua, wand.lua, rod.lua.
--
-- Anything else reaching use_object is a worn object being activated: activation.lua sets
-- item_activate(o), which finds the activation (the artifact's ACT_ number, or the kind's own for
-- the kinds that activate) in activations[ACT_ number] = { use = function(o) ... end,
-- describe = function(o) ... end }.
--
-- Effects that more than one kind or spell applies (healing, curing, detection) live once in
-- effects.lua.

item_use = {}
activations = {}

-- The row of a family, made on first use so the family files can fill theirs in any order.
function item_family(tval)
    local row = item_use[tval]
    if not row then
        row = {}
        item_use[tval] = row
    end
    return row
end

-- A family with a row is used by its row alone: a kind missing from it does nothing (the game's
-- default), rather than being taken for a worn object to activate.
hooks.use_object = function(o)
    local row = item_use[o.tval]
    if row then
        local use = row[o.sval]
        if use then
            return use(o)
        end
        return false, false
    end
    if item_activate then
        return item_activate(o)
    end
    return false, false
end
