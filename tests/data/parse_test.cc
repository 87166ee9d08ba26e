// The info text parsers: every error code at its line, and the fields and heaps a good file fills.
#include "data/parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/parsers.h"
#include "data/records.h"
#include "foundation/report.h"

namespace {

// Feeds short info texts from memory to one line parser at a time and checks the records, heaps,
// error codes and notes. Building a parsed_file runs the whole parse, after which its members hold
// the outcome. The error line and record number are globals that a later parse may overwrite, so
// tests read them before building another parsed_file. ParseTest lends a small limits table for
// the parsers that check against it.
constexpr uint32_t TEST_HEAP = 4096;

// Parses text as one info file of count records into scratch memory large enough for any record.
struct parsed_file {
    // Starts zeroed, so both heaps begin with nothing used. The constructor allocates the three
    // blocks it points to and the destructor frees them.
    info_header header{};
    std::vector<std::string> notes;
    int code = 0;
    std::string line;

    // Sets up the header, parses and tears down the file and the hook again, so a finished object
    // needs no further call. The end parser matters for records that can only be judged once the
    // last line is read, such as vault maps.
    parsed_file(line_parser_fn parser, const std::string &text, uint16_t count = 8, end_parser_fn end = nullptr) {
        header.record_count = count;
        header.name_heap_max = header.text_heap_max = TEST_HEAP;
        header.end_parser = end;
        // Every record gets the room of a player_class, whatever the parser's own record type.
        // calloc zeroes it, so tests can expect 0 in a field no line has set.
        header.records = std::calloc(count, sizeof(player_class));
        header.names = static_cast<char *>(std::calloc(TEST_HEAP, 1));
        header.texts = static_cast<char *>(std::calloc(TEST_HEAP, 1));
        // The stream is opened for reading only, so the const_cast never leads to a write into the
        // text.
        FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
        char buffer[INFO_LINE_SIZE];
        // The hook lambda captures nothing and finds this object through the static pointer, which
        // must therefore be set before the parse starts.
        active = this;
        show_note_hook = [](const char *note) { active->notes.emplace_back(note); };
        code = parse_info_text(file, buffer, &header, parser);
        // Cleared at once, because a later note would otherwise be written through a pointer to an
        // object that may be gone.
        show_note_hook = nullptr;
        // The buffer is local to the constructor, so what the parse left in it is copied out.
        line = buffer;
        std::fclose(file);
    }
    ~parsed_file() {
        std::free(header.records);
        std::free(header.names);
        std::free(header.texts);
    }
    // T must be the record type the parser writes: the index steps by the size of T, not by the
    // larger size used for the allocation.
    template <class T> T &record(int i) { return static_cast<T *>(header.records)[i]; }
    // Offset 0 stands for no name and reads as an empty string, because the heap's first byte is a
    // NUL.
    std::string name(uint32_t offset) const { return header.names + offset; }
    std::string text(uint32_t offset) const { return header.texts + offset; }

