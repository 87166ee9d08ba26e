// The window front end's sounds: each message type's sound name, and the files "sound.cfg" lists.
// The file is a settings file with one group, [Sound]; each key is a sound name and its value
// names up to 16 files in the sound directory, separated by blanks.
#include "platform/linux/sounds.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "term/message_types.h"

namespace {

// Maps message types to sound names and sound names to playable files. read_sound_list turns each
// key of the settings file into a type through the name table and keeps the paths of the files
// that exist, in a list indexed by type. pick_sound then takes one path from that list by a number
// the caller supplies. The table is indexed directly by type, so its rows must stand in type
// order, which is checked when the program is built.
struct sound_entry {
    int type;
    const char *name;
};

// A new message type needs a row at its own index. An empty name marks a type without a sound of
// its own, which no key in the settings file can reach.
constexpr sound_entry SOUND_NAMES[] = {
    {MSG_GENERIC, ""}, {MSG_BELL, "bell"}, {MSG_HIT, "hit"}, {MSG_MISS, "miss"}, {MSG_FLEE, "flee"},
    {MSG_DROP, "drop"}, {MSG_KILL, "kill"}, {MSG_LEVEL, "level"}, {MSG_DEATH, "death"}, {MSG_STUDY, "study"},
    {MSG_TELEPORT, "teleport"}, {MSG_SHOOT, "shoot"}, {MSG_QUAFF, "quaff"}, {MSG_ZAP, "zap_rod"},
    {MSG_WALK, "walk"}, {MSG_TPOTHER, "tpother"}, {MSG_HITWALL, "hitwall"}, {MSG_EAT, "eat"},
    {MSG_STORE1, "store1"}, {MSG_STORE2, "store2"}, {MSG_STORE3, "store3"}, {MSG_STORE4, "store4"},
    {MSG_DIG, "dig"}, {MSG_OPENDOOR, "opendoor"}, {MSG_SHUTDOOR, "shutdoor"}, {MSG_TPLEVEL, "tplevel"},
    {MSG_SCROLL, "scroll"}, {MSG_ACT_ARTIFACT, "act_artifact"}, {MSG_USE_STAFF, "use_staff"},
    {MSG_DESTROY, "destroy"}, {MSG_MON_HIT, "mon_hit"}, {MSG_MON_TOUCH, "mon_touch"},
    {MSG_MON_PUNCH, "mon_punch"}, {MSG_MON_KICK, "mon_kick"}, {MSG_MON_CLAW, "mon_claw"},
    {MSG_MON_BITE, "mon_bite"}, {MSG_MON_STING, "mon_sting"}, {MSG_MON_BUTT, "mon_butt"},
    {MSG_MON_CRUSH, "mon_crush"}, {MSG_MON_ENGULF, "mon_engulf"}, {MSG_MON_CRAWL, "mon_crawl"},
    {MSG_MON_DROOL, "mon_drool"}, {MSG_MON_SPIT, "mon_spit"}, {MSG_MON_GAZE, "mon_gaze"},
    {MSG_MON_WAIL, "mon_wail"}, {MSG_MON_SPORE, "mon_spore"}, {MSG_MON_BEG, "mon_beg"},
    {MSG_MON_INSULT, "mon_insult"}, {MSG_MON_MOAN, "mon_moan"}, {MSG_RECOVER, "recover"},
    {MSG_BLIND, "blind"}, {MSG_CONFUSED, "confused"}, {MSG_POISONED, "poisoned"}, {MSG_AFRAID, "afraid"},
    {MSG_PARALYZED, "paralyzed"}, {MSG_DRUGGED, "drugged"}, {MSG_SPEED, "speed"}, {MSG_SLOW, "slow"},
    {MSG_SHIELD, "shield"}, {MSG_BLESSED, "blessed"}, {MSG_HERO, "hero"}, {MSG_BERSERK, "berserk"},
    {MSG_PROT_EVIL, "prot_evil"}, {MSG_INVULN, "invuln"}, {MSG_SEE_INVIS, "see_invis"},
    {MSG_INFRARED, "infrared"}, {MSG_RES_ACID, "res_acid"}, {MSG_RES_ELEC, "res_elec"},
    {MSG_RES_FIRE, "res_fire"}, {MSG_RES_COLD, "res_cold"}, {MSG_RES_POIS, "res_pois"}, {MSG_STUN, "stun"},
    {MSG_CUT, "cut"}, {MSG_STAIRS_UP, "stairs_up"}, {MSG_STAIRS_DOWN, "stairs_down"},
    {MSG_STORE_ENTER, "store_enter"}, {MSG_STORE_LEAVE, "store_leave"}, {MSG_STORE_HOME, "store_home"},
    {MSG_MONEY1, "money1"}, {MSG_MONEY2, "money2"}, {MSG_MONEY3, "money3"}, {MSG_SHOOT_HIT, "shoot_hit"},
    {MSG_STORE5, "store5"}, {MSG_LOCKPICK, "lockpick"}, {MSG_DISARM, "disarm"},
    {MSG_IDENT_BAD, "identify_bad"}, {MSG_IDENT_EGO, "identify_ego"}, {MSG_IDENT_ART, "identify_art"},
    {MSG_BR_ELEC, "breathe_elec"}, {MSG_BR_FROST, "breathe_frost"}, {MSG_BR_ACID, "breathe_acid"},
    {MSG_BR_GAS, "breathe_gas"}, {MSG_BR_FIRE, "breathe_fire"}, {MSG_BR_CONF, "breathe_confusion"},
    {MSG_BR_DISENCHANT, "breathe_disenchant"}, {MSG_BR_CHAOS, "breathe_chaos"},
    {MSG_BR_SHARDS, "breathe_shards"}, {MSG_BR_SOUND, "breathe_sound"}, {MSG_BR_LIGHT, "breathe_light"},
    {MSG_BR_DARK, "breathe_dark"}, {MSG_BR_NETHER, "breathe_nether"}, {MSG_BR_NEXUS, "breathe_nexus"},
    {MSG_BR_TIME, "breathe_time"}, {MSG_BR_INERTIA, "breathe_inertia"}, {MSG_BR_GRAVITY, "breathe_gravity"},
    {MSG_BR_PLASMA, "breathe_plasma"}, {MSG_BR_FORCE, "breathe_force"}, {MSG_SUM_MONSTER, "summon_monster"},
    {MSG_SUM_ANGEL, "summon_angel"}, {MSG_SUM_UNDEAD, "summon_undead"}, {MSG_SUM_ANIMAL, "summon_animal"},
    {MSG_SUM_SPIDER, "summon_spider"}, {MSG_SUM_HOUND, "summon_hound"}, {MSG_SUM_HYDRA, "summon_hydra"},
    {MSG_SUM_DEMON, "summon_demon"}, {MSG_SUM_DRAGON, "summon_dragon"},
    {MSG_SUM_HI_UNDEAD, "summon_gr_undead"}, {MSG_SUM_HI_DRAGON, "summon_gr_dragon"},
    {MSG_SUM_HI_DEMON, "summon_gr_demon"}, {MSG_SUM_WRAITH, "summon_ringwraith"},
    {MSG_SUM_UNIQUE, "summon_unique"}, {MSG_WIELD, "wield"}, {MSG_CURSED, "cursed"},
    {MSG_PSEUDOID, "pseudo_id"}, {MSG_HUNGRY, "hungry"}, {MSG_NOTICE, "notice"},
    {MSG_CREATE_TRAP, "mon_create_trap"}, {MSG_SHRIEK, "mon_shriek"}, {MSG_CAST_FEAR, "mon_cast_fear"},
    {MSG_AMBIENT_DAY, "ambient_day"}, {MSG_AMBIENT_NITE, "ambient_nite"}, {MSG_AMBIENT_DNG1, "ambient_dng1"},
    {MSG_AMBIENT_DNG2, "ambient_dng2"}, {MSG_AMBIENT_DNG3, "ambient_dng3"},
    {MSG_AMBIENT_DNG4, "ambient_dng4"}, {MSG_AMBIENT_DNG5, "ambient_dng5"}, {MSG_HIT_GOOD, "hit_good"},
    {MSG_HIT_GREAT, "hit_great"}, {MSG_HIT_SUPERB, "hit_superb"}, {MSG_HIT_HI_GREAT, "hit_hi_great"},
    {MSG_HIT_HI_SUPERB, "hit_hi_superb"}, {MSG_SPELL, "cast_spell"}, {MSG_PRAYER, "pray_prayer"},
    {MSG_KILL_UNIQUE, "kill_unique"}, {MSG_KILL_KING, "kill_king"}, {MSG_DRAIN_STAT, "drain_stat"},
    {MSG_MULTIPLY, "multiply"}, {MSG_LOCKPICK_FAIL, "lockpick_fail"},
    {MSG_NOTHING_TO_OPEN, "nothing_to_open"}, {MSG_HITPOINT_WARN, "hitpoint_warn"},
};
// A type added without a row, or a row too many, stops the build here.
static_assert(std::size(SOUND_NAMES) == MESSAGE_TYPES);

// Row i must hold type i, because sound_name uses the type as the index. Two swapped rows would
// keep the size right and still give both types the wrong name.
constexpr bool names_in_type_order() {
    for (size_t i = 0; i < std::size(SOUND_NAMES); ++i)
        if (SOUND_NAMES[i].type != static_cast<int>(i)) return false;
    return true;
}
static_assert(names_in_type_order());

// The second loop stops at a, so a string of blanks gives an empty one. The casts matter because
// isspace is undefined for negative values, which bytes above 127 can be in a plain char. A
// carriage return at a line's end goes as well.
std::string trimmed(const std::string &s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Compares without regard to case, so "Bell" in the file finds "bell". Lengths are compared first,
// which keeps the loop inside both strings.
bool same_word(const std::string &a, const char *b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Gives -1 for an unknown name. Empty table names are passed over, so a line with nothing before
// its "=" matches no type.
int type_of(const std::string &name) {
    for (const sound_entry &e : SOUND_NAMES)
        if (e.name[0] && same_word(name, e.name)) return e.type;
    return -1;
}

// stat follows links, so a link to a regular file counts, while a directory or a missing file does
// not.
bool regular_file(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// A type outside the table gives an empty name, not a null pointer.
const char *sound_name(int type) { return type >= 0 && type < MESSAGE_TYPES ? SOUND_NAMES[type].name : ""; }

bool read_sound_list(const std::string &dir, sound_list &list) {
    // Every type gets an empty entry before the file is opened, so the list can be used even when
    // this returns false: pick_sound then finds nothing for any type.
    list.files.assign(MESSAGE_TYPES, {});
    std::ifstream in(dir + "/sound.cfg");
    if (!in) return false;
    bool in_sounds = false;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        // A comment mark counts only at the start of a line; later in a line it is part of the
        // value.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // For "[Sound]" the bracket closes at 6 and the five characters from 1 are compared.
            // Any other group, or a heading without its closing bracket, turns reading off until
            // the next heading.
            in_sounds = close != std::string::npos && same_word(trimmed(line.substr(1, close - 1)), "Sound");
            continue;
        }
        size_t eq = line.find('=');
        // Lines outside the group and lines without "=" are passed over, so one malformed line
        // does not spoil the rest.
        if (!in_sounds || eq == std::string::npos) continue;
        int type = type_of(trimmed(line.substr(0, eq)));
        if (type < 0) continue;
        std::vector<std::string> &files = list.files[type];
        // When a name comes twice, the later line replaces the earlier one, even if it lists no
        // file that exists.
        files.clear();
        std::istringstream names(line.substr(eq + 1));
        // The limit counts files kept, not names read, so a missing file takes no place from the
        // names after it.
        for (std::string name; names >> name && static_cast<int>(files.size()) < SOUND_FILES_MAX;) {
            std::string path = dir + "/" + name;
            if (regular_file(path)) files.push_back(path);
        }
    }
    return true;
}

// Gives a null pointer when the type is out of range or has no files. The result points into the
// list, so it holds only as long as the list is neither changed nor destroyed.
const std::string *pick_sound(const sound_list &list, int type, uint32_t choice) {
    if (type < 0 || type >= static_cast<int>(list.files.size()) || list.files[type].empty()) return nullptr;
    const std::vector<std::string> &files = list.files[type];
    // The remainder brings any number into range: with 3 files, a choice of 7 takes index 1. The
    // empty case has been dealt with above, so there is no division by zero.
    return &files[choice % files.size()];
}
