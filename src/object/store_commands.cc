// A visit to a store or the home: entering, the command loop, buying, selling, examining,
// the price dialogue and the owners' remarks.
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "data/script_hooks.h"
#include "dungeon/cave.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "object/item_select.h"
#include "object/object_constants.h"
#include "object/object_info.h"
#include "object/object_name.h"
#include "object/pack.h"
#include "object/store.h"
#include "object/store_screen.h"
#include "player/player.h"
#include "player/request_command.h"
#include "term/game_hooks.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/message_types.h"
#include "term/options.h"
#include "term/prompt.h"
#include "term/repeat.h"
#include "term/term.h"

namespace {

// Runs one visit to a store or the home, from the entrance to the redraw on leaving.
// do_cmd_enter_store derives current_store from the terrain, then loops over prompts,
// store_command and the pending updates until leave_store is set. Buying and selling first settle
// room and price on a copy of the chosen items; gold, pack and stock change only after the player
// has agreed. The home shares the selection code but moves items without a price. current_store,
// page_top and leave_store carry the state, so the helpers rely on the entry code having set them.
constexpr const char *accept_store[] = {"オーケーだ。", "結構だ。", "そうしよう！", "賛成だ！", "よし！", "わかった！"};
constexpr const char *accept_black[] = {"まあ、それでいいや。", "今日はそれで勘弁してやる。", "分かったよ。",
                                        "しょうがない。",      "それで我慢するよ。",         "こんなもんだろう。"};
constexpr const char *refuse_store[] = {"考え直してくれ。",   "そりゃおかしい！",   "もっと真面目に言ってくれ！",
                                        "交渉する気があるのかい？", "冷やかしに来たのか！", "悪い冗談だ！",
                                        "我慢くらべかい。",   "ふーむ、良い天気だ。"};
constexpr const char *refuse_black[] = {"時間の無駄だな、これは。",     "厄介なお客様だな！",
                                        "話して分かる相手じゃなさそうだ。", "痛い目にあいたいらしいな！",
                                        "なんて強欲な奴だ！",           "話にならん輩だ！",
                                        "どうしようもない貧乏人だ！",   "喧嘩を売っているのか？"};
constexpr const char *misheard[] = {"どうやら聞き間違えたらしい。", "失礼、よく聞こえなかったよ。", "すまない、何だって？",
                                    "悪い、もう一度言ってくれる？"};
constexpr const char *sale_wail[] = {"うわああぁぁ！", "なんてこった！", "誰かがむせび泣く声が聞こえる...。",
                                     "店主が悔しげにわめいている！"};
constexpr const char *sale_curse[] = {"くそう！", "この悪魔め！", "店主が恨めしそうに見ている。", "店主が睨んでいる。"};
constexpr const char *sale_glee[] = {"すばらしい！", "君が天使に見えるよ！", "店主がクスクス笑っている。",
                                     "店主が大声で笑っている。"};
constexpr const char *sale_joy[] = {"やっほぅ！", "こんなおいしい思いをしたら、真面目に働けなくなるなぁ。",
                                    "店主は嬉しくて跳ね回っている。", "店主は満面に笑みをたたえている。"};
static_assert(std::size(accept_store) == 6 && std::size(accept_black) == 6);
static_assert(std::size(refuse_store) == 8 && std::size(refuse_black) == 8);
static_assert(std::size(misheard) == 4 && std::size(sale_wail) == 4 && std::size(sale_curse) == 4 &&
              std::size(sale_glee) == 4 && std::size(sale_joy) == 4);

// N is deduced from the array argument, so the range follows the list: six remarks roll
// rand_int(6).
template <size_t N>
const char *pick(const char *const (&list)[N]) {
    return list[rand_int(static_cast<int32_t>(N))];
}

bool in_black_market() { return current_store == STORE_BLACK_MARKET; }
bool at_home() { return current_store == STORE_HOME; }
store_record &visited() { return store_list[current_store]; }
int owner_greed() { return store_owner_of(current_store).greed; }

// Outlives a visit, so do_cmd_enter_store clears it before its loop. Escape sets it, and so does
// an overflow that settle_overflow cannot resolve.
bool leave_store;

void comment_accept() { message(MSG_STORE5, 0, in_black_market() ? pick(accept_black) : pick(accept_store)); }
void comment_refuse_offer() { msg_print(in_black_market() ? pick(refuse_black) : pick(refuse_store)); }
void comment_misheard() { msg_print(pick(misheard)); }

// price is the total paid, value the worth of the goods once identified, expected their worth as
// judged before that. With expected 200 and price 100, a value of 300 gives glee and 900 gives
// joy, since 4 * 200 = 800 divides the two. Some deals pass without a remark, such as price 50,
// value 80, expected 100, where the store still gained.
void comment_sale_outcome(int32_t price, int32_t value, int32_t expected) {
    if (value <= 0 && price > value)
        message(MSG_STORE1, 0, pick(sale_wail));
    else if (value < expected && price > value)
        message(MSG_STORE2, 0, pick(sale_curse));
    else if (value > expected && value < 4 * static_cast<int64_t>(expected) && price < value)
        message(MSG_STORE3, 0, pick(sale_glee));
    else if (value > expected && price < value)
        message(MSG_STORE4, 0, pick(sale_joy));
}

// Callers multiply or add in 64 bits and narrow here, so a total of 3,000,000,000 becomes
// 2,147,483,647 instead of wrapping to a negative price.
int32_t capped_total(int64_t total) { return total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total); }