    static parsed_file *active;
};
parsed_file *parsed_file::active;

// Static, because limits points at it while a test runs. Fields that SetUp leaves alone are 0.
info_limits test_limits{};

struct ParseTest : testing::Test {
    void SetUp() override {
        // Race numbers 0 to 2 are valid, so the owner of race 3 in the error table is the first
        // one refused.
        test_limits.max_player_races = 3;
        // Owner numbers 0 and 1 are valid. The same value gives an owner's slot, store * 2 +
        // owner.
        test_limits.owners_per_store = 2;
        limits = &test_limits;
    }
    // Cleared so that code outside these tests does not go on using the test's numbers.
    void TearDown() override { limits = nullptr; }
};

std::string versioned(const std::string &body) { return "V:3.0.5\n" + body; }

TEST_F(ParseTest, ErrorsStopAtTheirLine) {
    // Longer than a line may be. It must be refused as a syntax error at its own line, not split
    // and read as two.
    const std::string long_line = "N:1:" + std::string(1100, 'a') + "\n";
    // An X line gives type, rating, height and width. Type 7 may be 33 wide, as a later test
    // shows, so 34 is the first width refused.
    const std::string lesser_34_wide = "N:1:wide\nX:7:0:1:34\n";
    std::string nine_history_lines;
    for (int i = 0; i < 9; ++i) nine_history_lines += "N:1:0:100:50\n";
    const struct {
        const char *what;
        line_parser_fn parser;
        std::string text;
        int code;
        int line;
    } cases[] = {
        {"no version line", parse_object_line, "N:1:a\n", PARSE_OLD_FILE, 1},
        {"comments only", parse_object_line, "# one\n\n# two\n", PARSE_OLD_FILE, 3},
        {"other version", parse_object_line, "V:3.0.4\nN:1:a\n", PARSE_OLD_FILE, 1},
        {"no colon", parse_object_line, versioned("N1:a\n"), PARSE_SYNTAX, 2},
        {"line before N", parse_object_line, versioned("I:1:2:3\n"), PARSE_NO_RECORD, 2},
        {"index going back", parse_object_line, versioned("N:5:a\nN:3:b\n"), PARSE_OUT_OF_ORDER, 3},
        {"index at the count", parse_object_line, versioned("N:8:a\n"), PARSE_TOO_MANY_ENTRIES, 2},
        {"empty name", parse_object_line, versioned("N:1:\n"), PARSE_SYNTAX, 2},
        {"no name", parse_object_line, versioned("N:1\n"), PARSE_SYNTAX, 2},
        {"unknown line", parse_object_line, versioned("N:1:a\nQ:1\n"), PARSE_UNKNOWN_LINE, 3},
        {"unknown J line", parse_object_line, versioned("N:1:a\nJ:X:b\n"), PARSE_UNKNOWN_LINE, 3},
        {"J line without its colon", parse_object_line, versioned("N:1:a\nJ:Nb\n"), PARSE_UNKNOWN_LINE, 3},
        {"J line with nothing after it", parse_monster_line, versioned("N:1:a\nJ:\n"), PARSE_UNKNOWN_LINE, 3},
        {"J:T without its colon", parse_player_class_line, versioned("N:0:a\nJ:Tb\n"), PARSE_UNKNOWN_LINE, 3},
        {"line too long", parse_object_line, versioned("N:1:a\n" + long_line), PARSE_SYNTAX, 3},
        {"fifth allocation", parse_object_line, versioned("N:1:a\nA:0/1:1/1:2/1:3\nA:4/1\n"),
         PARSE_TOO_MANY_ALLOCATIONS, 4},
        {"allocation depth 128", parse_object_line, versioned("N:1:a\nA:128/1\n"), PARSE_OUT_OF_RANGE, 3},
        {"object level 128", parse_object_line, versioned("N:1:a\nW:128:0:1:1\n"), PARSE_OUT_OF_RANGE, 3},
        {"short W line", parse_object_line, versioned("N:1:a\nW:1:0:1\n"), PARSE_SYNTAX, 3},
        {"unknown colour", parse_object_line, versioned("N:1:a\nG:!:q\n"), PARSE_SYNTAX, 3},
        {"empty colour", parse_object_line, versioned("N:1:a\nG:!:\n"), PARSE_SYNTAX, 3},
        {"unknown item flag", parse_object_line, versioned("N:1:a\nF:SEARCH | STRONG\n"), PARSE_BAD_FLAG, 3},
        {"unknown activation", parse_artifact_line, versioned("N:1:a\nA:SING:1:1\n"), PARSE_SYNTAX, 3},
        {"activation without times", parse_artifact_line, versioned("N:1:a\nA:PHASE:10\n"), PARSE_SYNTAX, 3},
        {"fourth ego T line", parse_ego_item_line, versioned("N:1:a\nT:1:0:1\nT:2:0:1\nT:3:0:1\nT:4:0:1\n"),
         PARSE_SYNTAX, 6},
        {"fifth blow", parse_monster_line,
         versioned("N:1:a\nB:HIT:HURT:1d2\nB:HIT\nB:BITE\nB:CLAW\nB:KICK\n"), PARSE_SYNTAX, 7},
        {"unknown blow method", parse_monster_line, versioned("N:1:a\nB:HUG:HURT:1d2\n"), PARSE_SYNTAX, 3},
        {"unknown blow effect", parse_monster_line, versioned("N:1:a\nB:HIT:TICKLE\n"), PARSE_SYNTAX, 3},
        {"spell frequency 0", parse_monster_line, versioned("N:1:a\nS:1_IN_0\n"), PARSE_BAD_SPELL_FREQUENCY, 3},
        {"spell frequency 101", parse_monster_line, versioned("N:1:a\nS:BLINK | 1_IN_101\n"),
         PARSE_BAD_SPELL_FREQUENCY, 3},
        {"monster flag on S line", parse_monster_line, versioned("N:1:a\nS:UNIQUE\n"), PARSE_BAD_FLAG, 3},
        {"monster level 200", parse_monster_line, versioned("N:1:a\nW:200:1:0:1\n"), PARSE_OUT_OF_RANGE, 3},
        {"lesser vault 34 wide", parse_vault_line, versioned(lesser_34_wide), PARSE_VAULT_TOO_BIG, 3},
        {"greater vault 45 tall", parse_vault_line, versioned("N:1:a\nX:8:0:45:10\n"), PARSE_VAULT_TOO_BIG, 3},
        {"vault J line", parse_vault_line, versioned("N:1:a\nJ:N:b\n"), PARSE_UNKNOWN_LINE, 3},
        {"history past the count", parse_history_line, versioned(nine_history_lines), PARSE_TOO_MANY_ENTRIES, 10},
        {"race J:D line", parse_player_race_line, versioned("N:0:a\nJ:D:b\n"), PARSE_UNKNOWN_LINE, 3},
        {"class number 8", parse_player_race_line, versioned("N:0:a\nC:0|8\n"), PARSE_OUT_OF_RANGE, 3},
        {"class word", parse_player_race_line, versioned("N:0:a\nC:0|warrior\n"), PARSE_SYNTAX, 3},
        {"unknown player flag", parse_player_race_line, versioned("N:0:a\nF:FLY\n"), PARSE_BAD_FLAG, 3},
        {"eleventh title", parse_player_class_line,
         versioned("N:0:a\nT:1\nT:2\nT:3\nT:4\nT:5\nT:6\nT:7\nT:8\nT:9\nT:10\nT:11\n"), PARSE_TOO_MANY, 13},
        {"eleventh J:T title", parse_player_class_line,
         versioned("N:0:a\nJ:T:1\nJ:T:2\nJ:T:3\nJ:T:4\nJ:T:5\nJ:T:6\nJ:T:7\nJ:T:8\nJ:T:9\nJ:T:10\nJ:T:11\n"),
         PARSE_TOO_MANY, 13},
        {"fifth start item", parse_player_class_line,
         versioned("N:0:a\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\n"), PARSE_SYNTAX, 7},
        {"start item count 100", parse_player_class_line, versioned("N:0:a\nE:1:1:1:100\n"), PARSE_BAD_ITEM_COUNT,
         3},
        {"spell number 64", parse_player_class_line, versioned("N:0:a\nB:64:1:1:1:1\n"), PARSE_OUT_OF_RANGE, 3},
        {"unknown class flag", parse_player_class_line, versioned("N:0:a\nF:BEAM | SING\n"), PARSE_BAD_FLAG, 3},
        {"owner past the store", parse_shop_owner_line, versioned("N:0:2:a\n"), PARSE_TOO_MANY_ENTRIES, 2},
        {"owner race out of range", parse_shop_owner_line, versioned("N:0:1:a\nI:3:100:110\n"),
         PARSE_OUT_OF_RANGE, 3},
        {"short price line", parse_cost_adj_line, versioned("A:100:100\n"), PARSE_SYNTAX, 2},
        {"price past the end", parse_cost_adj_line,
         versioned("A:1:2:3\nA:1:2:3\nA:1:2:3\nA:1:2:3\n"), PARSE_TOO_MANY_ENTRIES, 5},
        {"flavour without tval", parse_flavor_line, versioned("N:1\n"), PARSE_SYNTAX, 2},
        {"empty flavour word", parse_flavor_line, versioned("N:1:45\nD:\n"), PARSE_SYNTAX, 3},
        {"flavour J:N line", parse_flavor_line, versioned("N:1:45\nJ:N:b\n"), PARSE_UNKNOWN_LINE, 3},
        {"limits letter", parse_limits_line, versioned("M:Q:5\n"), PARSE_UNKNOWN_LINE, 2},
        {"limits line", parse_limits_line, versioned("X:K:5\n"), PARSE_UNKNOWN_LINE, 2},
        {"limits number", parse_limits_line, versioned("M:K:\n"), PARSE_SYNTAX, 2},
        {"limits above 16 bits", parse_limits_line, versioned("M:K:70000\n"), PARSE_OUT_OF_RANGE, 2},
        {"no room in the object list", parse_limits_line, versioned("M:K:1\nM:O:1\n"), PARSE_OUT_OF_RANGE, 3},
        {"no room in the monster list", parse_limits_line, versioned("M:M:0\n"), PARSE_OUT_OF_RANGE, 2},
        {"fewer terrains than the rules name", parse_limits_line, versioned("M:F:64\nM:F:63\n"),
         PARSE_OUT_OF_RANGE, 3},
        {"more terrains than a grid holds", parse_limits_line, versioned("M:F:256\nM:F:257\n"), PARSE_OUT_OF_RANGE,
         3},
        {"no kind for slot 0", parse_limits_line, versioned("M:K:0\n"), PARSE_OUT_OF_RANGE, 2},
        {"no monster race for slot 0", parse_limits_line, versioned("M:R:0\n"), PARSE_OUT_OF_RANGE, 2},
        {"no player race", parse_limits_line, versioned("M:P:0\n"), PARSE_OUT_OF_RANGE, 2},
        {"no class", parse_limits_line, versioned("M:C:0\n"), PARSE_OUT_OF_RANGE, 2},
        {"no owner for a store", parse_limits_line, versioned("M:B:0\n"), PARSE_OUT_OF_RANGE, 2},
        {"terrain shown as nothing", parse_terrain_line, versioned("N:1:a\nM:8\n"), PARSE_OUT_OF_RANGE, 3},
    };
    for (const auto &c : cases) {
        parsed_file f(c.parser, c.text, c.parser == parse_cost_adj_line ? 9 : 8,
                      c.parser == parse_vault_line ? parse_vault_end : nullptr);
        EXPECT_EQ(f.code, c.code) << c.what;
        EXPECT_EQ(error_line, c.line) << c.what;
    }
}

TEST_F(ParseTest, UnknownWordsAreNamedInTheirMessage) {
    // EVIL is a known flag and passes; the note must name the word that failed, not the first on
    // the line.
    parsed_file f(parse_monster_line, versioned("N:1:a\nF:EVIL | SHINY\n"));
    ASSERT_EQ(f.code, PARSE_BAD_FLAG);
    ASSERT_EQ(f.notes.size(), 1u);
    EXPECT_EQ(f.notes[0], "未知のモンスター・フラグ 'SHINY'。");
    EXPECT_EQ(error_index, 1);

    // Words looked up in other tables are named as well, with a message of their own for each
    // kind.
    parsed_file a(parse_artifact_line, versioned("N:2:a\nA:SING:1:1\n"));
    ASSERT_EQ(a.notes.size(), 1u);
    EXPECT_EQ(a.notes[0], "未知の伝説のアイテム始動 'SING'。");
}

TEST_F(ParseTest, VaultMapsMustMatchTheirSize) {
    std::string rows;
    // 22 rows of 33 make 726 characters, the full size given on the X line, and it must be
    // accepted.
    for (int i = 0; i < 22; ++i) rows += "D:" + std::string(33, '#') + "\n";
    parsed_file biggest(parse_vault_line, versioned("N:1:hall\nX:7:5:22:33\n" + rows), 8, parse_vault_end);
    EXPECT_EQ(biggest.code, PARSE_OK);
    EXPECT_EQ(biggest.text(biggest.record<vault_plan>(1).text).size(), 22u * 33u);

    const struct {
        const char *what;
        std::string text;
        int line;
        int index;
    } cases[] = {
        {"a row short, at that row", "N:1:a\nX:7:0:2:3\nD:###\nD:##\nN:2:b\nX:7:0:1:1\nD:#\n", 5, 1},
        {"a row long, at that row", "N:1:a\nX:7:0:2:3\nD:####\nD:###\n", 4, 1},
        {"a row too many, at that row", "N:1:a\nX:7:0:1:3\nD:###\nD:###\nN:2:b\n", 5, 1},
        {"a row missing, at the next plan", "N:1:a\nX:7:0:3:3\nD:###\nD:###\nN:2:b\n", 6, 1},
        {"a row missing at the end of the file", "N:1:a\nX:7:0:3:3\nD:###\nD:###\n", 5, 1},
        {"rows before X, one too many", "N:1:a\nD:##\nD:##\nD:##\nX:8:0:2:2\n", 6, 1},
        {"rows without an X line", "N:3:a\nD:#\n", 3, 3},
    };
    for (const auto &c : cases) {
        // Without the end parser, a row missing from the last plan would go unnoticed, since no
        // further N line follows it.
        parsed_file f(parse_vault_line, versioned(c.text), 8, parse_vault_end);
        EXPECT_EQ(f.code, PARSE_SYNTAX) << c.what;
        EXPECT_EQ(error_line, c.line) << c.what;
        EXPECT_EQ(error_index, c.index) << c.what;
        // One explaining note per failure, so the report does not repeat itself for the same plan.
        EXPECT_EQ(f.notes.size(), 1u) << c.what;
    }
}

TEST_F(ParseTest, HeapsHoldOneNulBetweenStrings) {
    parsed_file f(parse_object_line, versioned("N:1:ab\nN:2:c\n"));
    ASSERT_EQ(f.code, PARSE_OK);
    // A leading NUL, then ab and c with a NUL after each: 1 + 3 + 2 = 6. The strings therefore
    // start at 1 and 4.
    EXPECT_EQ(f.header.name_heap_used, 6u);
    EXPECT_EQ(std::memcmp(f.header.names, "\0ab\0c\0", 6), 0);
    EXPECT_EQ(f.record<object_kind>(1).name, 1u);
    EXPECT_EQ(f.record<object_kind>(2).name, 4u);
    // The leading NUL comes with the first string, so a heap that gets no text stays at 0.
    EXPECT_EQ(f.header.text_heap_used, 0u);

    // Text lines of one record run together; the next record's text starts after one NUL.
    parsed_file t(parse_monster_line, versioned("N:1:a\nD:ignored\nJ:D:あい\nJ:D:う\nN:2:b\nJ:D:x\n"));
    ASSERT_EQ(t.code, PARSE_OK);
    // The D line is skipped for monsters and just the J:D lines are kept, joined without anything
    // between them.
    EXPECT_EQ(t.text(t.record<monster_race>(1).text), "あいう");
    // Lengths are taken with strlen because offsets count bytes, not characters.
    EXPECT_EQ(t.record<monster_race>(2).text, 1u + std::strlen("あいう") + 1);
    EXPECT_EQ(t.header.text_heap_used, 1u + std::strlen("あいう") + 1 + 2);
    // Without a J:N line the record points at the same string twice, and no second copy is stored.
    EXPECT_EQ(t.record<monster_race>(2).jp_name, t.record<monster_race>(2).name);
}

TEST_F(ParseTest, FullHeapsRefuseText) {
    // Four names of 1000 bytes use 4004 bytes; a name fits while used + length + 8 stays within the heap.
    std::string names;
    for (int i = 1; i <= 4; ++i) names += "N:" + std::to_string(i) + ":" + std::string(1000, 'n') + "\n";
    // With 4004 bytes used, 84 more and the 8 spare come to exactly 4096 and fit; one more letter
    // makes 4097.
    parsed_file fits(parse_object_line, versioned(names + "N:5:" + std::string(84, 'n') + "\n"));
    EXPECT_EQ(fits.code, PARSE_OK);
    parsed_file full(parse_object_line, versioned(names + "N:5:" + std::string(85, 'n') + "\n"));
    EXPECT_EQ(full.code, PARSE_NO_MEMORY);
    EXPECT_EQ(error_line, 6);

    std::string texts;
    for (int i = 0; i < 5; ++i) texts += "J:D:" + std::string(1000, 't') + "\n";
    parsed_file long_text(parse_object_line, versioned("N:1:a\n" + texts));
    EXPECT_EQ(long_text.code, PARSE_NO_MEMORY);
    EXPECT_EQ(error_line, 7);
}

TEST_F(ParseTest, ItemFields) {
    // Besides the plain fields this covers a colour given by name instead of by letter, a negative
    // pval, and an empty word between two bars, which is skipped. Flags of several F lines add up.
    parsed_file f(parse_object_line, versioned("N:1:Reed Flute\nJ:N:葦笛\nG:~:lightgreen\nI:66:3:-2\n"
                                               "W:12:4:15:250\nA:5/0:7:9/3\nP:4:2d5:-1:2:3\n"
                                               "F:STR | | SLOW_DIGEST\nF:XXX1\n"));
    ASSERT_EQ(f.code, PARSE_OK);
    const object_kind &k = f.record<object_kind>(1);
    EXPECT_EQ(f.name(k.name), "Reed Flute");
    EXPECT_EQ(f.name(k.jp_name), "葦笛");
    EXPECT_EQ(k.d_char, '~');
    EXPECT_EQ(k.d_attr, 13);
    EXPECT_EQ(k.tval, 66);
    EXPECT_EQ(k.sval, 3);
    EXPECT_EQ(k.pval, -2);
    EXPECT_EQ(k.level, 12);
    EXPECT_EQ(k.extra, 4);
    EXPECT_EQ(k.weight, 15);
    EXPECT_EQ(k.cost, 250);
    // A chance that is 0 or left out becomes 1, so 5/0 and 7 both get 1 and 9/3 keeps its 3. The
    // unused fourth entry stays 0.
    const uint8_t locale[] = {5, 7, 9, 0}, chance[] = {1, 1, 3, 0};
    EXPECT_EQ(std::memcmp(k.locale, locale, 4), 0);
    EXPECT_EQ(std::memcmp(k.chance, chance, 4), 0);
    EXPECT_EQ(k.ac, 4);
    EXPECT_EQ(k.dd, 2);
    EXPECT_EQ(k.ds, 5);
    EXPECT_EQ(k.to_h, -1);
    EXPECT_EQ(k.to_d, 2);
    EXPECT_EQ(k.to_a, 3);
    EXPECT_EQ(k.flags1, 1u | 1u << 6) << "XXX1 sets the bit of the first table that has it";
    EXPECT_EQ(k.flags2, 0u);
    EXPECT_EQ(k.flags3, 1u);

    parsed_file a(parse_artifact_line, versioned("N:1:a\nN:2:b\nF:LITE\nA:STARLIGHT:25:50\n"));
    ASSERT_EQ(a.code, PARSE_OK);
    EXPECT_EQ(a.record<artifact_type>(1).flags3, 0xFu << 16) << "ignore bits without any F line";
    // The F line adds to the ignore bits set for the record instead of replacing them: 0xF0000 and
    // 4.
    EXPECT_EQ(a.record<artifact_type>(2).flags3, 0xFu << 16 | 4u);
    // The word's position in the activation table, as name_index gives it. The two numbers after
    // it are the fixed and the random part of the time.
    EXPECT_EQ(a.record<artifact_type>(2).activation, 47);
    EXPECT_EQ(a.record<artifact_type>(2).time, 25);
    EXPECT_EQ(a.record<artifact_type>(2).randtime, 50);

    parsed_file e(parse_ego_item_line, versioned("N:1:a\nT:20:1:2\nT:21:3:4\nT:22:5:6\nX:9:2\nC:1:2:3:4\n"
                                                 "N:2:b\nT:30:0:99\n"));
    ASSERT_EQ(e.code, PARSE_OK) << "three T lines per ego, counted afresh for each";
    const ego_item_type &ego = e.record<ego_item_type>(1);
    // T lines fill the slots in order, each with a tval and a lowest and highest sval, so the
    // third line lands in slot 2.
    EXPECT_EQ(ego.tval[2], 22);
    EXPECT_EQ(ego.min_sval[1], 3);
    EXPECT_EQ(ego.max_sval[0], 2);
    EXPECT_EQ(ego.rating, 9);
    EXPECT_EQ(ego.xtra, 2);
    EXPECT_EQ(ego.max_pval, 4);
    // The second ego's first T line goes to slot 0 again; a counter carried over would have
    // refused it as a fourth.
    EXPECT_EQ(e.record<ego_item_type>(2).tval[0], 30);
}

TEST_F(ParseTest, MonsterFields) {
    // The blow lines go from complete to bare: dice with sides, a lone number, and a method alone.
    parsed_file f(parse_monster_line, versioned("N:3:Moth\nG:m:U\nI:115:3d7:20:16:30\nW:9:2:5:40\n"
                                                "B:BITE:POISON:2d6\nB:SPORE:CONFUSE:4\nB:MOAN\n"
                                                "F:ANIMAL | NO_SLEEP\nS:1_IN_6 | BR_LITE | S_KIN | HOLD\n"));
    ASSERT_EQ(f.code, PARSE_OK);
    const monster_race &r = f.record<monster_race>(3);
    EXPECT_EQ(r.speed, 115);
    EXPECT_EQ(r.hdice, 3);
    EXPECT_EQ(r.hside, 7);
    EXPECT_EQ(r.aaf, 20);
    EXPECT_EQ(r.ac, 16);
    EXPECT_EQ(r.sleep, 30);
    EXPECT_EQ(r.level, 9);
    EXPECT_EQ(r.rarity, 2);
    EXPECT_EQ(r.w_extra, 5);
    EXPECT_EQ(r.mexp, 40);
    EXPECT_EQ(r.blow[0].method, 6);
    EXPECT_EQ(r.blow[0].effect, 2);
    EXPECT_EQ(r.blow[0].d_dice, 2);
    EXPECT_EQ(r.blow[0].d_side, 6);
    // A lone 4 gives four dice with no sides, which is not an error.
    EXPECT_EQ(r.blow[1].d_dice, 4);
    EXPECT_EQ(r.blow[1].d_side, 0);
    EXPECT_EQ(r.blow[2].method, 23);
    // A method without an effect leaves the effect at 0, and a blow without a line has method 0.
    EXPECT_EQ(r.blow[2].effect, 0);
    EXPECT_EQ(r.blow[3].method, 0);
    EXPECT_EQ(r.flags3, 1u << 7 | 1u << 31);
    // 1_IN_6 is stored as a percentage rounded down, 100 / 6 = 16, and goes into both frequencies.
    EXPECT_EQ(r.freq_innate, 16);
    EXPECT_EQ(r.freq_spell, 16);
    // The words of one S line may belong to different flag sets, so the parser has to search three
    // tables and set a bit in whichever holds the word.
    EXPECT_EQ(r.flags4, 1u << 14);
    EXPECT_EQ(r.flags5, 1u << 31);
    EXPECT_EQ(r.flags6, 1u << 16);
}

TEST_F(ParseTest, PeopleFields) {
    // Record 1 is skipped on purpose: indices have to rise but need not be consecutive.
    parsed_file race(parse_player_race_line, versioned("N:0:a\nN:2:Reedfolk\nJ:N:葦の民\nS:1:-2:3:-4:5:-6\n"
                                                       "R:1:2:3:4:5:6:7:8\nX:11:125:4\nI:7:30:12\n"
                                                       "H:60:5:55:4\nW:130:15:110:12\nC:0 | 2|7\nF:SUST_DEX\n"));
    ASSERT_EQ(race.code, PARSE_OK);
    const player_race &r = race.record<player_race>(2);
    EXPECT_EQ(r.r_adj[A_CHR], -6);
    EXPECT_EQ(r.r_thb, 8);
    EXPECT_EQ(r.r_mhp, 11);
    EXPECT_EQ(r.infra, 4);
    EXPECT_EQ(r.hist, 7);
    EXPECT_EQ(r.m_age, 12);
    EXPECT_EQ(r.f_m_ht, 4);
    EXPECT_EQ(r.f_b_wt, 110);
    // Classes 0, 2 and 7 set bits 1, 4 and 128, together 133 or 0x85. Blanks around the bars make
    // no difference. With eight bits, 7 is the highest class number.
    EXPECT_EQ(r.choice, 0x85);
    EXPECT_EQ(r.flags2, 1u << 3);

    // The second title has no J:T line after it, and spells 0 and 63 are the two ends of the spell
    // table.
    parsed_file cls(parse_player_class_line, versioned("N:1:Tinker\nT:Apprentice\nJ:T:見習い\nT:Journeyman\n"
                                                       "S:0:1:0:2:0:0\nC:1:2:3:4:5:6:7:8\nX:8:7:6:5:4:3:2:1\n"
                                                       "I:6:20:70000:90\nA:4:35:3\nM:90:1:3:350\n"
                                                       "B:0:1:1:22:4\nB:63:50:100:90:255\nE:75:2:1:3\n"
                                                       "F:ZERO_FAIL | XXX32\n"));
    ASSERT_EQ(cls.code, PARSE_OK);
    const player_class &c = cls.record<player_class>(1);
    EXPECT_EQ(cls.text(c.title[0]), "Apprentice");
    EXPECT_EQ(cls.text(c.jp_title[0]), "見習い");
    EXPECT_EQ(cls.text(c.title[1]), "Journeyman");
    // A title without its own J:T line shares the offset of the plain one, as names do.
    EXPECT_EQ(c.jp_title[1], c.title[1]);
    // Titles not given keep offset 0.
    EXPECT_EQ(c.title[2], 0u);
    EXPECT_EQ(c.x_dis, 8);
    EXPECT_EQ(c.c_thb, 8);
    // More than 16 bits can hold, so the field has to stay wider.
    EXPECT_EQ(c.sense_base, 70000);
    EXPECT_EQ(c.sense_div, 90);
    EXPECT_EQ(c.att_multiply, 3);
    EXPECT_EQ(c.spell_book, 90);
    EXPECT_EQ(c.spell_weight, 350);
    // 255 is the largest value a byte holds, so it must come back unchanged and not as a negative
    // number.
    EXPECT_EQ(c.spells.info[63].exp, 255);
    EXPECT_EQ(c.spells.info[0].fail, 22);
    EXPECT_EQ(c.start_items[0].max, 3);
    EXPECT_EQ(c.flags, 1u << 4 | 1u << 31);

    parsed_file owners(parse_shop_owner_line, versioned("N:0:1:Brannock\nJ:N:ブラノック\nI:2:15000:120\n"
                                                        "N:3:0:Wim\n"));
    ASSERT_EQ(owners.code, PARSE_OK);
    EXPECT_EQ(owners.name(owners.record<store_owner>(1).jp_name), "ブラノック");
    EXPECT_EQ(owners.record<store_owner>(1).purse, 15000);
    EXPECT_EQ(owners.record<store_owner>(1).race, 2);
    // Store 3 with two owners each: 3 * 2 + 0 = 6.
    EXPECT_EQ(owners.name(owners.record<store_owner>(6).name), "Wim");

    // Two of the three rows are enough: a table that ends early is accepted. Values are stored row
    // by row, so entry 4 is row 1, column 1.
    parsed_file prices(parse_cost_adj_line, versioned("A:100:101:102\nA:110:111:112\n"), 9);
    ASSERT_EQ(prices.code, PARSE_OK);
    EXPECT_EQ(prices.record<uint8_t>(4), 111);

    // The first number of a history N line is the chart, not an index. Records fill in file order,
    // so chart 1 is in record 0.
    parsed_file hist(parse_history_line, versioned("N:1:2:40:45\nD:霧の\nD:町で\nN:2:0:100:50\nD:生まれた。\n"));
    ASSERT_EQ(hist.code, PARSE_OK);
    EXPECT_EQ(hist.text(hist.record<hist_type>(0).text), "霧の町で");
    EXPECT_EQ(hist.record<hist_type>(0).chart, 1);
    EXPECT_EQ(hist.record<hist_type>(0).next, 2);
    EXPECT_EQ(hist.record<hist_type>(0).roll, 40);
    EXPECT_EQ(hist.record<hist_type>(0).bonus, 45);
    EXPECT_EQ(hist.record<hist_type>(1).chart, 2);
}

TEST_F(ParseTest, WorldFields) {
    parsed_file flavours(parse_flavor_line, versioned("N:1:45\nG:=:R\nD:Coral\nJ:D:珊瑚の\nN:2:80:3\nD:Ashen\n"));
    ASSERT_EQ(flavours.code, PARSE_OK);
    const flavor_type &free = flavours.record<flavor_type>(1);
    // No sval on the N line marks the flavour as free, while the second one is tied to sval 3.
    EXPECT_EQ(free.sval, FLAVOR_FREE_SVAL);
    EXPECT_EQ(flavours.name(free.name), "Coral");
    EXPECT_EQ(flavours.name(free.jp_name), "珊瑚の");
    // The D word is stored in both the name heap and the text heap.
    EXPECT_EQ(flavours.text(free.text), "Coral");
    EXPECT_EQ(free.d_attr, 12);
    EXPECT_EQ(flavours.record<flavor_type>(2).sval, 3);
    // Without a J:D line, the word of the D line serves for both languages.
    EXPECT_EQ(flavours.name(flavours.record<flavor_type>(2).jp_name), "Ashen");

    parsed_file terrain(parse_terrain_line, versioned("N:2:pit\nG:.:w\nM:1\nN:3:wall\nJ:N:壁\nG:#:W\n"));
    ASSERT_EQ(terrain.code, PARSE_OK);
    EXPECT_EQ(terrain.record<terrain_type>(2).shown_as, 1);
    // A terrain without an M line is shown as itself, so the default is its own number and not 0.
    EXPECT_EQ(terrain.record<terrain_type>(3).shown_as, 3);
    EXPECT_EQ(terrain.record<terrain_type>(3).d_char, '#');
    EXPECT_EQ(terrain.record<terrain_type>(3).d_attr, 9);

    // Heap sizes are 32-bit, so 70000 is fine here, though the same number is refused for a 16-bit
    // count such as M:K.
    parsed_file l(parse_limits_line, versioned("M:T:70000\nM:N:3000\nM:R:512\nM:M:1024\n"), 1);
    ASSERT_EQ(l.code, PARSE_OK);
    const info_limits &lim = l.record<info_limits>(0);
    EXPECT_EQ(lim.text_heap_max, 70000u);
    EXPECT_EQ(lim.name_heap_max, 3000u);
    EXPECT_EQ(lim.max_monster_races, 512);
    EXPECT_EQ(lim.max_monsters, 1024);
    // Limits are pure numbers, and the parser puts no strings into the heaps.
    EXPECT_EQ(l.header.name_heap_used, 0u);
}

TEST_F(ParseTest, ErrorTexts) {
    EXPECT_STREQ(parse_error_text(PARSE_SYNTAX), "文法エラー");
    EXPECT_STREQ(parse_error_text(PARSE_VAULT_TOO_BIG), "巨大な地下室");
    EXPECT_STREQ(parse_error_text(PARSE_BAD_ITEM_COUNT), "不正なアイテム数(0-99)");
    // Codes outside the table, above or below it, must give the unknown text instead of an index
    // past its ends.
    EXPECT_STREQ(parse_error_text(16), "未知");
    EXPECT_STREQ(parse_error_text(-1), "未知");
}

}  // namespace
