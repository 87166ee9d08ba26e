// The sentences about an object's known powers, and the dump form of them.
#include <cstdio>
#include <string>

#include "object/object_fixture.h"
#include "object/object_flags.h"
#include "object/object_info.h"
#include "term/text_out.h"
#include "../term/key_fixture.h"

namespace {

// Checks the text that object_info_out, identify_random_gen and object_info_screen produce for an
// object. For the first, info_test swaps text_out_target for capture, which gathers the pieces in
// this string until a test clears it. The screen tests read the terminal instead: screen_action
// copies the rows when the code waits for a key, then queues Escape so that the wait ends. The
// powers come from known_sword, which plants them in the dagger's kind record.
std::string written;
void capture(uint8_t, const char *text) { written += text; }

struct info_test : object_test {
    text_out_fn old_target = nullptr;
    void SetUp() override {
        object_test::SetUp();
        old_target = text_out_target;
        text_out_target = capture;
        written.clear();
        // object_info_out clears this flag after using it; resetting it here keeps a test from
        // starting with a stray paragraph break.
        object_info_new_paragraph = false;
    }
    void TearDown() override {
        text_out_target = old_target;
        object_test::TearDown();
    }
    // The flags go into the shared kind record, not into the object, so a second call also changes
    // what an earlier sword would show.
    object_type known_sword(uint32_t f1, uint32_t f2, uint32_t f3, int pval) {
        kinds[K_SWORD].flags1 = f1;
        kinds[K_SWORD].flags2 = f2;
        kinds[K_SWORD].flags3 = f3;
        object_type o = make(K_SWORD);
        o.pval = static_cast<int16_t>(pval);
        o.ident |= IDENT_KNOWN | IDENT_MENTAL;
        return o;
    }
};

// Several rows have flags that overlap. Slay and kill dragon together give just the stronger
// phrase, fire immunity hides fire resistance, a heavy curse replaces the ordinary one, and the
// six stats collapse into one phrase. A pval of -3 reads as a decrease by 3, and a pval of 0 says
// nothing.
TEST_F(info_test, SentencesForKnownPowers) {
    struct row {
        uint32_t f1, f2, f3;
        int pval;
        bool cursed;
        const char *expected;
    } rows[] = {
        {TR1_STR | TR1_CON, 0, 0, 2, false, "それは腕力、耐久力を 2 増加させる。"},
        {TR1_STR | TR1_INT | TR1_WIS | TR1_DEX | TR1_CON | TR1_CHR | TR1_SPEED, 0, 0, -3, false,
         "それはすべてのステータスを 3 減少させる。それは速度を 3 減少させる。"},
        {TR1_STR | TR1_STEALTH, 0, 0, 0, false, ""},
        {TR1_SLAY_ORC | TR1_SLAY_DRAGON | TR1_KILL_DRAGON, 0, 0, 0, false,
         "それはオークに大きなダメージを与えドラゴンに対して特に恐るべき力を発揮する。"},
        {TR1_SLAY_DRAGON | TR1_KILL_DRAGON, 0, 0, 0, false, "それはドラゴンに対して特に恐るべき力を発揮する。"},
        {TR1_SLAY_EVIL | TR1_BRAND_POIS | TR1_BRAND_FIRE, 0, 0, 0, false,
         "それはすべての邪悪な生物に大きなダメージを与える。それは火炎、毒の属性が付与されている。"},
        {0, TR2_IM_FIRE | TR2_RES_FIRE | TR2_RES_COLD | TR2_RES_DISEN, TR3_HOLD_LIFE, 0, false,
         "それは火炎に対する完全な免疫を授ける。それは冷気、劣化、生命力吸収への耐性を授ける。"},
        {0, TR2_SUST_STR | TR2_SUST_INT | TR2_SUST_WIS | TR2_SUST_DEX | TR2_SUST_CON | TR2_SUST_CHR, 0, 0, false,
         "それはすべてのステータスを維持する。"},
        {0, TR2_SUST_DEX, 0, 0, false, "それは器用さを維持する。"},
        {0, 0, TR3_SLOW_DIGEST | TR3_REGEN, 0, false, "それは新陳代謝を遅くし、再生速度を速める。"},
        {0, 0, TR3_FREE_ACT | TR3_SEE_INVIS, 0, false, "それは麻痺に対する免疫、透明なものを見る能力を授ける。"},
        {0, 0, TR3_TELEPATHY | TR3_AGGRAVATE | TR3_HEAVY_CURSE, 0, true,
         "それはテレパシーの能力を授けるが、周囲のモンスターを怒らせ、強力な呪いがかけられている。"},
        {0, 0, TR3_DRAIN_EXP, 0, true, "それは経験値を吸収し、呪われている。"},
        {0, 0, TR3_ACTIVATE | TR3_IGNORE_ACID | TR3_IGNORE_COLD, 0, false,
         "それは発動可能だ: 。それは酸、冷気では傷つかない。"},
        {0, 0, TR3_IGNORE_MASK, 0, false, "それは四元素の攻撃では傷つかない。"},
    };
    for (const row &r : rows) {
        object_type o = known_sword(r.f1, r.f2, r.f3, r.pval);
        if (r.cursed) o.ident |= IDENT_CURSED;
        written.clear();
        bool wrote = object_info_out(&o);
        EXPECT_EQ(written, r.expected);
        // The return value must tell whether anything was written, so it is false exactly when the
        // expected text is empty.
        EXPECT_EQ(wrote, *r.expected != 0) << r.expected;
    }
}

TEST_F(info_test, UnknownObjectsSayNothingOfTheirPowers) {
    object_type o = known_sword(TR1_STR | TR1_SLAY_EVIL, TR2_RES_FIRE, TR3_SEE_INVIS, 2);
    o.ident = 0;
    EXPECT_FALSE(object_info_out(&o));
    EXPECT_EQ(written, "");
}

TEST_F(info_test, HiddenPowersAndParagraphs) {
    object_type o = known_sword(0, 0, TR3_FEATHER, 0);
    // The object stays known but loses full knowledge, which together with xtra1 brings out the
    // closing sentence about hidden powers.
    o.ident &= static_cast<uint8_t>(~IDENT_MENTAL);
    o.xtra1 = OBJECT_XTRA_TYPE_RESIST;
    object_info_new_paragraph = true;
    EXPECT_TRUE(object_info_out(&o));
    EXPECT_EQ(written, "\n\n　それはあなたを羽のように落下させる。それは隠された力を持っているかもしれない。");
    EXPECT_FALSE(object_info_new_paragraph);
}

TEST_F(info_test, DumpIndentsAndEndsTheLine) {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    ASSERT_NE(stream, nullptr);
    object_type plain = known_sword(0, 0, 0, 0);
    // This dump must come before the next known_sword call, which would give the plain sword
    // poison resistance too. It writes nothing, not even a line end.
    identify_random_gen(stream, &plain);
    object_type ring = known_sword(0, TR2_RES_POIS, 0, 0);
    identify_random_gen(stream, &ring);
    // The buffer and size of a memory stream are valid only after a flush or close, and the buffer
    // is then the caller's to free.
    std::fclose(stream);
    EXPECT_EQ(std::string(buffer, size), "   それは毒への耐性を授ける。\n");
    std::free(buffer);
    EXPECT_EQ(text_out_target, capture);
}

std::string screen_at_wait;
// Value 1 with an empty key queue is taken as waiting for a key. Rows are joined with '|', so
// expected texts can pin down where a row starts and ends.
int screen_action(int code, int value) {
    if (code == TERM_ACT_EVENT && value == 1 && current_term->key_head == current_term->key_tail) {
        screen_at_wait.clear();
        for (int y = 0; y < current_term->height; ++y) screen_at_wait += key_terminal::wanted_row(y) + "|";
        Term_key_add(ESCAPE);
    }
    return 0;
}

TEST_F(info_test, ScreenSaysWhatIsNotKnown) {
    struct row {
        uint8_t ident;
        uint32_t f2;
        const char *expected;
    } rows[] = {
        {0, TR2_RES_POIS, "|   このアイテムはまだ鑑定されていない。|"},
        {IDENT_KNOWN | IDENT_MENTAL, 0, "|   このアイテムは特殊な能力を持っていないようだ。|"},
        {IDENT_KNOWN | IDENT_MENTAL, TR2_RES_POIS, "|　それは毒への耐性を授ける。|"},
    };
    for (const row &r : rows) {
        key_terminal keys;
        keys.t.on_action = screen_action;
        object_type o = known_sword(0, r.f2, 0, 0);
        o.ident = r.ident;
        screen_at_wait.clear();
        object_info_screen(&o);
        EXPECT_NE(screen_at_wait.find(r.expected), std::string::npos) << screen_at_wait;
        EXPECT_NE(screen_at_wait.find("[何かキーを押して下さい]"), std::string::npos);
        size_t first = screen_at_wait.find("このアイテム");
        // Looks again just past the first hit, so the message may appear at most once; with no hit
        // it searches from the start and finds nothing again.
        EXPECT_EQ(screen_at_wait.find("このアイテム", first == std::string::npos ? 0 : first + 1), std::string::npos);
        if (!r.ident) EXPECT_EQ(screen_at_wait.find("それは"), std::string::npos);
        if (r.f2 && r.ident) EXPECT_EQ(first, std::string::npos);
        EXPECT_EQ(text_out_target, capture);
        // A blank row after the return shows that the description was taken off the screen.
        EXPECT_EQ(keys.row(2), "");
    }
}

TEST_F(info_test, ScreenDescribesKindEgoAndArtifact) {
    char *old_k = k_text, *old_a = a_text, *old_e = e_text;
    // The base SetUp does not lend the description pointers, so this test aims them at the name
    // heap and puts them back at the end.
    k_text = a_text = e_text = names;
    kinds[K_SWORD].text = name("刃こぼれの多い短剣。");
    egos[E_FLAME].text = name("柄に燠が眠っている。");
    artifacts[A_BLADE].text = name("潮の香りが残る刃。");
    struct row {
        uint8_t name1, name2;
        const char *expected;
    } rows[] = {
        {0, E_FLAME, "|   刃こぼれの多い短剣。||   柄に燠が眠っている。|"},
        {A_BLADE, 0, "|   潮の香りが残る刃。|"},
    };
    for (const row &r : rows) {
        key_terminal keys;
        keys.t.on_action = screen_action;
        object_type o = known_sword(0, 0, 0, 0);
        o.name1 = r.name1;
        o.name2 = r.name2;
        object_info_screen(&o);
        EXPECT_NE(screen_at_wait.find(r.expected), std::string::npos) << r.expected;
        // An artifact's own text replaces that of its kind, while an ego's text follows it.
        if (r.name1) EXPECT_EQ(screen_at_wait.find("刃こぼれ"), std::string::npos);
    }
    k_text = old_k;
    a_text = old_a;
    e_text = old_e;
}

}  // namespace
