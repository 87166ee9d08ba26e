// Visiting a store and the home through the recording front end: the screen, paging, buying with
// the price dialogue, selling with the owner's remarks, the home's capacity and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_state.h"
#include "dungeon/cave.h"
#include "object/pack.h"
#include "object/store_fixture.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/message_types.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/recording_frontend.h"

namespace {

// Runs whole visits to shops and the home against a recorded screen and checks what they leave in
// the log, the pack, the stock and the gold. visit() puts the entrance under the player and queues
// keys; once the queue is empty, on_action keeps the screen in rows_when_done and feeds Escape
// until the command returns. The hook is a plain function pointer, so what it uses is static and
// SetUp must reset it for each test. A test with several visits clears rows_when_done before a
// visit whose screen it reads, or it would see the earlier one.
struct store_visit_test : store_test {
    // The handler that on_action replaces; calls are still passed on to it once the hook has done
    // its own work.
    static inline int (*recorder)(int, int) = nullptr;
    static inline std::vector<std::string> rows_when_done;  // the screen when the typed keys ran out
    static inline int escapes = 0;
    bool old_generated = false;

    static inline std::vector<std::string> key_rows;  // the top row whenever a key was waited for

    static int on_action(int code, int value) {
        if (code == TERM_ACT_EVENT) key_rows.push_back(wanted_row(0));
        if (code == TERM_ACT_EVENT && value == 1 && recording_keys.empty()) {
            // Taken only at the first wait without keys. The Escapes that follow close prompts and
            // the store, and would otherwise replace the screen under test.
            if (rows_when_done.empty())
                for (int y = 0; y < current_term->height; ++y) rows_when_done.push_back(wanted_row(y));
            // Escape leaves every prompt and then the store; a loop that never ends fails the test here.
            if (++escapes > 200) throw fatal_called{"the visit does not end"};
            // Queued before the call is passed on, so the wait in progress finds a key.
            recording_keys = "\033";
        }
        return recorder(code, value);
    }

    void SetUp() override {
        // The base goes first because the screen whose handler is saved and replaced here belongs
        // to it.
        store_test::SetUp();
        recorder = screen->t.on_action;
        screen->t.on_action = on_action;
        rows_when_done.clear();
        key_rows.clear();
        escapes = 0;
        old_generated = game_generated;
        game_generated = true;
        screen_overlay_depth = 0;
        player.py = 5;
        player.px = 5;
        player.au = 1000;
        message_state_reset();
        inkey_reset();
    }
    void TearDown() override {
        game_generated = old_generated;
        screen_overlay_depth = 0;
        message_state_reset();
        store_test::TearDown();
    }

