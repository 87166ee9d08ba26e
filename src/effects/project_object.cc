// What an element does to the objects lying on one grid: which it destroys, which it spares, and the
// chests whose traps it springs loose.
#include "effects/project_effects.h"

#include <iterator>

#include "dungeon/cave.h"
#include "dungeon/map_display.h"
#include "effects/elements.h"
#include "effects/project.h"
#include "object/object.h"
#include "object/object_list.h"
#include "object/object_name.h"
#include "term/message.h"

namespace {

constexpr const char *MELTS = "溶けた！";
constexpr const char *BREAKS = "壊れた！";
constexpr const char *BURNS = "燃え上がった！";
constexpr const char *SHATTERS = "砕け散った！";

constexpr int NO_ELEMENT = -1;

// One test of an element against an object: the object is destroyed when the test holds, unless the
// element is named and the object ignores it.
struct harm_test {
    bool (*hurts)(const object_type *o);
    int element;  // whose IGNORE_ flag protects, or NO_ELEMENT
    const char *note;
};

struct floor_harm {
    int typ;
    harm_test first, then;  // a later test that holds replaces the result of the first
};

bool always(const object_type *) { return true; }
bool cursed(const object_type *o) { return cursed_p(o); }

constexpr harm_test acid{object_hurt_by_acid, ELEMENT_ACID, MELTS};
constexpr harm_test elec{object_hurt_by_elec, ELEMENT_ELEC, BREAKS};
constexpr harm_test fire{object_hurt_by_fire, ELEMENT_FIRE, BURNS};
constexpr harm_test cold{object_hurt_by_cold, ELEMENT_COLD, SHATTERS};
constexpr harm_test frost{object_hurt_by_cold, NO_ELEMENT, SHATTERS};  // nothing ignores being smashed
constexpr harm_test none{nullptr, NO_ELEMENT, nullptr};

constexpr floor_harm floor_harms[] = {
    {GF_ACID, acid, none},
    {GF_ELEC, elec, none},
    {GF_FIRE, fire, none},
    {GF_COLD, cold, none},
    {GF_PLASMA, fire, elec},
    {GF_METEOR, fire, cold},
    {GF_ICE, frost, none},
    {GF_FORCE, frost, none},
    {GF_SOUND, frost, none},
    {GF_SHARD, frost, none},
    {GF_MANA, {always, NO_ELEMENT, BREAKS}, none},
    {GF_HOLY_ORB, {cursed, NO_ELEMENT, BREAKS}, none},
};

const floor_harm *harm_of(int typ) {
    for (const floor_harm &h : floor_harms)
        if (h.typ == typ) return &h;
    return nullptr;
}

struct verdict {
    bool kill = false, ignore = false;
    const char *note = nullptr;
};

void apply_test(const harm_test &t, const object_type *o, verdict *v) {
    if (!t.hurts || !t.hurts(o)) return;
    v->kill = true;
    v->ignore = t.element != NO_ELEMENT && object_ignores(t.element, o);
    v->note = t.note;
}

// Disarming elements open a chest's lock and spring its traps harmlessly.
bool disarm_chest(object_type *o) {
    if (o->tval != TV_CHEST || o->pval <= 0) return false;
    o->pval = static_cast<int16_t>(-o->pval);
    object_known(o);
    if (!o->marked) return false;
    msg_print("カチッと音がした！");
    return true;
}

}  // namespace

bool project_object_effect(int who, int r, int y, int x, int dam, int typ) {
    const floor_harm *harm = harm_of(typ);
    bool noticed = false;
    for (int o_idx = grid_object[y][x], next; o_idx; o_idx = next) {
        object_type *o = &o_list[o_idx];
        next = o->next_o_idx;
        if (typ == GF_KILL_DOOR || typ == GF_KILL_TRAP) {
            if (disarm_chest(o)) noticed = true;
            continue;
        }
        if (!harm) continue;
        verdict v;
        apply_test(harm->first, o, &v);
        apply_test(harm->then, o, &v);
        if (!v.kill) continue;
        char name[160] = "";
        if (o->marked) {
            noticed = true;
            object_desc(name, sizeof(name), o, false, 0);
        }
        if (artifact_p(o) || v.ignore) {
            if (o->marked) msg_print_fmt("しかし床上の%sには影響がなかった！", name);
            continue;
        }
        if (o->marked) message_fmt(MSG_DESTROY, 0, "床上の%sが%s", name, v.note);
        delete_object_idx(o_idx);
        redraw_grid(y, x);
    }
    return noticed;
}
