// The symbol list of the symbol query: its order, the rows a player relies on, and rows about this game's own content.
#include "engine/symbols.h"

#include <gtest/gtest.h>

#include <string>

TEST(Symbols, EveryRowStartsWithItsSymbolInTableOrder) {
    const std::string order = " !\"#$%'()*+,-./12345678:;<=>?@ABCDEFGHIJKLMOPQRSTUVWXYZ[\\]^_abcdefghijklmnopqrstuvwyz{|}~";
    ASSERT_EQ(order.size(), static_cast<size_t>(SYMBOL_DESCRIPTION_COUNT));
    for (int i = 0; i < SYMBOL_DESCRIPTION_COUNT; ++i) {
        const symbol_description &row = SYMBOL_DESCRIPTIONS[i];
        EXPECT_EQ(row.english[0], order[i]) << i;
        EXPECT_EQ(row.japanese[0], order[i]) << i;
        EXPECT_EQ(row.english[1], ':') << i;
        EXPECT_EQ(row.japanese[1], ':') << i;
        EXPECT_EQ(find_symbol_description(order[i]), &row);
    }
    EXPECT_EQ(find_symbol_description('N'), nullptr);
    EXPECT_EQ(find_symbol_description('x'), nullptr);
}

TEST(Symbols, RowsNameWhatThisGameShowsUnderEachSymbol) {
    const struct {
        char symbol;
        const char *english, *japanese;  // the whole row, or a part of it when partial
        bool partial;
    } cases[] = {
        {' ', " :A dark grid", " :暗闇", false},
        {'#', "#:A wall (or secret door)", "#:壁(隠しドア)", false},
        {'1', "1:Entrance to General Store", "1:雑貨屋の入口", false},
        {'8', "8:Entrance to your home", "8:我が家の入口", false},
        {'@', "@:You", "@:プレイヤー", false},
        {'D', "D:Ancient Dragon/Wyrm", "D:古代ドラゴン/ワイアーム", false},
        {'t', "t:Townsperson", "t:町の人", false},
        {'~', "~:A tool (or miscellaneous item)", "~:道具(種々のアイテム)", false},
        // Rubble lies under '%' here, the mushrooms and trees under ',', the bogkin under 'k'.
        {'%', "rubble", "瓦礫", true},
        {',', "plant", "茸", true},
        {'k', "Bogkin", "沼小鬼", true},
        {'h', "Dwarf, elf", "ドワーフやエルフ", true},
        {'2', "Ironscale Armoury", "鉄鱗防具店", true},
    };
    for (const auto &c : cases) {
        const symbol_description *row = find_symbol_description(c.symbol);
        ASSERT_NE(row, nullptr) << c.symbol;
        if (c.partial) {
            EXPECT_NE(std::string(row->english).find(c.english), std::string::npos) << row->english;
            EXPECT_NE(std::string(row->japanese).find(c.japanese), std::string::npos) << c.symbol;
        } else {
            EXPECT_STREQ(row->english, c.english);
            EXPECT_STREQ(row->japanese, c.japanese);
        }
    }
    EXPECT_EQ(std::string(find_symbol_description(':')->japanese).find("瓦礫"), std::string::npos);
}