    // Stands on the entrance of the store and enters it with the keys typed.
    static void visit(int which, const std::string &keys) {
        // SetUp placed the player at 5, 5, so the entrance has to be set on that same square.
        set_terrain(5, 5, TERRAIN_SHOP_FIRST + which);
        recording_keys = keys;
        do_cmd_enter_store();
    }
    static std::string row(int y) { return rows_when_done.at(static_cast<size_t>(y)); }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (int age = messages_count() - 1; age >= 0; --age) out.push_back(message_text(age));
        return out;
    }
    // Matches any part of a message, over the whole log. Messages of an earlier visit still count
    // unless message_state_reset() was called in between.
    static bool logged(const std::string &text) {
        for (const std::string &m : messages())
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    // How many logged messages are one of the texts, and the type of the last one.
    static int logged_any(const std::vector<std::string> &texts, int *type = nullptr) {
        int found = 0;
        for (int age = messages_count() - 1; age >= 0; --age) {
            for (const std::string &t : texts) {
                // The whole message must be equal here, unlike in logged(), so the lists have to
                // hold complete remarks.
                if (t == message_text(age)) {
                    ++found;
                    if (type) *type = message_kind(age);
                }
            }
        }
        return found;
    }
    static void stock(int which, const object_type &o) {
        // The add functions take no store argument and work through current_store, so it is
        // switched for the call and then put back.
        int saved = current_store;
        current_store = which;
        if (which == STORE_HOME)
            home_add(&o);
        else
            stock_add(&o);
        current_store = saved;
    }
    // Adds up the pieces in the stacks, not the slots. The overflow slot and worn items are not
    // searched.
    static int pack_count(int k_idx) {
        int n = 0;
        for (int i = 0; i < PACK_SIZE; ++i)
            if (pack_items[i].k_idx == k_idx) n += pack_items[i].number;
        return n;
    }
    static std::string price_text(int32_t price) {
        char text[32];
        // Nine columns and two spaces make the 11 characters compared on the screen: 1000 becomes
        // five spaces, the digits and two spaces.
        std::snprintf(text, sizeof(text), "%9d  ", static_cast<int>(price));
        return text;
    }
};

TEST_F(store_visit_test, entering_needs_an_open_entrance) {
    set_terrain(5, 5, TERRAIN_FLOOR);
    do_cmd_enter_store();
    EXPECT_TRUE(logged("ここには店がありません。"));
    // From here on the player stands on a real entrance, and the option alone keeps the door
    // locked.
    op_ptr->opt[OPT_adult_no_stores] = true;
    recording_keys = "";
    visit(1, "");
    EXPECT_TRUE(logged("ドアに鍵がかかっている。"));
    EXPECT_TRUE(rows_when_done.empty());  // nothing was shown or asked
    EXPECT_EQ(player.energy_use, 0);
}

TEST_F(store_visit_test, the_store_screen_shows_owner_stock_prices_and_pages) {
    set_owner(1, 110, 0, 100);
    object_type dagger = known(TV_SWORD, SV_DAGGER, 3);
    for (int i = 0; i < 14; ++i) {
        // A different to_h keeps the daggers from merging into one stack, so the store lists 14
        // entries.
        dagger.to_h = static_cast<int16_t>(i);
        stock(1, dagger);
    }
    op_ptr->opt[OPT_show_weights] = true;
    visit(1, "");
    const store_owner &owner = store_owner_of(1);
    std::string heading = row(3);
    EXPECT_NE(heading.find(owner_name + owner.jp_name), std::string::npos) << heading;
    EXPECT_NE(heading.find(std::string(store_name(1)) + " (" + std::to_string(owner.purse) + ")"), std::string::npos)
        << heading;
    // Columns are counted two to a Japanese character, so the five characters of this title fill
    // the 10 taken.
    EXPECT_EQ(row(5).substr(7, 10), "商品の一覧");
    EXPECT_NE(row(5).find("(1ページ)"), std::string::npos);
    EXPECT_EQ(row(6).substr(0, 3), "a) ");
    // A page holds 12 entries, a) to l) in rows 6 to 17, and the mark for more stands below them
    // in row 18.
    EXPECT_EQ(row(17).substr(0, 3), "l) ");
    EXPECT_NE(row(18).find("-続く-"), std::string::npos);
    current_store = 1;
    const object_type &top = store_list[1].stock[0];
    // The expected price comes from store_price() itself, called with the 110 that was given to
    // set_owner().
    EXPECT_EQ(row(6).substr(68, 11), price_text(store_price(&top, 110, false)));
    EXPECT_EQ(row(19).substr(53, 24), "手持ちのお金:       1000");
    EXPECT_NE(row(22).find("p) 買う(purchase)"), std::string::npos);
    EXPECT_NE(row(23).find("スペース) 次ページ"), std::string::npos);
    // Looking in without buying still costs a full turn.
    EXPECT_EQ(player.energy_use, 100);

    rows_when_done.clear();
    // Space turns the page. Of the 14 daggers two are left for page two, in rows 6 and 7, so the
    // mark moves up to row 8.
    visit(1, " ");
    EXPECT_NE(row(5).find("(2ページ)"), std::string::npos);
    EXPECT_EQ(row(6).substr(0, 3), "a) ");
    EXPECT_EQ(row(7).substr(0, 3), "b) ");
    EXPECT_NE(row(8).find("-続く-"), std::string::npos);
    // The longer first page must not show through below the shorter second one.
    EXPECT_EQ(row(9), std::string(80, ' '));

    rows_when_done.clear();
    visit(1, "  ");  // wraps to the first page
    EXPECT_NE(row(5).find("(1ページ)"), std::string::npos);
}

TEST_F(store_visit_test, buying_asks_the_price_refuses_a_low_offer_and_accepts_enter) {
    set_owner(1, 110, 0, 100);
    stock(1, known(TV_SWORD, SV_DAGGER, 5));
    current_store = 1;
    int32_t each = store_price(&store_list[1].stock[0], 110, false);
    // Makes sure that the offer of 1 typed below is under the price, so that it is refused and not
    // taken.
    ASSERT_GT(each, 1);
    int dagger = store_list[1].stock[0].k_idx;
    // Purchase, item a, two pieces, an offer of 1 that is refused, then a bare Enter that agrees
    // to the price asked.
    visit(1, "pa2\r1\r\r");
    EXPECT_EQ(pack_count(dagger), 2);
    EXPECT_EQ(store_list[1].stock[0].number, 3);
    EXPECT_EQ(player.au, 1000 - 2 * each);
    // Exactly one of these remarks must appear, because only one offer was too low. Which one
    // appears is left open.
    EXPECT_EQ(logged_any({"考え直してくれ。", "そりゃおかしい！", "もっと真面目に言ってくれ！", "交渉する気があるのかい？",
                          "冷やかしに来たのか！", "悪い冗談だ！", "我慢くらべかい。", "ふーむ、良い天気だ。"}),
              1);
    int type = 0;
    EXPECT_EQ(logged_any({"オーケーだ。", "結構だ。", "そうしよう！", "賛成だ！", "よし！", "わかった！"}, &type), 1);
    EXPECT_EQ(type, MSG_STORE5);
    EXPECT_TRUE(logged("を $" + std::to_string(2 * each) + " で買った。"));
    // Goods bought are fully known, and the mark that they belong to a store is taken off on the
    // way to the pack.
    EXPECT_TRUE(pack_items[0].ident & IDENT_KNOWN);
    EXPECT_FALSE(pack_items[0].ident & IDENT_STORE);
}

TEST_F(store_visit_test, buying_fails_without_gold_or_on_a_bad_offer) {
    set_owner(1, 110, 0, 100);
    stock(1, known(TV_SWORD, SV_DAGGER, 5));
    int dagger = store_list[1].stock[0].k_idx;
    player.au = 1;
    // The offer 12x is not a number and is refused with the prompt kept open. Enter then agrees to
    // the asked price, which one gold piece cannot pay.
    visit(1, "pa1\r12x\r\r");
    EXPECT_TRUE(logged("値がおかしいです。"));
    EXPECT_TRUE(logged("お金が足りません。"));
    EXPECT_EQ(player.au, 1);
    EXPECT_EQ(pack_count(dagger), 0);
    EXPECT_EQ(store_list[1].stock[0].number, 5);

    message_state_reset();
    player.au = 1000;
    visit(1, "pa1\r\033");  // Escape at the offer cancels
    EXPECT_EQ(player.au, 1000);
    EXPECT_EQ(pack_count(dagger), 0);
}

TEST_F(store_visit_test, choosing_refuses_letters_off_the_page_and_confirms_capitals) {
    stock(1, known(TV_SWORD, SV_DAGGER, 5));
    int dagger = store_list[1].stock[0].k_idx;
    // With one entry on the page, b is refused. Capital A picks the first entry but asks first,
    // and n declines.
    visit(1, "pbAn");
    EXPECT_TRUE(logged("無効なコマンドです！"));
    EXPECT_EQ(pack_count(dagger), 0);
    bool asked = false;
    // The question is gone again by the time the keys run out, so it is looked for in the top rows
    // kept at each key and not in rows_when_done.
    for (const std::string &top : key_rows) asked = asked || top.find("本当に ") != std::string::npos;
    EXPECT_TRUE(asked);
    EXPECT_EQ(store_list[1].stock[0].number, 5);
}

TEST_F(store_visit_test, buying_a_store_empty_restocks_it) {
    set_owner(STORE_BLACK_MARKET, 100, 0, 100);
    object_type dagger = known(TV_SWORD, SV_DAGGER, 1);
    dagger.to_h = 7;
    // A single dagger, so the purchase below needs no answer for a quantity, and buying it empties
    // the store.
    stock(STORE_BLACK_MARKET, dagger);
    player.au = 1000000;
    visit(STORE_BLACK_MARKET, "pa\r");
    EXPECT_EQ(pack_count(dagger.k_idx), 1);
    // Either the same owner brings out new stock or a new owner takes over. Both outcomes must
    // leave at least six entries.
    EXPECT_TRUE(logged("店主は新たな在庫を取り出した。") || logged("店主は引退した。"));
    EXPECT_GE(count(STORE_BLACK_MARKET), 6);
}

TEST_F(store_visit_test, selling_an_unknown_treasure_delights_the_owner) {
    set_owner(STORE_BLACK_MARKET, 100, 0, 100);
    object_type blade{};
    object_prep(&blade, lookup_kind(TV_SWORD, SV_DAGGER));
    object_aware(&blade);
    blade.to_h = 15;
    blade.to_d = 15;
    blade.note = 3;
    // The test depends on this: the bonuses must be hidden when the price is agreed, or the later
    // value could not surprise the owner.
    ASSERT_FALSE(object_known_p(&blade));
    // Taken while the blade is still unknown, to be compared with its value once the sale has
    // identified it.
    int32_t expected = object_value(&blade);
    current_store = STORE_BLACK_MARKET;
    int32_t paid = store_price(&blade, 100, true);  // what the unknown blade fetches
    ASSERT_GE(inven_carry(&blade), 0);
    visit(STORE_BLACK_MARKET, "sa\r");
    EXPECT_EQ(pack_count(blade.k_idx), 0);
    ASSERT_EQ(count(STORE_BLACK_MARKET), 1);
    const object_type &sold = store_list[STORE_BLACK_MARKET].stock[0];
    EXPECT_TRUE(object_known_p(&sold));
    EXPECT_TRUE(sold.ident & IDENT_STORE);
    EXPECT_EQ(sold.note, 0);
    // The hidden +15 and +15 lift the value to more than four times the guess, and that gap brings
    // the delighted remark. The player is still paid by the guess.
    EXPECT_GT(object_value(&sold), 4 * expected);
    EXPECT_EQ(player.au, 1000 + paid);
    int type = 0;
    EXPECT_EQ(logged_any({"やっほぅ！", "こんなおいしい思いをしたら、真面目に働けなくなるなぁ。",
                          "店主は嬉しくて跳ね回っている。", "店主は満面に笑みをたたえている。"},
                         &type),
              1);
    EXPECT_EQ(type, MSG_STORE4);
}

TEST_F(store_visit_test, shops_without_scripts_buy_nothing_and_refuse_other_keys) {
    object_type ration = known(TV_FOOD, SV_FOOD_RATION, 2);
    ASSERT_GE(inven_carry(&ration), 0);
    // The shop turns the sale down before any item is chosen, so Z is read as the next command and
    // not as an answer.
    visit(0, "sZ");
    EXPECT_TRUE(logged("欲しい物がないですねえ。"));
    EXPECT_TRUE(logged("そのコマンドは店の中では使えません。"));
    EXPECT_EQ(pack_count(ration.k_idx), 2);
    EXPECT_EQ(count(0), 0);
}

TEST_F(store_visit_test, the_home_takes_and_gives_back_up_to_its_size) {
    // With this option off the home is full at STORE_STOCK entries, which the test reaches further
    // down.
    op_ptr->opt[OPT_powerup_home] = false;
    object_type ration = known(TV_FOOD, SV_FOOD_RATION, 5);
    ASSERT_GE(inven_carry(&ration), 0);
    // Drops three of the five rations. The home asks no price, so the quantity is the last answer
    // and the gold stays as it was.
    visit(STORE_HOME, "da3\r");
    EXPECT_EQ(row(3).substr(31, 6), "我が家");
    EXPECT_NE(row(22).find("g) アイテムを取る(get)"), std::string::npos);
    EXPECT_EQ(pack_count(ration.k_idx), 2);
    ASSERT_EQ(count(STORE_HOME), 1);
    EXPECT_EQ(store_list[STORE_HOME].stock[0].number, 3);
    EXPECT_EQ(player.au, 1000);

    visit(STORE_HOME, "ga1\r");
    EXPECT_EQ(pack_count(ration.k_idx), 3);
    EXPECT_EQ(store_list[STORE_HOME].stock[0].number, 2);

    object_type dagger = known(TV_SWORD, SV_DAGGER);
    // Starts at 1 because the rations already fill one place. The differing to_h keeps each dagger
    // a separate entry.
    for (int i = 1; i < STORE_STOCK; ++i) {
        dagger.to_h = static_cast<int16_t>(i);
        stock(STORE_HOME, dagger);
    }
    ASSERT_EQ(count(STORE_HOME), STORE_STOCK);
    // A bonus no dagger in the home has, so this one cannot join an existing stack and needs a
    // place of its own.
    dagger.to_h = 50;
    ASSERT_GE(inven_carry(&dagger), 0);
    message_state_reset();
    rows_when_done.clear();
    visit(STORE_HOME, "db");  // the dagger sorts after the rations
    EXPECT_TRUE(logged("我が家にはもう置く場所がない。"));
    EXPECT_EQ(count(STORE_HOME), STORE_STOCK);
    EXPECT_EQ(pack_count(dagger.k_idx), 1);

    rows_when_done.clear();
    visit(STORE_HOME, "-");  // the previous page from the first is the last
    EXPECT_NE(row(5).find("(2ページ)"), std::string::npos);
}

TEST_F(store_visit_test, an_overflowing_pack_spills_into_the_home_or_ends_a_shop_visit) {
    object_type dagger = known(TV_SWORD, SV_DAGGER);
    // Fills each slot with a dagger of its own bonus, so nothing can be merged to make room.
    for (int i = 0; i < PACK_SIZE; ++i) {
        dagger.to_h = static_cast<int16_t>(i);
        ASSERT_GE(inven_carry(&dagger), 0);
    }
    auto overflow = [&](int to_h) {
        dagger.to_h = static_cast<int16_t>(to_h);
        // Written straight into the slot, past inven_carry(), with the count raised to match:
        // PACK_SIZE + 1 items, as if the pack had just overflowed.
        pack_items[SLOT_OVERFLOW] = dagger;
        ++player.inven_cnt;
    };
    overflow(40);
    // One key lets the visit go round once, so the overflow is dealt with before the keys run out.
    visit(STORE_HOME, "\r");
    EXPECT_TRUE(logged("ザックからアイテムがあふれてしまった！"));
    EXPECT_EQ(pack_items[SLOT_OVERFLOW].k_idx, 0);
    EXPECT_EQ(player.inven_cnt, PACK_SIZE);
    ASSERT_EQ(count(STORE_HOME), 1);
    EXPECT_EQ(store_list[STORE_HOME].stock[0].to_h, 40);
    EXPECT_EQ(escapes, 1);  // the visit went on until the keys ran out

    overflow(41);
    escapes = 0;
    // Enter triggers the hurried exit. Z is only there to show that the shop reads no further
    // command.
    visit(1, "\rZ");
    EXPECT_TRUE(logged("ザックからアイテムがあふれそうなので、あわてて店から出た..."));
    EXPECT_FALSE(logged("そのコマンドは店の中では使えません。"));  // left before the next key
    // The shop takes nothing: the dagger stays in the overflow slot after the player is out.
    EXPECT_EQ(pack_items[SLOT_OVERFLOW].to_h, 41);
}

}  // namespace