// False on Escape; an empty or all-space answer gives the default.
bool ask_offer(const char *prompt, int32_t standard, int32_t *offer) {
    for (;;) {
        char answer[81] = "";
        if (!ask_string(prompt, answer, sizeof(answer))) return false;
        const char *p = answer;
        while (*p == ' ') ++p;
        if (!*p) {
            *offer = standard;
            return true;
        }
        int64_t number = 0;
        bool digits = false;
        for (; *p >= '0' && *p <= '9'; ++p) {
            digits = true;
            // Digits are still consumed past the limit, but the value stops growing at INT32_MAX.
            // The largest result is 2147483646 * 10 + 9, which fits 64 bits and is capped below.
            if (number < INT32_MAX) number = number * 10 + (*p - '0');
        }
        while (*p == ' ') ++p;
        // The number must fill the whole answer apart from spaces around it: " 120 " is taken,
        // while "12x", "1 2" and "-5" are asked again.
        if (digits && !*p) {
            *offer = capped_total(number);
            return true;
        }
        msg_print("値がおかしいです。");
        message_flush();
    }
}

// Asks until the offer is no worse than asked in direction d (+1 buying, -1 selling).
bool read_offer(const char *prompt, int d, int32_t asked, int32_t *offer) {
    for (;;) {
        if (!ask_offer(prompt, asked, offer)) return false;
        // Multiplying both sides by d turns the comparison round for a sale. With 100 asked, a
        // buyer's 90 fails as 90 < 100, and a seller's 120 fails as -120 < -100, while a seller's
        // 90 passes.
        if (static_cast<int64_t>(*offer) * d >= static_cast<int64_t>(asked) * d) return true;
        comment_refuse_offer();
        *offer = asked;
    }
}

void show_final_offer(int32_t asked) {
    char text[80];
    format_into(text, sizeof(text), "%s :  %ld", "最終提示価格", asked);
    prt(text, 1, 0);
}

// The price is fixed, not haggled over: unit price times number, so three items at 40 make 120.
// Only an offer of exactly that sum ends the loop, and an empty answer counts as that sum; 150
// gets the misheard remark. On Escape the result is false and *price is left unset.
bool settle_purchase_price(const object_type *o, int32_t *price) {
    int32_t each = store_price(o, owner_greed(), false);
    msg_print("すんなりとこの金額にまとまった。");
    message_flush();
    int32_t asked = capped_total(static_cast<int64_t>(each) * o->number);
    for (;;) {
        show_final_offer(asked);
        int32_t offer;
        if (!read_offer("提示する金額? [承諾] ", 1, asked, &offer)) return false;
        if (offer == asked) break;
        comment_misheard();
    }
    *price = asked;
    return true;
}

