// Object names in both languages by what is known, with counts, flavours, bonuses and braces.
#include "object/object_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "foundation/jp_text.h"
#include "foundation/text_store.h"
#include "object/flavor.h"
#include "object/object_constants.h"
#include "object/object_fixture.h"
#include "object/object_flags.h"
#include "player/player.h"
#include "term/options.h"

namespace {

// Builds objects in a chosen state of knowledge and compares their whole names, in Japanese and
// English, with the expected text. A table pairs those names with builder functions that adjust
// the shared kinds before making an object, and since such changes would carry over, the fixture
// is rebuilt before each row. Smaller tests cover counts and articles, chest states, cutting at a
// byte limit, the expansion of % marks in inscriptions, and the letters that stand for slots.
struct name_test : object_test {
    void SetUp() override {
        object_test::SetUp();
        std::strcpy(scroll_titles[SV_SCROLL_LIGHT], "ab bek");
        std::strcpy(scroll_titles_kana[SV_SCROLL_LIGHT], "アブ ベク");
        set_option(OPT_show_flavors, true);
    }
    // The limit handed to the describer is separate from the real 512-byte buffer, so a test can
    // force a cut with a small size, which must not exceed 512. The buffer starts uninitialised,
    // so the describer has to terminate the text even at size 1.
    std::string name(const object_type &o, int mode, bool english = false, bool prefix = true, size_t size = 160) {
        char buffer[512];
        if (english) object_desc_english(buffer, size, &o, prefix, mode);
        else object_desc_japanese(buffer, size, &o, prefix, mode);
        return buffer;
    }
    using object_test::name;
};

// Modes add up: 0 gives the bare name, 1 adds dice and bonuses, 2 adds charges, fuel and pval
// powers, and 3 adds the notes in braces. One arrow is 狩りの矢 at 0 and 狩りの矢(1d9) at 1.
struct name_case {
    const char *japanese;
    const char *english;  // nullptr: not checked
    int mode;
    std::function<object_type(name_test &)> build;
};

TEST_F(name_test, NamesByFamilyAndKnowledge) {
    const name_case cases[] = {
        {"3本の 狩りの矢", "3 Hunting Arrows", 0, [](name_test &t) { return t.make(K_ARROW, 3); }},
        {"狩りの矢(1d9)", "a Hunting Arrow (1d9)", 1, [](name_test &t) { return t.make(K_ARROW); }},
        {"★潮守りのダガー(1d4)(+3,-1)", "The Dagger of the Tidewarden (1d4) (+3,-1)", 1,
         [](name_test &t) {
             object_type o = t.make(K_SWORD);
             o.name1 = A_BLADE;
             // Without this flag the artifact's name and bonuses stay hidden; the row below that
             // leaves it out gets just the base name.
             o.ident = IDENT_KNOWN;
             o.to_h = 3;
             o.to_d = -1;
             return o;
         }},
        {"★ダガー『鴎鳴き』", "The Dagger 'Gullcry'", 0,
         [](name_test &t) {
             object_type o = t.make(K_SWORD);
             o.name1 = A_QUOTED;
             o.ident = IDENT_KNOWN;
             return o;
         }},
        {"ダガー(1d4)", "a Dagger (1d4)", 1,  // an unknown artifact is named as its base
         [](name_test &t) {
             object_type o = t.make(K_SWORD);
             o.name1 = A_QUOTED;
             // The bonus is set but must not show while the object is unidentified.
             o.to_h = 5;
             return o;
         }},
        {"2本の 燠火の狩りの矢(1d9)(+0,+4)", "2 Hunting Arrows of Embers (1d9) (+0,+4)", 1,
         [](name_test &t) {
             object_type o = t.make(K_ARROW, 2);
             o.name2 = E_FLAME;
             o.ident = IDENT_KNOWN;
             o.to_d = 4;
             return o;
         }},
        {"ダガー(番人)", "a Dagger (Warden)", 0,
         [](name_test &t) {
             object_type o = t.make(K_SWORD);
             o.name2 = E_WARDEN;
             o.ident = IDENT_KNOWN;
             return o;
         }},
        {"濁った薬", "a Cloudy Potion", 0, [](name_test &t) { return t.make(K_WATER); }},
        {"濁った水の入ったビン", "a Cloudy Potion of Water", 0,
         [](name_test &t) {
             // Awareness belongs to the kind, not to the single object, so it is set in the table
             // before the name is asked for.
             t.kinds[K_WATER].aware = true;
             return t.make(K_WATER);
         }},
        {"青白い毒薬", nullptr, 0,
         [](name_test &t) {
             t.kinds[K_POISON].aware = true;
             return t.make(K_POISON);
         }},
        {"2服の 墨色の霧ウリジュース", "2 Inky Potions of Mistmelon Juice", 0,
         [](name_test &t) {
             t.kinds[K_MISTMELON].aware = true;
             return t.make(K_MISTMELON, 2);
         }},
        {"琥珀色の軽傷の治療の薬", "an Amber Potion of Cure Light Wounds", 0,
         [](name_test &t) {
             t.kinds[K_CURE].aware = true;
             return t.make(K_CURE);
         }},
        {"軽傷の治療の薬", nullptr, 0,  // flavours hidden once aware
         [](name_test &t) {
             t.kinds[K_CURE].aware = true;
             t.set_option(OPT_show_flavors, false);
             return t.make(K_CURE);
         }},
        {"\"アブ ベク\"と書かれた巻物", "a Scroll titled \"ab bek\"", 0, [](name_test &t) { return t.make(K_SCROLL); }},
        {"\"アブ ベク\"と書かれた光の巻物", "a Scroll titled \"ab bek\" of Light", 0,
         [](name_test &t) {
             t.kinds[K_SCROLL].aware = true;
             return t.make(K_SCROLL);
         }},
        {"斑点のある毒キノコ", "a Spotted Mushroom of Poison", 0,
         [](name_test &t) {
             t.kinds[K_MUSHROOM].aware = true;
             return t.make(K_MUSHROOM);
         }},
        {"5切れの 燻製ウナギ", nullptr, 0,
         [](name_test &t) {
             // The sub-type picks the Japanese counter: with this one, five are 5切れ, while plain
             // rations are counted with 個.
             t.kinds[K_RATION].sval = SV_FOOD_SMOKED_EEL;
             // Called with text alone, name is the base fixture's overload, not the describing
             // helper above.
             t.kinds[K_RATION].jp_name = t.name("燻製ウナギ");
             object_type o = t.make(K_RATION, 5);
             return o;
         }},
        {"12個の 保存食", "12 Rations of Food", 0, [](name_test &t) { return t.make(K_RATION, 12); }},
        {"2冊の 呪文書[灯火の手習い]", "2 Books of Magic Spells [Lamplight Exercises]", 0,
         [](name_test &t) { return t.make(K_MAGIC_BOOK, 2); }},
        {"銅", "copper", 3, [](name_test &t) { return t.make(K_GOLD, 7); }},
        {"長弓(x3)", "a Long Bow (x3)", 1, [](name_test &t) { return t.make(K_BOW); }},
        {"2つの 松明(2500ターンの寿命)", "2 Wooden Torches (with 2500 turns of light)", 2,
         [](name_test &t) {
             object_type o = t.make(K_TORCH, 2);
             o.pval = 2500;
             return o;
         }},
        {"守りのオパールの指輪[+5]", "an Opal Ring of Protection [+5]", 1,
         [](name_test &t) {
             t.kinds[K_RING].aware = true;
             object_type o = t.make(K_RING);
             o.ident = IDENT_KNOWN;
             o.to_a = 5;
             return o;
         }},
        {"★塩の守り", "The Protection of Brine", 0,  // an aware artifact ring is named by its kind
         [](name_test &t) {
             t.kinds[K_RING].aware = true;
             object_type o = t.make(K_RING);
             o.name1 = A_RING;
             o.ident = IDENT_KNOWN;
             return o;
         }},
        {"マジック・ミサイルの流木の魔法棒(5回分)", "a Driftwood Wand of Magic Missile (5 charges)", 2,
         [](name_test &t) {
             t.kinds[K_WAND].aware = true;
             object_type o = t.make(K_WAND);
             o.ident = IDENT_KNOWN;
             o.pval = 5;
             return o;
         }},
        {"3本の 照明の真鍮のロッド(2本 充填中)", "3 Brass Rods of Illumination (2 charging)", 2,
         [](name_test &t) {
             t.kinds[K_ROD].aware = true;
             object_type o = t.make(K_ROD, 3);
             o.ident = IDENT_KNOWN;
             // One timer serves the whole stack: 15 turns left are shown as two of the three rods
             // charging.
             o.timeout = 15;
             return o;
         }},
        {"照明の真鍮のロッド(充填中)", "a Brass Rod of Illumination (charging)", 2,
         [](name_test &t) {
             t.kinds[K_ROD].aware = true;
             object_type o = t.make(K_ROD);
             o.ident = IDENT_KNOWN;
             o.timeout = 1;
             return o;
         }},
        {"ローブ[2]", "a Robe [2]", 1,
         [](name_test &t) {
             object_type o = t.make(K_ARMOUR);
             o.ac = 2;
             o.to_a = 3;
             return o;
         }},
        {"ローブ[2,+3] (隠密+2)", "a Robe [2,+3] (+2 to stealth)", 2,
         [](name_test &t) {
             t.kinds[K_ARMOUR].flags1 = TR1_STEALTH;
             object_type o = t.make(K_ARMOUR);
             o.ident = IDENT_KNOWN;
             o.ac = 2;
             o.to_a = 3;
             o.pval = 2;
             return o;
         }},
        {"ダガー(1d4)(+0,+0) (攻撃+1)", "a Dagger (1d4) (+0,+0) (+1 attack)", 2,
         [](name_test &t) {
             t.kinds[K_SWORD].flags1 = TR1_BLOWS;
             object_type o = t.make(K_SWORD);
             o.ident = IDENT_KNOWN;
             o.pval = 1;
             return o;
         }},
        {"ダガー(1d4)(+0,+0) (-2)", "a Dagger (1d4) (+0,+0) (-2)", 2,
         [](name_test &t) {
             t.kinds[K_SWORD].flags1 = TR1_BLOWS;
             // This flag keeps the number but drops the word for it, so the attack penalty prints
             // as a plain (-2).
             t.kinds[K_SWORD].flags3 = TR3_HIDE_TYPE;
             object_type o = t.make(K_SWORD);
             o.ident = IDENT_KNOWN;
             o.pval = -2;
             return o;
         }},
        {"軽傷の治療の薬", "a Potion of Cure Light Wounds", 3,  // as bought: no flavour
         [](name_test &t) {
             object_type o = t.make(K_CURE);
             // IDENT_STORE alone is enough to show the real name, although the kind is not aware.
             o.ident = IDENT_STORE;
             return o;
         }},
        {"琥珀色の薬{未判明}", "an Amber Potion {tried}", 3,
         [](name_test &t) {
             t.kinds[K_CURE].tried = true;
             return t.make(K_CURE);
         }},
        {"琥珀色の薬{@q1,未判明}", "an Amber Potion {@q1, tried}", 3,
         [](name_test &t) {
             t.kinds[K_CURE].tried = true;
             object_type o = t.make(K_CURE);
             // The player's own note comes before the automatic one, joined by a bare comma in
             // Japanese and a comma with a space in English.
             o.note = text_store_add("@q1");
             return o;
         }},
        {"ダガー(1d4){上質}", "a Dagger (1d4) {good}", 3,
         [](name_test &t) {
             object_type o = t.make(K_SWORD);
             // discount does double duty: INSCRIP_ values are feelings shown as words, while a
             // plain 20, as in the last row, is a price cut in per cent.
             o.discount = INSCRIP_GOOD;
             return o;
         }},
        {"ダガー(1d4)", nullptr, 3,
         [](name_test &t) {
             object_type o = t.make(K_SWORD);
             o.discount = INSCRIP_NULL;
             return o;
         }},
        {"ダガー(1d4)(+0,+0){呪われている}", "a Dagger (1d4) (+0,+0) {cursed}", 3,
         [](name_test &t) {
             object_type o = t.make(K_SWORD);
             o.ident = IDENT_KNOWN | IDENT_CURSED;
             return o;
         }},
        {"流木の魔法棒{空}", "a Driftwood Wand {empty}", 3,
         [](name_test &t) {
             object_type o = t.make(K_WAND);
             o.ident = IDENT_EMPTY;
             return o;
         }},
        {"ダガー(1d4){20%引き}", "a Dagger (1d4) {20% off}", 3,
         [](name_test &t) {
             object_type o = t.make(K_SWORD);
             o.discount = 20;
             return o;
         }},
    };
    for (const name_case &c : cases) {
        SCOPED_TRACE(c.japanese);
        // gtest has already run SetUp once, so the fixture is taken down before it is built again,
        // and gtest takes down the last round. Otherwise the K_SWORD flags set for the attack row
        // would still be there for the later daggers.
        TearDown();
        SetUp();
        object_type o = c.build(*this);
        EXPECT_EQ(name(o, c.mode), c.japanese);
        if (c.english) {
            EXPECT_EQ(name(o, c.mode, true), c.english);
        }
        EXPECT_FALSE(op_ptr->opt[OPT_english_object]);  // the forced language is put back
    }
}

TEST_F(name_test, CountsAndArticles) {
    object_type arrows = make(K_ARROW, 3);
    set_option(OPT_old_way_of_qel, true);
    EXPECT_EQ(name(arrows, 0), "3 狩りの矢");
    set_option(OPT_old_way_of_qel, false);
    EXPECT_EQ(name(arrows, 0, false, false), "狩りの矢");
    object_type one = make(K_ARROW);
    EXPECT_EQ(name(one, 0), "狩りの矢");
    EXPECT_EQ(name(one, 0, true, false), "Hunting Arrow");
    object_type none = make(K_ARROW, 0);
    EXPECT_EQ(name(none, 0, true), "Hunting Arrows");
    object_type robe = make(K_ARMOUR, 2);
    // In an English name & marks the place of the article or number and ~ that of the plural
    // ending. The robe already exists, so this works because the name is looked up through its
    // kind at describing time.
    kinds[K_ARMOUR].name = object_test::name("& Oilskin Coat~");
    EXPECT_EQ(name(robe, 0, true), "2 Oilskin Coats");
    kinds[K_ARMOUR].name = object_test::name("& Fogbrush~");
    EXPECT_EQ(name(robe, 0, true), "2 Fogbrushes");
    robe.number = 1;
    kinds[K_ARMOUR].name = object_test::name("& Iron Sash~");
    EXPECT_EQ(name(robe, 0, true), "an Iron Sash");
}

TEST_F(name_test, ChestStates) {
    // pval carries the state: 0 is empty, a positive value stands for a lock or trap, and a
    // negative one for the same thing dealt with, so 6 is locked and -6 unlocked, 1 a gas trap and
    // -1 disarmed. Different codes can share a label, as 1 and 19 do.
    const std::pair<int, const char *> rows[] = {
        {0, "小さな木箱(空)"},        {-1, "小さな木箱(解除済)"},     {-6, "小さな木箱(非施錠)"},
        {6, "小さな木箱(施錠)"},      {2, "小さな木箱(毒針)"},        {1, "小さな木箱(ガス・トラップ)"},
        {19, "小さな木箱(ガス・トラップ)"}, {25, "小さな木箱(爆発装置)"}, {15, "小さな木箱(召喚のルーン)"},
        {12, "小さな木箱(マルチ・トラップ)"}, {90, "小さな木箱(マルチ・トラップ)"},
    };
    for (auto [pval, expected] : rows) {
        object_type chest = make(K_CHEST);
        chest.pval = static_cast<int16_t>(pval);
        // An unidentified chest must not give its state away, whatever pval holds.
        EXPECT_EQ(name(chest, 1), "小さな木箱") << pval;
        chest.ident = IDENT_KNOWN;
        EXPECT_EQ(name(chest, 1), expected) << pval;
    }
    object_type locked = make(K_CHEST);
    locked.pval = 6;
    locked.ident = IDENT_KNOWN;
    EXPECT_EQ(name(locked, 1, true), "a Small Wooden Chest (Locked)");
}

TEST_F(name_test, CutsNeverSplitACharacter) {
    object_type water = make(K_WATER);
    kinds[K_WATER].aware = true;
    // The full name is ten two-byte characters, so it needs 21 bytes with the terminator. The
    // sizes run from the terminator alone to more than enough.
    for (size_t size = 1; size <= 24; ++size) {
        std::string shown = name(water, 0, false, true, size);
        EXPECT_LT(shown.size(), size);
        EXPECT_EQ(std::string("濁った水の入ったビン").compare(0, shown.size(), shown), 0) << size;
    }

    // A long inscription stops short of the end; the braces still close.
    std::string long_note;
    for (int i = 0; i < 60; ++i) long_note += "潮";
    object_type cure = make(K_CURE);
    cure.note = text_store_add(long_note.c_str());
    std::string shown = name(cure, 3, false, true, 80);
    EXPECT_LE(shown.size(), 79u);
    EXPECT_EQ(shown.substr(shown.size() - 1), "}");
    EXPECT_EQ(shown.compare(0, 13, "琥珀色の薬{潮"), 0);
    // Takes off the 11 bytes up to the opening brace and the one closing brace. A full 79 bytes
    // would leave 67, which is odd, so at most 66 bytes, or 33 characters of the note, can fit.
    size_t body = shown.size() - std::strlen("琥珀色の薬{") - 1;
    EXPECT_EQ(body % 2, 0u);  // whole characters only
}

TEST_F(name_test, InscriptionsExpandKnownPowers) {
    object_type blade = make(K_SWORD);
    blade.name1 = A_BLADE;
    blade.ident = IDENT_KNOWN;
    char out[128];
    // The note holds %all, a slash that is copied as it stands, and a bare %, which gives a single
    // space at this stage.
    blade.note = text_store_add("%all/%");
    expand_inscription(out, sizeof(out), &blade);
    EXPECT_STREQ(out, "+腕/ ");  // before full identification only the pval powers show

    blade.ident |= IDENT_MENTAL;
    expand_inscription(out, sizeof(out), &blade);
    EXPECT_STREQ(out, "+腕r火;視/邪/+腕r火;視/邪");

    artifacts[A_BLADE].flags1 = 0;
    // Immunity covers the plain resistance to the same element, so fire shows once, as *火, and
    // only cold is listed under r.
    artifacts[A_BLADE].flags2 = TR2_IM_FIRE | TR2_RES_FIRE | TR2_RES_COLD;
    artifacts[A_BLADE].flags3 = TR3_FREE_ACT;
    blade.note = text_store_add("x%ally");
    expand_inscription(out, sizeof(out), &blade);
    EXPECT_STREQ(out, "x*火r冷;麻y");
    artifacts[A_BLADE].flags2 = 0;
    expand_inscription(out, sizeof(out), &blade);
    EXPECT_STREQ(out, "x麻y");  // nothing before it: no separator

    // Four bytes hold x, the two bytes of 麻 and the terminator, so y is dropped.
    expand_inscription(out, 4, &blade);
    EXPECT_STREQ(out, "x麻");
}

TEST_F(name_test, SlotLabels) {
    EXPECT_EQ(index_to_label(0), 'a');
    EXPECT_EQ(index_to_label(23), 'x');
    // Letters start again at a for the equipment, so a letter alone does not tell which list is
    // meant.
    EXPECT_EQ(index_to_label(SLOT_WEAPON), 'a');
    EXPECT_EQ(index_to_label(SLOT_FEET), 'l');
    // The slots are global, so they are emptied here and again at the end to leave nothing for
    // other tests. Setting k_idx alone makes a slot count as filled.
    for (object_type &slot : pack_items) slot = object_type{};
    pack_items[2].k_idx = K_SWORD;
    pack_items[SLOT_WEAPON].k_idx = K_SWORD;
    pack_items[SLOT_FEET].k_idx = K_ARMOUR;
    EXPECT_EQ(label_to_inven('c'), 2);
    // A letter in range still gives -1 when its slot is empty. Capitals are not folded, and y lies
    // past the pack.
    EXPECT_EQ(label_to_inven('d'), -1);
    EXPECT_EQ(label_to_inven('C'), -1);
    EXPECT_EQ(label_to_inven('y'), -1);
    EXPECT_EQ(label_to_equip('a'), SLOT_WEAPON);
    EXPECT_EQ(label_to_equip('l'), SLOT_FEET);
    EXPECT_EQ(label_to_equip('b'), -1);
    EXPECT_EQ(label_to_equip('m'), -1);
    EXPECT_EQ(label_to_equip('A'), -1);
    for (object_type &slot : pack_items) slot = object_type{};
}

}  // namespace
