// Wrapped text output: words carried to the next row on screen, and 75-byte lines in files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "term/key_fixture.h"
#include "term/text_out.h"

namespace {

// Checks wrapped output by sending text through text_out and reading back what arrived, from
// terminal rows or from a temporary file. Target, width and margin are shared state, so
// through_file and the screen tests put them back before another test can see them. through_file
// also sends a closing newline, so the last line it returns is ended like the others.
std::string through_file(const std::string &text, int margin = 0) {
    FILE *f = std::tmpfile();
    text_out_to_file(f);
    text_out_margin = margin;
    text_out(text.c_str());
    text_out("\n");
    text_out_margin = 0;
    text_out_target = text_out_screen;
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

}  // namespace

TEST(TextOutScreen, CarriesTheLastWordToTheNextRow) {
    key_terminal k;
    text_out_width = 18;
    Term_move_to(0, 2);
    text_out("the quick brown fox jumps");
    text_out_width = 0;
    EXPECT_EQ(k.row(2), "the quick brown");
    EXPECT_EQ(k.row(3), "fox jumps");
}

TEST(TextOutScreen, DoubleByteTextBreaksBetweenCharactersButNotBeforeAPeriod) {
    key_terminal k;
    text_out_width = 10;
    text_out_margin = 2;
    Term_move_to(0, 0);
    text_out("あいうえ。かき");
    text_out_width = 0;
    text_out_margin = 0;
    // Ten columns are not quite filled: え would end at column 8 and the period at 10, so the
    // period does not fit. It may not begin a row, so it takes え down with it.
    EXPECT_EQ(k.row(0), "あいう");
    EXPECT_EQ(k.row(1), "  え。か");
    EXPECT_EQ(k.row(2), "  き");
}

TEST(TextOutFile, LinesOf75BytesBreakAtBlanks) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += "word ";
    std::string out = through_file(words);
    size_t nl = out.find('\n');
    ASSERT_NE(nl, std::string::npos);
    EXPECT_LE(nl, 75u);
    EXPECT_NE(out[nl - 1], ' ');
    EXPECT_EQ(out.substr(0, 10), "word word ");
}

TEST(TextOutFile, DoubleByteTextNeverOverrunsTheLine) {
    // The single byte in front shifts the pairs: with margin 0, 1 + 37 * 2 fills 75 bytes exactly,
    // while with margin 1 the limit falls inside a pair.
    std::string text = "a";
    for (int i = 0; i < 100; ++i) text += "漢";
    for (int margin : {0, 1, 4}) {
        std::string out = through_file(text, margin);
        size_t start = 0;
        size_t total = 0;
        while (start < out.size()) {
            size_t nl = out.find('\n', start);
            std::string line = out.substr(start, nl - start);
            EXPECT_LE(line.size(), 75u) << margin;
            total += line.size() - (line.empty() ? 0 : static_cast<size_t>(margin));
            // The newline added by through_file guarantees a match for the last line too, so start
            // ends at out.size().
            start = nl + 1;
        }
        EXPECT_EQ(total, text.size()) << margin;
    }
}
