// The bounded formatter: conversions, the capitalise flag, cuts, errors and the shared buffer.
#include "foundation/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/report.h"

// Pins down a printf-like formatter that writes into a caller's buffer and returns the length
// written. Argument types are checked at compile time, with 64-bit integers refused. The tests
// then go from single conversions through malformed formats and cut results to the two ways of
// building longer text: appending at a running end, and a shared buffer that grows.
static_assert(format_arg_ok<int32_t> && format_arg_ok<uint32_t> && format_arg_ok<short> && format_arg_ok<char>);
static_assert(format_arg_ok<const char *> && format_arg_ok<double> && format_arg_ok<decltype(nullptr)>);
static_assert(!format_arg_ok<int64_t> && !format_arg_ok<uint64_t> && !format_arg_ok<long> && !format_arg_ok<size_t>);

namespace {

// Checks on every call that the returned length equals the length of the text, so the tests using
// it need to compare the text alone.
template <typename... Args>
std::string fmt(const char *format, Args... args) {
    char buffer[4096];
    size_t n = format_into(buffer, sizeof(buffer), format, args...);
    EXPECT_EQ(n, std::strlen(buffer)) << format;
    return buffer;
}

}  // namespace

TEST(Format, ConversionsAsTheCLibrary) {
    EXPECT_EQ(fmt("[%5d|%-5d|%+d|%05d]", 42, 42, 42, -42), "[   42|42   |+42|-0042]");
    EXPECT_EQ(fmt("%*d|%-*d|", 4, 7, 3, 8), "   7|8  |");
    EXPECT_EQ(fmt("%.*s", 2, "abc"), "ab");
    // The l modifier is accepted but still takes 32-bit arguments, since format_arg_ok refuses
    // long.
    EXPECT_EQ(fmt("%ld %lu %li", int32_t{-5}, uint32_t{4000000000u}, int32_t{12}), "-5 4000000000 12");
    EXPECT_EQ(fmt("%x %X %#o %o %u", 255u, 255u, 8u, 8u, -1), "ff FF 010 10 4294967295");
    EXPECT_EQ(fmt("%c%c%c", 'a', '=', "表"[0]), std::string("a=") + "表"[0]);
    EXPECT_EQ(fmt("%.2f %e %g %G % d", 3.14159, 1500.0, 0.0001, 1e20, 7), "3.14 1.500000e+03 0.0001 1E+20  7");
    // A null string prints as nothing, unlike the C library's usual "(null)".
    EXPECT_EQ(fmt("%s|%10s|%-4s|%s", "刀", "abc", "x", static_cast<const char *>(nullptr)), "刀|       abc|x   |");
    EXPECT_EQ(fmt("100%% %s", "done"), "100% done");
    EXPECT_EQ(fmt("%p", static_cast<void *>(nullptr)), "(nil)");
    EXPECT_EQ(fmt(nullptr), "");

    enum class tint : uint8_t { red = 3 };
    EXPECT_EQ(fmt("%d %d %u", tint::red, short{-2}, true), "3 -2 1");

    int count = -1;
    // %n stores the bytes written so far, 3 for "abc", and adds nothing to the text.
    EXPECT_EQ(fmt("abc%ndef", &count), "abcdef");
    EXPECT_EQ(count, 3);
}

TEST(Format, CapitaliseFlag) {
    EXPECT_EQ(fmt("%^s", "sword"), "Sword");
    EXPECT_EQ(fmt("%^s", "   blade"), "   Blade");
    EXPECT_EQ(fmt("%^8s|", "axe"), "     Axe|");
    EXPECT_EQ(fmt("%^s", "9 rings"), "9 rings");  // only a leading letter changes
    EXPECT_EQ(fmt("%^s", "a 刀 blade"), "a 刀 blade");  // any double-byte text is left alone
    EXPECT_EQ(fmt("%^c", 'q'), "Q");
}