bool settle_sale_price(const object_type *o, int32_t *price) {
    int32_t each = store_price(o, owner_greed(), true);
    int32_t purse = store_owner_of(current_store).purse;
    // The purse limits the price of one item, not the whole sum. With a unit price of 500, a purse
    // of 300 and four items, each drops to 300 and 1200 is asked.
    if (each < purse) {
        msg_print("すんなりとこの金額にまとまった。");
    } else {
        msg_print("即座にこの金額にまとまった。");
        each = purse;
    }
    int32_t asked = capped_total(static_cast<int64_t>(each) * o->number);
    for (;;) {
        show_final_offer(asked);
        int32_t offer;
        if (!read_offer("提示する価格? ", -1, asked, &offer)) return false;
        if (offer == asked) break;
        comment_misheard();
    }
    *price = asked;
    return true;
}

bool choose_stock_item(const char *prompt, int *item) {
    int count = visited().stock_count;
    int32_t stored;
    // A repeated command supplies a stock index, which is used only while it still lies inside the
    // current stock; otherwise the player is asked.
    if (repeat_next(&stored) && stored >= 0 && stored < count) {
        *item = static_cast<int>(stored);
        return true;
    }
    // The last page may be short: with 15 entries and page_top 12 this gives 2, so the letters run
    // from a to c. The stock must not be empty, which callers check through no_stock.
    int last = std::min(count - page_top, STORE_PAGE) - 1;
    char text[160];
    format_into(text, sizeof(text), "(%s:%c-%c, ESCで中断) %s", at_home() ? "アイテム" : "商品", 'a',
                static_cast<char>('a' + last), prompt);
    for (;;) {
        char key;
        if (!ask_key(text, &key)) return false;
        bool upper = key >= 'A' && key <= 'Z';
        int k = (upper ? key - 'A' : key - 'a');
        if (k < 0 || k > last) {
            bell("無効なコマンドです！");
            continue;
        }
        int index = page_top + k;
        if (upper) {
            char name[160], question[200];
            object_desc(name, sizeof(name), &visited().stock[index], true, 3);
            format_into(question, sizeof(question), "本当に %s ですか？", name);
            if (!ask_yes_no(question)) return false;
        }
        *item = index;
        repeat_add(index);
        return true;
    }
}

bool no_stock() {
    if (visited().stock_count > 0) return false;
    msg_print(at_home() ? "我が家には何も置いてありません。" : "現在商品の在庫を切らしています。");
    return true;
}

// A copy of amount items of o, with their share of a device's charges; o is not changed.
object_type part_of(const object_type *o, int amount) {
    object_type part;
    object_copy(&part, o);
    part.number = static_cast<uint8_t>(amount);
    // The charges are shared in proportion and rounded down: two of three wands holding 10 charges
    // get 10 * 2 / 3 = 6. The test of number avoids a division by zero.
    if ((o->tval == TV_WAND || o->tval == TV_STAFF || o->tval == TV_ROD) && o->number)
        part.pval = static_cast<int16_t>(o->pval * amount / o->number);
    return part;
}

// Redraws what a change of the entry at index needs.
void stock_changed(int index, int old_count) {
    int count = visited().stock_count;
    if (count == old_count) {
        if (index >= page_top && index < page_top + STORE_PAGE) show_stock_entry(index);
        return;
    }
    // Removing an entry can empty the shown page. With page_top 24, a fall from 25 to 24 entries
    // steps back to 12; at 12 entries or fewer a single page is left and page_top must be 0.
    if (count <= STORE_PAGE) page_top = 0;
    if (page_top >= count && page_top > 0) page_top -= STORE_PAGE;
    show_stock_page();
}

