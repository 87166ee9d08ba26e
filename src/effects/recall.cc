// Word of recall: setting off or cancelling the pull between the town and the depths.
#include "effects/recall.h"

#include "foundation/random.h"
#include "player/player.h"
#include "term/message.h"
#include "term/options.h"
#include "term/prompt.h"

void set_recall() {
    if (op_ptr->opt[OPT_adult_ironman] && !player.total_winner) {
        msg_print("何もおきなかった。");
        return;
    }
    if (player.word_recall) {
        player.word_recall = 0;
        msg_print("張りつめた大気が流れ去った...");
        return;
    }
    if (player.depth > 0 && player.depth != player.max_depth &&
        ask_yes_no("ここは最深到達階より浅い階です。この階に戻って来ますか？ "))
        player.max_depth = player.depth;
    player.word_recall = static_cast<int16_t>(15 + rand_int(20));
    msg_print("回りの大気が張りつめてきた...");
}
