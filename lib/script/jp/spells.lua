-- The spell books of both realms and how their spells are found, named, described and cast.
--
-- realms[book family] is one realm, filled by its own file (magic.lua for TV_MAGIC_BOOK, prayer.lua
-- for TV_PRAYER_BOOK):
--   books[sub-type]  the spell numbers at positions 0-8 of that book, in order (a list of at most
--                    nine numbers; a position past the list is empty);
--   spells[number]   { name = "...", info = function() return "..." end, cast = function() ... end }
--                    for numbers 0-63: the name shown in lists and messages, the short effect text
--                    of the list's last column (worked out from the caster's level when the effect
--                    grows with it), and the effect, which answers true when the spell was cast and
--                    false when the player cancelled it (no time, no mana).

realms = {}

-- The realm of a book family, made on first use.
function realm_of(tval)
    local realm = realms[tval]
    if not realm then
        realm = { books = {}, spells = {} }
        realms[tval] = realm
    end
    return realm
end

local function spell_of(tval, number)
    local realm = realms[tval]
    return realm and realm.spells[number]
end

hooks.get_spell_index = function(book, position)
    local realm = realms[book.tval]
    local list = realm and realm.books[book.sval]
    local number = list and list[position + 1]
    return number or -1
end

hooks.get_spell_name = function(tval, number)
    local spell = spell_of(tval, number)
    return spell and spell.name or ""
end

hooks.get_spell_info = function(tval, number)
    local spell = spell_of(tval, number)
    if spell and spell.info then
        return spell.info()
    end
    return ""
end

hooks.cast_spell = function(tval, number)
    local spell = spell_of(tval, number)
    if spell and spell.cast then
        return spell.cast()
    end
    return false
end