void store_cmd_buy() {
    if (no_stock()) return;
    const char *prompt = at_home() ? "どのアイテムを取りますか? " : in_black_market() ? "どれ? " : "どの品物が欲しいんだい? ";
    int item;
    if (!choose_stock_item(prompt, &item)) return;
    object_type *entry = &visited().stock[item];
    int amount = ask_quantity(nullptr, entry->number);
    if (amount <= 0) return;
    // A provisional copy: until the price is agreed the stock entry itself stays untouched, so the
    // early returns below have nothing to undo.
    object_type part = part_of(entry, amount);
    if (!inven_carry_okay(&part)) {
        msg_print("ザックにそのアイテムを入れる隙間がない。");
        return;
    }
    int old_count = visited().stock_count;
    char name[160];
    if (at_home()) {
        split_device_charges(entry, &part, amount);
        int slot = inven_carry(&part);
        if (slot >= 0) {
            object_desc(name, sizeof(name), &pack_items[slot], true, 3);
            msg_print_fmt("%s(%c)を取った。", name, index_to_label(slot));
        }
        stock_count_change(item, -amount);
        stock_remove_empty(item);
        handle_stuff();
        stock_changed(item, old_count);
        return;
    }

    char letter = static_cast<char>('a' + item % STORE_PAGE);
    object_desc(name, sizeof(name), &part, true, 3);
    msg_print_fmt("%s(%c)を購入する。", name, letter);
    message_flush();
    int32_t price;
    if (!settle_purchase_price(&part, &price)) return;
    if (player.au < price) {
        msg_print("お金が足りません。");
        return;
    }
    comment_accept();
    player.au -= price;
    show_store_gold();
    object_aware(&part);
    player.notice |= PN_COMBINE | PN_REORDER;
    // The store mark and the note do not go with the bought copy; store_cmd_sell sets the same
    // mark on goods coming in.
    part.ident &= static_cast<uint8_t>(~IDENT_STORE);
    part.note = 0;
    object_desc(name, sizeof(name), &part, true, 3);
    msg_print_fmt("%s(%c)を $%ld で買った。", name, letter, price);
    if (entry->discount >= INSCRIP_NULL) entry->discount = 0;
    int slot = inven_carry(&part);
    if (slot >= 0) {
        object_desc(name, sizeof(name), &pack_items[slot], true, 3);
        msg_print_fmt("%s(%c)を持っている。", name, index_to_label(slot));
    }
    // part took its share in part_of, so the same amount comes off the entry: with 10 charges on
    // three staves and two bought, 6 go and 4 stay.
    if (entry->tval == TV_WAND || entry->tval == TV_STAFF || entry->tval == TV_ROD)
        entry->pval = static_cast<int16_t>(entry->pval - part.pval);
    stock_count_change(item, -amount);
    stock_remove_empty(item);
    handle_stuff();

    // An emptied store is restocked at once. One time in 25 the owner is replaced first, and
    // current_owner is brought up to date before the restocking starts.
    if (visited().stock_count == 0) {
        if (rand_int(25) != 0) {
            msg_print("店主は新たな在庫を取り出した。");
        } else {
            msg_print("店主は引退した。");
            store_new_owner(current_store);
            current_owner = visited().owner_index;
        }
        for (int n = 0; n < 10; ++n) store_restock(current_store);
        page_top = 0;
        show_store_screen();
        return;
    }
    stock_changed(item, old_count);
}

bool store_will_buy_tester(const object_type *o) { return script_store_will_buy(current_store, o); }

char item_label(int item) { return item >= 0 ? index_to_label(item) : '-'; }