TEST(Format, ErrorsYieldTheEmptyText) {
    // An error discards the text already written too, so "abc%hd" gives an empty result and length
    // 0, not "abc".
    const char *const bad[] = {"abc%hd", "abc%Lf", "abc%", "abc%5", "abc%-", "x%ay", "%1$d", "%2$d"};
    for (const char *format : bad) {
        char buffer[32] = "untouched";
        EXPECT_EQ(format_into(buffer, sizeof(buffer), format, 1, 2), 0u) << format;
        EXPECT_STREQ(buffer, "") << format;
    }
    // A conversion may hold 100 bytes after its '%', not more.
    std::string longest = "%" + std::string(98, '0') + "5d";
    // 98 zeros, the width 5 and the letter d make exactly 100 bytes; one more zero in the next
    // case is an error.
    EXPECT_EQ(fmt(longest.c_str(), 7), "00007");
    std::string too_long = "ok%" + std::string(99, '0') + "5d";
    EXPECT_EQ(fmt(too_long.c_str(), 7), "");
}

TEST(Format, CutsAtTheBufferEnd) {
    char buffer[8];
    EXPECT_EQ(format_into(buffer, 1, "abc%d", 5), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(format_into(buffer, 4, "ab%s", "cdef"), 3u);  // a result of size - 1 shows the cut
    EXPECT_STREQ(buffer, "abc");
    // An error is noticed just when the walk reaches it, so a short buffer can hide a bad format.
    EXPECT_EQ(format_into(buffer, 4, "abcdef%hd", 1), 3u);  // the walk stopped before the bad letter
    EXPECT_EQ(format_into(buffer, 4, "%s", "あい"), 3u);
    EXPECT_TRUE(buffer[2] == "い"[0]);  // a lone lead byte may end a cut result

    // A conversion larger than the work buffer is cut to it, never written past it.
    static char big[4096];
    // The work buffer yields at most 1023 characters per conversion; the "|" after it is copied
    // separately, which makes 1024.
    EXPECT_EQ(format_into(big, sizeof(big), "%3000d|", 1), 1024u);
    EXPECT_EQ(big[1022], ' ');  // the digit fell beyond the cut
    EXPECT_EQ(big[1023], '|');
    std::string text(3000, 'z');
    EXPECT_EQ(format_into(big, sizeof(big), "%s", text.c_str()), 1023u);
    EXPECT_EQ(format_into(big, sizeof(big), "%-2000s|", "x"), 1024u);
    EXPECT_EQ(format_into(big, sizeof(big), "%.1500f", 1.0), 1023u);
}

TEST(Format, AppendAdvancesTheEnd) {
    char buffer[10] = "";
    size_t end = 0;
    format_append(buffer, sizeof(buffer), &end, "%d,", 12);
    // "12," leaves room for six characters and the zero in ten bytes, so "gh" is dropped and the
    // end stops at 9.
    format_append(buffer, sizeof(buffer), &end, "%s", "abcdefgh");
    EXPECT_STREQ(buffer, "12,abcdef");
    EXPECT_EQ(end, 9u);
    format_append(buffer, sizeof(buffer), &end, "x");
    EXPECT_EQ(end, 9u);
    // With the end at the buffer size there is no room even for the zero. The append must do
    // nothing here, because format_into ends the program when given size 0.
    end = 10;
    format_append(buffer, sizeof(buffer), &end, "y");
    EXPECT_EQ(end, 10u);
    EXPECT_STREQ(buffer, "12,abcdef");
}

TEST(Format, SharedBufferGrows) {
    // Three parts of 1000, three slashes and a digit need 3004 characters, all of which must
    // survive.
    std::string part(1000, 'k');
    char *result = format_shared("%s/%s/%s/%d", part.c_str(), part.c_str(), part.c_str(), 9);
    EXPECT_EQ(std::string(result), part + "/" + part + "/" + part + "/9");
    EXPECT_EQ(format_shared(nullptr), result);  // the buffer, unchanged
    EXPECT_STREQ(format_shared("%hd", 1), "");
    EXPECT_STREQ(format_shared("%s %d", "wand", 3), "wand 3");
    format_shared_release();
    // Releasing the buffer is not final: the next call works again.
    EXPECT_STREQ(format_shared("%d", 1), "1");
    format_shared_release();
}

TEST(FormatDeathTest, EmptyBufferIsFatal) {
    char buffer[1];
    EXPECT_EXIT(format_into(buffer, 0, "x"), testing::ExitedWithCode(1), "Called vstrnfmt\\(\\) with empty buffer!");
}
