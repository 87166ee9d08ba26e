// Telling EUC-JP from Shift_JIS and converting it.
#include "foundation/jp_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Runs the in-place conversion of EUC-JP text to Shift_JIS, the encoding of the expected literals.
// The tests copy text into writable buffers, ask detect_encoding what it is, then convert through
// convert_read_string or directly through euc_to_sjis. Both encodings use two bytes here, so
// lengths stay equal.
TEST(EucJp, PairsConvertToShiftJis) {
    struct Case {
        const char *euc, *sjis;
    };
    // ン (A5 F3) becomes 83 93, past the 7F that trail bytes skip; DF A1 is the first pair whose
    // lead jumps from 9F to E0.
    const Case cases[] = {
        {"\xA4\xA2", "あ"},  {"\xA5\xA2", "ア"},  {"\xA5\xF3", "ン"},  {"\xB4\xC1", "漢"},
        {"\xA1\xA1", "　"}, {"\xDF\xA1", "漾"},  {"\xE0\xA1", "燹"},  {"a\xA4\xA2 b", "aあ b"},
    };
    for (const Case &c : cases) {
        char text[16];
        std::strcpy(text, c.euc);
        EXPECT_EQ(detect_encoding(text), ENCODING_EUC);
        convert_read_string(text);
        EXPECT_STREQ(text, c.sjis) << c.sjis;
    }
}

TEST(EucJp, Detection) {
    EXPECT_EQ(detect_encoding(""), ENCODING_PLAIN);
    EXPECT_EQ(detect_encoding("Velmire 3.0"), ENCODING_PLAIN);
    EXPECT_EQ(detect_encoding("アイウ"), ENCODING_SJIS);
    EXPECT_EQ(detect_encoding("\xA4\xA2\xA4\xA4"), ENCODING_EUC);
}

// One incomplete pair spoils the whole text: A4 A2 A4 keeps even its good first pair unconverted.
TEST(EucJp, OnlyWholePairsAreConverted) {
    for (const char *text : {"plain text", "アイウ", "\xA4\xA2\xA4", "\xA4" "a", "\x8E\xB1", "\xA4\x80"}) {
        std::vector<char> buffer(text, text + std::strlen(text) + 1);  // exact size: overruns are caught
        convert_read_string(buffer.data());
        EXPECT_STREQ(buffer.data(), text);
        euc_to_sjis(buffer.data());
        EXPECT_STREQ(buffer.data(), text);
    }
}

TEST(EucJp, AtMost256BytesAreConverted) {
    std::string euc, sjis;
    for (int i = 0; i < 150; ++i) euc += "\xA4\xA2";
    std::vector<char> buffer(euc.begin(), euc.end());
    buffer.push_back('\0');
    euc_to_sjis(buffer.data());
    // 256 bytes hold 128 pairs; the other 22 stay EUC-JP.
    for (int i = 0; i < 128; ++i) sjis += "あ";
    EXPECT_EQ(std::string(buffer.data()), sjis + euc.substr(256));

    std::string straddling = "a" + euc;  // the pair at bytes 255 and 256 crosses the limit
    std::vector<char> odd(straddling.begin(), straddling.end());
    odd.push_back('\0');
    euc_to_sjis(odd.data());
    EXPECT_EQ(std::string(odd.data()), straddling);
}