void store_cmd_sell() {
    int item;
    bool chosen;
    if (at_home()) {
        chosen = get_item(&item, "どのアイテムを置きますか? ", "置けるアイテムを持っていません。",
                          USE_EQUIP | USE_INVEN | USE_FLOOR);
    } else {
        // The filter is a global, set just for this choice; left in place it would restrict the
        // next get_item elsewhere.
        item_filter_hook = store_will_buy_tester;
        chosen = get_item(&item, "どのアイテムを売りますか? ", "欲しい物がないですねえ。", USE_EQUIP | USE_INVEN | USE_FLOOR);
        item_filter_hook = nullptr;
    }
    if (!chosen) return;
    object_type *o = item_object(item);
    if (!o) return;
    // Only worn items are held back by a curse, at home as in a store; a cursed item in the pack
    // or on the floor passes.
    if (item >= SLOT_WEAPON && cursed_p(o)) {
        msg_print("ふーむ、どうやらそれは呪われているようだね。");
        return;
    }
    int amount = ask_quantity(nullptr, o->number);
    if (amount <= 0) return;
    object_type part = part_of(o, amount);
    char name[120];
    object_desc(name, sizeof(name), &part, true, 3);
    if (!stock_has_room(&part)) {
        msg_print(at_home() ? "我が家にはもう置く場所がない。" : "すいませんが、店にはもう置く場所がありません。");
        return;
    }
    int old_count = visited().stock_count;
    if (at_home()) {
        // The charges are divided before use_up_item lowers the number in o, and the goods leave
        // their old place before home_add stores the copy.
        split_device_charges(o, &part, amount);
        msg_print_fmt("%sを置いた。(%c)", name, item_label(item));
        use_up_item(item, amount);
        handle_stuff();
        int at = home_add(&part);
        stock_changed(at < 0 ? 0 : at, old_count);
        return;
    }

    msg_print_fmt("%s(%c)を売却する。", name, item_label(item));
    message_flush();
    int32_t price;
    if (!settle_sale_price(&part, &price)) return;
    comment_accept();
    player.au = capped_total(static_cast<int64_t>(player.au) + price);
    show_store_gold();
    // Has to be worked out before object_known below: part still carries what the player knew, and
    // true_value is later compared with this figure.
    int32_t expected = capped_total(static_cast<int64_t>(object_value(&part)) * amount);
    if (o->discount >= INSCRIP_NULL) o->discount = 0;
    object_aware(o);
    object_known(o);
    player.notice |= PN_COMBINE | PN_REORDER;
    player.window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
    player.redraw |= PR_EQUIPPY;

    // Copied afresh so that part carries the knowledge just gained in o. This also brings back the
    // full number and charges, which is why the number is set and the charges are split again
    // below.
    object_copy(&part, o);
    part.number = static_cast<uint8_t>(amount);
    part.ident |= IDENT_STORE;
    part.note = 0;
    split_device_charges(o, &part, amount);
    int32_t true_value = capped_total(static_cast<int64_t>(object_value(&part)) * amount);
    object_desc(name, sizeof(name), &part, true, 3);
    msg_print_fmt("%s(%c)を $%ld で売った。", name, item_label(item), price);
    comment_sale_outcome(price, true_value, expected);
    use_up_item(item, amount);
    handle_stuff();
    int at = stock_add(&part);
    if (at >= 0) stock_changed(at, old_count);
}

void store_cmd_examine() {
    if (no_stock()) return;
    int item;
    if (!choose_stock_item("どのアイテムを調べますか? ", &item)) return;
    object_info_screen(&visited().stock[item]);
}

void next_page() {
    int count = visited().stock_count;
    if (count <= STORE_PAGE) {
        msg_print("これで全部です。");
        return;
    }
    page_top += STORE_PAGE;
    if (page_top >= count) page_top = 0;
    show_stock_page();
}

void previous_page() {
    int count = visited().stock_count;
    if (count <= STORE_PAGE) {
        msg_print("これで全部です。");
        return;
    }
    page_top -= STORE_PAGE;
    // The last page starts at the multiple of 12 at or below the last index. With 24 entries, (24
    // - 1) / 12 * 12 = 12; dividing 24 itself would lead to an empty page.
    if (page_top < 0) page_top = (count - 1) / STORE_PAGE * STORE_PAGE;
    if (at_home() && !op_ptr->opt[OPT_powerup_home] && page_top > STORE_PAGE) page_top = STORE_PAGE;
    show_stock_page();
}

// The ordinary commands that also work inside.
constexpr char passed_on[] = {'w', 't', 'k', 'e', 'i', 'I', 'b', '{', '}', KTRL('E'), '?', '/', 'C', '!', '"', '@',
                              '%', '&', ':', 'V', KTRL('F'), KTRL('O'), KTRL('P'), '|', '~', '(', ')'};

void store_command() {
    int cmd = player.command_cmd;
    switch (cmd) {
    case ESCAPE:
        leave_store = true;
        return;
    case ' ':
        next_page();
        return;
    case '-':
        previous_page();
        return;
    case 'g':
        store_cmd_buy();
        return;
    case 'd':
        store_cmd_sell();
        return;
    case 'l':
        store_cmd_examine();
        return;
    case KTRL('R'):
        game_hooks.do_cmd_redraw();
        show_store_screen();
        return;
    case '=':
        game_hooks.do_options_menu();
        show_store_screen();
        return;
    case '\n':
    case '\r':
        return;
    default:
        break;
    }
    for (char key : passed_on) {
        if (static_cast<unsigned char>(key) == cmd) {
            game_hooks.dispatch_command();
            return;
        }
    }
    msg_print("そのコマンドは店の中では使えません。");
}

