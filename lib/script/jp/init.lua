-- The game's scripts start here. The game calls notify_event_hook with a hook's name and its
-- arguments; the hook's function in the table hooks answers it. The item, spell and store scripts
-- each add their hooks in files of their own, loaded below. A hook nobody answers returns nothing,
-- which gives the game's own default.

hooks = {}

function notify_event_hook(name, ...)
    local hook = hooks[name]
    if hook then
        return hook(...)
    end
end

-- Runs another script of this folder.
function load_script(name)
    return script_do_file(build_script_path(name))
end

-- The files of the families, in the order they are loaded; each fills its rows of hooks.
scripts = {
    "effects.lua",
    "items.lua",
    "food.lua",
    "scroll.lua",
    "potion.lua",
    "device.lua",
    "staff.lua",
    "wand.lua",
    "rod.lua",
    "activation.lua",
    "spells.lua",
    "magic.lua",
    "prayer.lua",
    "store.lua",
}

for _, name in ipairs(scripts) do
    load_script(name)
end
