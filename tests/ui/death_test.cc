// The tombstone, the retirement screen, the character dump and the death menu's item pages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/encoding.h"
#include "object/store.h"
#include "term/message.h"
#include "ui/death.h"
#include "ui/option_table.h"
#include "ui/sheet_fixture.h"

namespace {

// Checks what the game shows and writes once a character's story ends: tombstone, retirement,
// dump, final pages and the revealing of items. The fixture points dir_user at a new directory, so
// write_character_dump creates real files there, and the drawn screens are read back from the
// terminal. dump_on_disk returns the bytes as stored, and dump turns them back into the encoding
// of the string literals here. home_test builds on this by lending the home a stock of its own.
struct death_test : sheet_test {
    // mkdtemp fills in the X's in place. Each test has its own fixture object, so each starts
    // again from the unfilled pattern.
    char dir[32] = "/tmp/velmire_dump_XXXXXX";
    void SetUp() override {
        sheet_test::SetUp();
        ASSERT_NE(mkdtemp(dir), nullptr);
        std::strcpy(dir_user, dir);
        // The picture of the tombstone is read from the run tree, not from the temporary
        // directory.
        std::snprintf(dir_file, sizeof(dir_file), "%s/file/jp", VELMIRE_RUN_LIB);
    }
    void TearDown() override {
        // dump.txt is removed before its directory, which must be empty for rmdir. A test that
        // creates a file of another name has to delete it itself, and removing a dump that was
        // never written does no harm.
        std::remove(path("dump.txt").c_str());
        rmdir(dir);
        sheet_test::TearDown();
    }
    std::string path(const char *name) const { return std::string(dir) + "/" + name; }
    // The dump as written (UTF-8) and as the game's own text.
    std::string dump_on_disk() {
        // Expects a name that is free: if dump.txt already exists, the writer asks before
        // replacing it, so a test that dumps twice deletes the first file in between.
        EXPECT_EQ(write_character_dump("dump.txt"), 0);
        std::ifstream in(path("dump.txt"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dump() { return utf8_to_sjis(dump_on_disk()); }
};

}  // namespace

TEST_F(death_test, TombstoneNamesTheCauseAndPlace) {
    struct {
        const char *cause;
        int depth;
        uint16_t winner;
        const char *cause_row, *place_row;
    } cases[] = {
        {"途中終了", 3, 0, "<自殺>", "地下 3 階で死んだ"},
        {"途中終了", 0, 0, "<自殺>", "町で死んだ"},
        {"泥鰻", 12, 0, "泥鰻", "に地下 12 階で殺された"},
        {"泥鰻", 0, 0, "泥鰻", "に町で殺された"},
        {"Ripe Old Age", 0, 1, "引退後に天寿を全う", ""},
    };
    // The cause chooses the wording: 途中終了 is shown as suicide and the place line says the
    // character died, while other causes say killed. Depth 0 is the town. A winner who retired
    // gets no place line.
    for (const auto &c : cases) {
        std::strcpy(player.died_from, c.cause);
        player.depth = static_cast<int16_t>(c.depth);
        player.total_winner = c.winner;
        draw_tombstone();
        EXPECT_TRUE(has(row(4), "ここに眠る"));  // the stone itself, from the file
        std::string name_row = row(6);
        // The name is centred in a field 31 bytes wide starting at column 11: four letters leave
        // 27 spare, half of that is 13, and so it begins at column 24.
        EXPECT_EQ(name_row.find("Ilse"), static_cast<size_t>(11 + (31 - 4) / 2)) << name_row;
        EXPECT_TRUE(has(row(8), c.winner ? "偉大" : "称号2"));
        EXPECT_TRUE(has(row(10), "灯火番"));
        EXPECT_TRUE(has(row(11), "レベル: 12"));
        EXPECT_TRUE(has(row(12), "経験値: 1500"));
        EXPECT_TRUE(has(row(14), c.cause_row)) << c.cause;
        // The retired winner stands at depth 0, where another cause of death would print the town;
        // the line must not do so here.
        if (c.place_row[0]) EXPECT_TRUE(has(row(15), c.place_row)) << c.cause;
        else EXPECT_FALSE(has(row(15), "町")) << c.cause;
    }
}

TEST_F(death_test, RetirementCrownsTheWinner) {
    // Experience and level start below their highest values, and the depth is not the town's, so
    // the changes made by retiring can be seen.
    player.depth = 40;
    player.exp = 10;
    player.lev = 3;
    player.max_exp = 5000000;
    player.max_lev = 50;
    player.au = 77;
    show_retirement_screen();
    EXPECT_EQ(player.depth, 0);
    EXPECT_STREQ(player.died_from, "Ripe Old Age");
    EXPECT_EQ(player.exp, 5000000);
    EXPECT_EQ(player.lev, 50);
    // The 77 in hand is kept and ten million is added to it.
    EXPECT_EQ(player.au, 10000077);
    EXPECT_EQ(row(2), "                                #####");
    EXPECT_EQ(row(7), "                      *>         <*>         <*");
    EXPECT_EQ(row(12), "                        *#########*#########*");
    EXPECT_EQ(row(16), "                         来た、見た、勝った！");
    EXPECT_EQ(row(17), "                      偉大なる王万歳！");
}

TEST_F(death_test, DumpOfALivingCharacterWithAnEmptyBody) {
    op_ptr->opt[OPT_adult_maximize] = true;
    // Leaves slots 1 and 2 empty in front of the ration, so a listing that skipped over gaps would
    // show it as d).
    put(3, K_RATION);
    put(0, K_SWORD);
    std::string disk = dump_on_disk();
    // Finding the text at position 0 while searching from 0 tests for a beginning. The cast is
    // there because u8 literals have their own character type from C++20 on. The same heading is
    // tested again after conversion, so both the stored form and the game's own are covered.
    EXPECT_EQ(disk.rfind(reinterpret_cast<const char *>(u8"  [ 日本語版 Velmire 3.0.6-J1.4.3 キャラクタ情報 ]"), 0), 0u);
    std::string text = utf8_to_sjis(disk);
    EXPECT_EQ(text.rfind("  [ 日本語版 Velmire 3.0.6-J1.4.3 キャラクタ情報 ]\n\n 名前   Ilse", 0), 0u);
    EXPECT_TRUE(has(text, "\n 次レベル"));
    EXPECT_TRUE(has(text, "\n耐酸  ......"));           // the left flag grids
    EXPECT_TRUE(has(text, "\n\n      abcdefghijkl@       abcdefghijkl@\n遅消化"));  // then the right ones
    EXPECT_FALSE(has(text, "死ぬ直前のメッセージ"));
    EXPECT_FALSE(has(text, "キャラクタの装備"));
    EXPECT_TRUE(has(text, "  [ キャラクタの持ち物 ]\n\na) "));  // the pack stops at its first empty slot
    EXPECT_FALSE(has(text, "\nd) "));
    EXPECT_TRUE(has(text, "  [ オプション ]\n\n"));
    char line[160];
    // The description is padded to 45 bytes, not 45 characters, which matters for text in
    // double-byte characters.
    std::snprintf(line, sizeof(line), "%-45s: yes (adult_maximize)\n", option_info[OPT_adult_maximize].description);
    EXPECT_TRUE(has(text, line));
    std::snprintf(line, sizeof(line), "%-45s: no  (score_live)\n", option_info[OPT_score_live].description);
    EXPECT_TRUE(has(text, line));
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    // Looks at the byte in front of each newline. An empty line passes, since that byte is then
    // the newline before it.
    for (size_t at = text.find('\n'); at != std::string::npos && at > 0; at = text.find('\n', at + 1))
        EXPECT_NE(text[at - 1], ' ') << "trailing blank before byte " << at;
}

TEST_F(death_test, DumpOfTheDeadListsTheLastMessagesAndTheBody) {
    // Twenty messages are more than the dump keeps: it lists the last fifteen, so with 20 sent the
    // first one shown is 20 - 15 + 1 = 6.
    for (int i = 1; i <= 20; ++i) {
        char text[16];
        std::snprintf(text, sizeof(text), "m%d", i);
        msg_print(text);
    }
    message_flush();
    player.is_dead = true;
    put(SLOT_WEAPON, K_SWORD);
    std::string text = dump();
    size_t messages = text.find("  [ 死ぬ直前のメッセージ ]\n\n> m6\n> m7\n");
    ASSERT_NE(messages, std::string::npos);
    EXPECT_TRUE(has(text, "> m20\n\n\n  [ キャラクタの装備 ]\n\na) "));
    EXPECT_FALSE(has(text, "> m5\n"));
    EXPECT_TRUE(has(text, "\nl) "));  // every equipment slot is listed, empty ones too
}

// An item's extra power is written below it once full identification has shown it, and not before.
TEST_F(death_test, DumpNotesTheAbilitiesOnlyFullIdentificationShows) {
    // put returns a reference to the item in its slot, so the change to ident further down affects
    // the same worn sword.
    object_type &sword = put(SLOT_WEAPON, K_SWORD);
    sword.xtra1 = OBJECT_XTRA_TYPE_RESIST;
    sword.xtra2 = 0;  // the first of the high resistances: poison
    put(0, K_SWORD);
    const std::string note = "   [r毒]\n";
    EXPECT_FALSE(has(dump(), note.c_str()));
    // Without this the second dump would find the file and stop to ask about overwriting it.
    std::remove(path("dump.txt").c_str());

    sword.ident |= IDENT_MENTAL;
    std::string text = dump();
    const std::string worn = "  [ キャラクタの装備 ]\n\na) ";
    size_t at = text.find(worn);
    ASSERT_NE(at, std::string::npos);
    // The search starts just after the "a) " of the worn sword, finds the end of that line and
    // steps past it, so the note is compared with the very next line.
    size_t below = text.find('\n', at + worn.size()) + 1;
    EXPECT_EQ(text.compare(below, note.size(), note), 0);
    EXPECT_EQ(text.find(note, below + 1), std::string::npos);  // the plain sword in the pack has none
}

TEST_F(death_test, DumpAsksBeforeOverwritingAndRefusesPaths) {
    {
        // The inner block closes the stream, so the text is on disk before the writer finds the
        // file.
        std::ofstream keep(path("dump.txt"));
        keep << "keep";
    }
    k.type("n");
    EXPECT_EQ(write_character_dump("dump.txt"), -1);
    std::ifstream in(path("dump.txt"));
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    // A step upwards, an absolute path, a subfolder, a leading dot and an empty name are all
    // turned down with the same -1 as a refused overwrite.
    for (const char *bad : {"../dump.txt", "/tmp/dump.txt", "sub/dump.txt", ".hidden", ""})
        EXPECT_EQ(write_character_dump(bad), -1) << bad;
}

// The question names the file as the player typed it: a Japanese name reads on the screen, not as bytes of
// its name on disk.
TEST_F(death_test, OverwriteQuestionShowsTheTypedName) {
    const char *typed = "記録.txt";
    // The file is created under the converted UTF-8 name, because that is the name the writer
    // looks for on disk; with the typed bytes there would be no existing file and no question.
    std::string on_disk = path(sjis_to_utf8(typed, std::strlen(typed)).c_str());
    std::ofstream(on_disk) << "keep";
    k.later = "n";
    EXPECT_EQ(write_character_dump(typed), -1);
    std::remove(on_disk.c_str());
    // Stops here if nothing waited for a key, since the next line reads the first recorded row.
    ASSERT_FALSE(k.top_rows_at_waits.empty());
    EXPECT_TRUE(has(k.top_rows_at_waits[0], "現存するファイル 記録.txt に上書きしますか? ")) << k.top_rows_at_waits[0];
}

TEST_F(death_test, FinalInfoPagesThroughTheBodyAndPack) {
    put(SLOT_BOW, K_BOW);
    put(0, K_RATION);
    k.later = "  ";
    show_final_info();
    // One wait each for the sheet, the equipment and the pack. The sheet is entry 0, so the
    // headings are compared from entry 1 on.
    ASSERT_EQ(k.top_rows_at_waits.size(), 3u);
    EXPECT_EQ(k.top_rows_at_waits[1], "装備していたアイテム: -続く-");
    EXPECT_EQ(k.top_rows_at_waits[2], "持っていたアイテム: -続く-");
    bool listed = false;
    // Row 0 holds the heading, so the search for the first item letter starts below it.
    for (int y = 1; y < 24; ++y) listed = listed || has(row(y), "a) ");
    EXPECT_TRUE(listed);

    // The recorded rows add up over a test, so they are cleared before the second run is counted.
    k.top_rows_at_waits.clear();
    k.later = "\033";
    show_final_info();  // Escape at the sheet stops at once
    EXPECT_EQ(k.top_rows_at_waits.size(), 1u);
}

// Thirteen items left at home: two pages, the second with one item.
struct home_test : death_test {
    // One more than the twelve items that fit on a page, which forces a second page.
    static constexpr int STOCK = 13;
    // The store record points at this array, so it has to outlive the use of that record.
    object_type shelf[STOCK]{};
    // The home's whole record as it was before the test, including its own stock pointer.
    store_record saved_home{};
    void SetUp() override {
        death_test::SetUp();
        saved_home = store_list[STORE_HOME];
        for (int i = 0; i < STOCK; ++i) {
            // The last item is the sole sword among rations, which makes the second page
            // recognisable by its contents.
            shelf[i] = make(i == STOCK - 1 ? K_SWORD : K_RATION);
            shelf[i].ident |= IDENT_KNOWN;
        }
        kinds[K_RATION].aware = kinds[K_SWORD].aware = true;
        store_list[STORE_HOME].stock = shelf;
        store_list[STORE_HOME].stock_count = STOCK;
        store_list[STORE_HOME].stock_capacity = STOCK;
    }
    void TearDown() override {
        // Puts the old record back while shelf still exists; otherwise the store list would go on
        // pointing into a destroyed fixture.
        store_list[STORE_HOME] = saved_home;
        death_test::TearDown();
    }
};

TEST_F(home_test, TheDumpListsWhatWasLeftAtHomeInPagesOfTwelve) {
    std::string text = dump();
    size_t home = text.find("  [ 我が家のアイテム ]\n\n\n ( 1 ページ )\na) ");
    ASSERT_NE(home, std::string::npos) << text;
    // Searching from the first page's position shows the order as well: page two follows page one,
    // and its item letters start again at a).
    size_t second = text.find("\n ( 2 ページ )\na) ", home);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(text.find("ダガー", second), std::string::npos);  // the thirteenth item, alone on its page
    EXPECT_LT(second, text.find("  [ オプション ]"));
}

TEST_F(home_test, TheFinalInformationShowsTheHomesPages) {
    k.later = "    ";
    show_final_info();
    // Nothing is worn or carried here, so the pages for equipment and pack are left out.
    ASSERT_EQ(k.top_rows_at_waits.size(), 3u);  // the sheet, then the two pages of the home
    EXPECT_EQ(k.top_rows_at_waits[1], "我が家に置いてあったアイテム ( 1 ページ): -続く-");
    EXPECT_EQ(k.top_rows_at_waits[2], "我が家に置いてあったアイテム ( 2 ページ): -続く-");
    EXPECT_TRUE(has(row(1), "a) "));
    EXPECT_TRUE(has(row(1), "ダガー"));
}

TEST_F(death_test, ExaminingMarksTheItemFullyKnown) {
    object_type &bow = put(SLOT_BOW, K_BOW);
    // With ident cleared, the two marks expected below can only come from the examination.
    bow.ident = 0;
    put(0, K_RATION);
    k.type("/b \033");  // over to the equipment, the bow, past its page, and out
    examine_items_after_death();
    EXPECT_TRUE(bow.ident & IDENT_MENTAL);
    EXPECT_TRUE(bow.ident & IDENT_KNOWN);

    // Worn items live in the same array as the pack, so this empties both and leaves nothing to
    // choose from.
    std::memset(pack_items, 0, sizeof(pack_items));
    examine_items_after_death();
    EXPECT_STREQ(message_text(0), "調べられるアイテムがない。");
}

TEST_F(home_test, TheDeadKnowAllTheyWoreCarriedAndLeftAtHome) {
    object_type &bow = put(SLOT_BOW, K_BOW);
    bow.ident = 0;
    // Kind and item are learnt separately: aware belongs to the kind, ident to the single item,
    // and both are cleared to show that both are set.
    kinds[K_BOW].aware = false;
    put(0, K_SWORD);
    put(1, K_SWORD).ident = 0;  // the same dagger, not known: a stack of its own until now
    // The count is set by hand to match the two filled slots, because the merging below is checked
    // through it.
    player.inven_cnt = 2;
    shelf[0] = make(K_CURE);
    kinds[K_CURE].aware = false;

    reveal_belongings();

    for (const object_type *o : {&pack_items[SLOT_BOW], &shelf[0]}) {
        EXPECT_TRUE(object_aware_p(o));
        EXPECT_TRUE(o->ident & IDENT_KNOWN);
        EXPECT_TRUE(o->ident & IDENT_MENTAL);
    }
    EXPECT_TRUE(pack_items[0].ident & IDENT_MENTAL);
    // Once both daggers are fully known they are alike, so the stacks merge: 1 + 1 in slot 0, slot
    // 1 emptied, and the count down from 2 to 1.
    EXPECT_EQ(pack_items[0].number, 2);
    EXPECT_EQ(pack_items[1].k_idx, 0);
    EXPECT_EQ(player.inven_cnt, 1);
}