void show_store_prompts() {
    prt("", 1, 0);
    clear_from(21);
    prt(" ESC) 建物から出る", 22, 0);
    if (visited().stock_count > STORE_PAGE) prt(" スペース) 次ページ", 23, 0);
    if (at_home()) {
        prt(" g) アイテムを取る(get)", 22, 29);
        prt(" d) アイテムを置く(drop)", 23, 29);
    } else {
        prt(" p) 買う(purchase)", 22, 29);
        prt(" s) 売る(sell)", 23, 29);
    }
    prt(op_ptr->opt[OPT_rogue_like_commands] ? " x) アイテムを調べる" : " l) アイテムを調べる", 22, 56);
    prt("コマンド:", 21, 0);
}

// What the overflow slot holds after a command; false when the player must leave.
bool settle_overflow() {
    object_type *o = &pack_items[SLOT_OVERFLOW];
    if (!o->k_idx) return true;
    if (!at_home()) {
        msg_print("ザックからアイテムがあふれそうなので、あわてて店から出た...");
        return false;
    }
    if (!stock_has_room(o)) {
        msg_print("ザックからアイテムがあふれそうなので、あわてて家から出た...");
        return false;
    }
    msg_print("ザックからアイテムがあふれてしまった！");
    char name[160];
    object_desc(name, sizeof(name), o, true, 3);
    msg_print_fmt("%sが落ちた。(%c)", name, index_to_label(SLOT_OVERFLOW));
    // o points into the slot that the next calls empty, so the home is given a copy.
    object_type copy;
    object_copy(&copy, o);
    inven_item_increase(SLOT_OVERFLOW, -copy.number);
    inven_item_optimize(SLOT_OVERFLOW);
    handle_stuff();
    home_add(&copy);
    show_stock_page();
    return true;
}

}  // namespace

void do_cmd_enter_store() {
    int t = grid_terrain[player.py][player.px];
    if (t < TERRAIN_SHOP_FIRST || t > TERRAIN_SHOP_LAST) {
        msg_print("ここには店がありません。");
        return;
    }
    if (op_ptr->opt[OPT_adult_no_stores]) {
        msg_print("ドアに鍵がかかっている。");
        return;
    }
    // The terrain types from TERRAIN_SHOP_FIRST on must run in the order of store_list: the first
    // gives store 0 and the eighth the home, 7.
    current_store = t - TERRAIN_SHOP_FIRST;
    current_owner = visited().owner_index;
    page_top = 0;
    player.command_arg = 0;
    player.command_rep = 0;
    player.command_new = 0;
    ++screen_overlay_depth;
    show_store_screen();
    sound(at_home() ? MSG_STORE_HOME : MSG_STORE_ENTER);

    leave_store = false;
    while (!leave_store) {
        show_store_prompts();
        int charisma = player.stat_ind[A_CHR];
        request_command(true);
        store_command();
        // Pending notices such as PN_COMBINE are dealt with before settle_overflow looks, so
        // stacks get their chance to merge before the overflow slot is judged.
        notice_stuff();
        handle_stuff();
        if (!leave_store && !settle_overflow()) leave_store = true;
        if (!leave_store && player.stat_ind[A_CHR] != charisma) show_stock_page();
    }

    sound(MSG_STORE_LEAVE);
    // Set after the loop, so the whole visit costs this one amount, whatever the commands inside
    // have set.
    player.energy_use = 100;
    player.command_new = 0;
    player.command_see = false;
    message_flush();
    --screen_overlay_depth;
    Term_clear();
    player.update |= PU_UPDATE_VIEW | PU_MONSTERS;
    player.redraw = PR_ALL;
    player.window |= PW_OVERHEAD | PW_MAP | PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1 | PW_MONSTER;
}
