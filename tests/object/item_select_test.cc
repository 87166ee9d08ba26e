// The item prompt: letters, lists, tags, the floor, confirmations and inscriptions.
#include "object/item_select.h"

#include <gtest/gtest.h>

#include "foundation/text_store.h"
#include "object/pack_fixture.h"
#include "term/options.h"
#include "term/repeat.h"

namespace {

// Runs the item prompt on scripted keys and checks which object it returns, what it asked and what
// it logged. A result of zero or more is a slot of pack_items, worn items included, and a negative
// one is a negated index into o_list. top_rows_at_waits gathers the top screen row at each wait
// for a key until a test clears it, so its entries show both the wording and the number of
// prompts. The filter, the current command, the options and the repeat buffer are globals that
// steer the prompt and are set before the call. Inscriptions live in the text store, which is
// freed after each test.
struct select_test : pack_test {
    void TearDown() override {
        text_store_free();
        pack_test::TearDown();
    }
    void inscribe(int slot, const char *text) { pack_items[slot].note = text_store_add(text); }
    // Runs the prompt over the given lists; the chosen index, or -999 when nothing was chosen.
    static int choose(const std::string &typed, int mode = USE_INVEN | USE_EQUIP | USE_FLOOR, const char *none = nullptr) {
        // Once the typed keys run out the prompt receives Escape, so a rejected letter ends in
        // -999 instead of waiting for more.
        keys(typed);
        int item = -999;
        if (!get_item(&item, "どれ? ", none, mode)) return -999;
        return item;
    }
    static std::string first_prompt() {
        return key_terminal::top_rows_at_waits.empty() ? "" : key_terminal::top_rows_at_waits[0];
    }
};

TEST_F(select_test, LettersPickFromTheCurrentListAndSlashSwitches) {
    carry(K_RATION);
    carry(K_ARROW, 5);
    object_type ring = make(K_RING);
    put(SLOT_RIGHT_RING, ring);
    EXPECT_EQ(choose("b"), 1);
    EXPECT_EQ(first_prompt(), "(持ち物:a-b, '*'一覧, '/'装備品, ESC) どれ?");
    // Cleared so that entry 0 is the prompt before the slash and entry 1 the one after it.
    key_terminal::top_rows_at_waits.clear();
    // Letters of worn items count the empty slots too: the ring is the only thing worn, yet its
    // letter is d and the range reads d-d.
    EXPECT_EQ(choose("/d"), SLOT_RIGHT_RING);
    EXPECT_EQ(key_terminal::top_rows_at_waits[1], "(装備品:d-d, '*'一覧, '/'持ち物, ESC) どれ?");
    EXPECT_EQ(choose("c"), -999);  // no such pack letter, then Escape
    EXPECT_TRUE(logged("不正なアイテム選択です(持ち物)！"));
    EXPECT_EQ(choose("/", USE_INVEN), -999);
    EXPECT_TRUE(logged("アイテム・セレクタをスイッチできません！"));
}

TEST_F(select_test, FilterNarrowsTheChoiceAndIsClearedAfter) {
    carry(K_RATION);
    carry(K_CURE);
    carry(K_ARROW);
    item_filter_tval = TV_POTION;
    EXPECT_EQ(choose("a"), -999);
    EXPECT_TRUE(logged("不正なアイテム選択です(ノーマル)！"));
    EXPECT_EQ(item_filter_tval, 0);
    // The filter is set again because get_item clears it on return, even when nothing was chosen.
    item_filter_tval = TV_POTION;
    EXPECT_EQ(choose("\r"), 1);  // the only passing object
    // With the filter gone all three objects pass, so Enter has no single candidate to take.
    EXPECT_EQ(choose("\r", USE_INVEN), -999);
    EXPECT_TRUE(logged("不正なアイテム選択です(デフォルト)！"));
}

TEST_F(select_test, NothingAllowedShowsTheNoneText) {
    carry(K_RATION);
    item_filter_tval = TV_WAND;
    // No object passes the wand filter, so the call ends before the typed letter is read.
    EXPECT_EQ(choose("a", USE_INVEN, "何もない。"), -999);
    EXPECT_TRUE(logged("何もない。"));
    EXPECT_TRUE(key_terminal::top_rows_at_waits.empty());  // no prompt was shown
}

TEST_F(select_test, DigitTagsFollowTheInscriptions) {
    carry(K_RATION);
    carry(K_CURE);
    carry(K_ARROW);
    inscribe(1, "@r3");
    inscribe(2, "@5");
    player.command_cmd = 'r';
    // "@r3" answers to the digit 3 only during the command r, while "@5" answers to 5 during any
    // command. Under q below, 3 therefore finds no tag.
    EXPECT_EQ(choose("3"), 1);
    EXPECT_EQ(choose("5"), 2);
    player.command_cmd = 'q';
    EXPECT_EQ(choose("3"), -999);
    EXPECT_TRUE(logged("不正なアイテム選択です(タグ)！"));
    EXPECT_EQ(choose("5", USE_EQUIP | USE_FLOOR), -999);  // the pack is not offered
}

TEST_F(select_test, InscriptionMarksAndCapitalsAskFirst) {
    carry(K_RATION);
    carry(K_CURE);
    inscribe(1, "!*");
    player.command_cmd = 'q';
    EXPECT_EQ(choose("bn"), -999);
    EXPECT_EQ(choose("by"), 1);
    // "!r" asks only during the command r. The current command is still q, so b is taken without a
    // question.
    inscribe(1, "!r");
    EXPECT_EQ(choose("b"), 1);  // marked for another command
    // A capital letter asks for confirmation even though slot 0 has no inscription.
    EXPECT_EQ(choose("An"), -999);
    EXPECT_EQ(choose("Ay"), 0);
}

TEST_F(select_test, AnIndexNamingNoObjectIsNeverConfirmedNorAllowed) {
    carry(K_RATION);
    for (int item : {int{PACK_SLOTS}, 5, -OBJECTS - 1}) {  // past the slots, an empty slot, past the object list
        key_terminal::top_rows_at_waits.clear();
        EXPECT_FALSE(confirm_item("本当に", item)) << item;
        EXPECT_TRUE(key_terminal::top_rows_at_waits.empty()) << item;  // nothing was asked
    }
    // The range has to be checked before the inscription is looked up, as neither index names an
    // entry that may be read.
    EXPECT_FALSE(item_allowed_by_inscription(PACK_SLOTS));
    EXPECT_FALSE(item_allowed_by_inscription(-OBJECTS - 1));
}

TEST_F(select_test, TagsSkipTrailBytesOfWideCharacters) {
    const char *wide = "　@5";
    // These two bytes are the full-width space in Shift-JIS, and 0x40 is also the code of '@'.
    // They are checked first because in another source encoding the test would prove nothing.
    EXPECT_EQ(static_cast<unsigned char>(wide[0]), 0x81);
    EXPECT_EQ(static_cast<unsigned char>(wide[1]), 0x40);
    carry(K_RATION);
    // The bytes are 0x81 0x40 '5', so a search going byte by byte would see "@5" where there is no
    // tag.
    pack_items[0].note = text_store_add("　5");  // the trail byte is '@'
    int slot = -1;
    EXPECT_FALSE(find_item_tag(&slot, '5'));
    // Now a real '@' follows the wide character. The scan must step over exactly two bytes to land
    // on it.
    pack_items[0].note = text_store_add(wide);
    EXPECT_TRUE(find_item_tag(&slot, '5'));
    EXPECT_EQ(slot, 0);
}

TEST_F(select_test, FloorChoices) {
    int first = on_floor(K_RATION);
    int second = on_floor(K_ARROW, 4);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    // Without the easy floor, "-" takes the first passing object on the grid.
    int pile_top = grid_object[player.py][player.px];
    // The expected object is read from the grid, so the test does not depend on which of the two
    // lies on top of the pile.
    EXPECT_EQ(choose("-", USE_FLOOR), -pile_top);
    set_option(OPT_easy_floor, true);
    // Two objects: "-" shows the floor list, lettered in pile order.
    key_terminal::top_rows_at_waits.clear();
    // The letter b is the second object of the pile, which is the one the top object links to.
    EXPECT_EQ(choose("-b"), -o_list[pile_top].next_o_idx);
    EXPECT_EQ(key_terminal::top_rows_at_waits[1], "(床上:a-b, '*'一覧, ESC) どれ?");
    carry(K_CURE);
    EXPECT_EQ(choose("-", USE_INVEN), -999);
    EXPECT_TRUE(logged("床上を選択できません！"));
}

TEST_F(select_test, EasyFloorTakesASingleObjectUnlessAsked) {
    carry(K_CURE);
    int only = on_floor(K_RATION);
    set_option(OPT_easy_floor, true);
    // With one object on the floor, "-" takes it at once and needs no letter.
    EXPECT_EQ(choose("-"), -only);
    set_option(OPT_floor_query_flag, true);
    key_terminal::top_rows_at_waits.clear();
    EXPECT_EQ(choose("-a"), -only);  // from the pack list it first shows the floor
    EXPECT_EQ(key_terminal::top_rows_at_waits[1], "(床上:a-a, '*'一覧, '/'持ち物, ESC) どれ?");
}

TEST_F(select_test, StartsOnTheFloorWhenOnlyTheFloorIsOffered) {
    int only = on_floor(K_RATION);
    set_option(OPT_easy_floor, true);
    // The mode allows all three places, but nothing is carried or worn. The prompt opens on the
    // floor list, and a needs no "-" before it.
    EXPECT_EQ(choose("a"), -only);
    EXPECT_EQ(first_prompt(), "(床上:a-a, '*'一覧, ESC) どれ?");
}

TEST_F(select_test, ShownListIsDrawnAndTakenAway) {
    carry(K_RATION);
    carry(K_ARROW, 2);
    set_option(OPT_always_show_list, true);
    EXPECT_EQ(choose("\033", USE_INVEN), -999);
    // The list is already on screen, so the prompt leaves out the '*' that would show it.
    EXPECT_EQ(first_prompt(), "(持ち物:a-b, ESC) どれ?");
    // A depth of zero means every saved screen was restored, even though the prompt was left with
    // Escape.
    EXPECT_EQ(screen_save_depth, 0);
    EXPECT_EQ(player.command_see, 0);
    EXPECT_EQ(k.row(1).find("a) "), k.row(1).npos);  // gone again
}

TEST_F(select_test, RepeatedCommandReusesTheStoredItem) {
    carry(K_RATION);
    carry(K_CURE);
    // An empty buffer makes the first choice ask and store its answer.
    repeat_count = repeat_position = 0;
    EXPECT_EQ(choose("b"), 1);
    repeat_position = 0;  // as when the command is repeated
    // No key is typed, so the answer 1 can only come from the stored choice.
    EXPECT_EQ(choose(""), 1);
    EXPECT_EQ(key_terminal::top_rows_at_waits.size(), 1u);  // no second prompt

    // A floor object counts only while the player still stands on it.
    int o_idx = on_floor(K_ARROW);
    repeat_count = repeat_position = 0;
    EXPECT_EQ(choose("-"), -o_idx);
    // One step aside makes the stored floor index invalid. The prompt then appears again and gets
    // Escape, which brings the waits to three: the b, the "-" and this one.
    player.px += 1;
    repeat_position = 0;
    EXPECT_EQ(choose(""), -999);
    EXPECT_EQ(key_terminal::top_rows_at_waits.size(), 3u);
}

bool saw_equipment_window;
// The prompt calls the filter hook while it runs, which lets this one look at the window flags in
// the middle of a choice. It returns true for everything, so it filters nothing out.
bool note_window(const object_type *) {
    if (op_ptr->window_flag[1] & PW_EQUIP) saw_equipment_window = true;
    return true;
}

TEST_F(select_test, ChoicesWindowShowsTheCurrentListWhilePrompting) {
    term side{};
    term_open(&side, 80, 24, 16);
    term_list[1] = &side;
    // Window 1 is set to show the pack, so a choice among worn items has to swap it to the
    // equipment for a while.
    op_ptr->window_flag[1] = PW_INVEN;
    set_option(OPT_show_choices, true);
    put(SLOT_RIGHT_RING, make(K_RING));
    saw_equipment_window = false;
    item_filter_hook = note_window;
    EXPECT_EQ(choose("d", USE_EQUIP), SLOT_RIGHT_RING);
    EXPECT_TRUE(saw_equipment_window);
    EXPECT_EQ(op_ptr->window_flag[1], PW_INVEN);  // swapped back afterwards
    // side is a local variable, so the terminal list must let go of it before it is closed and
    // goes out of scope.
    term_list[1] = nullptr;
    term_close(&side);
}

TEST_F(select_test, CaretMarksOnWornItemsGuardCommands) {
    object_type ring = make(K_RING);
    put(SLOT_LEFT_RING, ring);
    pack_items[SLOT_LEFT_RING].note = text_store_add("^r");
    keys("n");
    EXPECT_FALSE(equipment_allows_command('r'));
    EXPECT_EQ(key_terminal::top_rows_at_waits.back(), "本当ですか? [y/n]");
    keys("y");
    EXPECT_TRUE(equipment_allows_command('r'));
    key_terminal::top_rows_at_waits.clear();
    // The mark names only r, so q is allowed without a question.
    EXPECT_TRUE(equipment_allows_command('q'));
    EXPECT_TRUE(key_terminal::top_rows_at_waits.empty());
}

}  // namespace
