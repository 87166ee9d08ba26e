// The cache layout of each record: fields at their byte offsets, little-endian, and back again unchanged.
#include "data/record_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes a record to its cache bytes, reads it back, writes it again, and returns the first bytes
// so that the test can check single offsets. Each block of the test starts from a zeroed or fully
// listed record, gives chosen fields distinct values and looks for them in the bytes. Size is the
// expected length of the record in the cache, a compile-time argument because the codec is built
// as a constant.
template <class T, size_t Size> std::vector<uint8_t> encode(const T &record) {
    constexpr record_codec codec = make_codec<T, Size>();
    // The non-zero fill makes a byte that the codec leaves unwritten show as 0xEE, so the checks
    // for zero padding mean something.
    std::vector<uint8_t> bytes(Size, 0xEE);
    codec.encode(&record, bytes.data());
    T back{};
    codec.decode(&back, bytes.data());
    // Field by field: storing a member may leave any bytes in the record's padding.
    std::vector<uint8_t> again(Size, 0xEE);
    codec.encode(&back, again.data());
    EXPECT_EQ(again, bytes) << "decoding gives back the record";
    return bytes;
}

// Assembles width bytes with the lowest first: 04 03 02 01 gives 0x01020304. The result has 32
// bits, so width is at most 4, and nothing is sign-extended.
uint32_t at(const std::vector<uint8_t> &b, size_t offset, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= uint32_t{b[offset + i]} << (8 * i);
    return v;
}

TEST(RecordLayout, FieldsSitAtTheirOffsets) {
    object_kind k{};
    // A negative value checks the sign bits: -2 in two bytes is FE FF, which at() reads as 0xFFFE.
    k.weight = -2;
    k.cost = 0x01020304;
    k.locale[0] = 7;
    k.chance[3] = 9;
    k.level = 33;
    k.flavor = 0x0506;
    k.tried = true;
    auto kb = encode<object_kind, 64>(k);
    EXPECT_EQ(at(kb, 26, 2), 0xFFFEu);
    EXPECT_EQ(at(kb, 28, 4), 0x01020304u);
    EXPECT_EQ(kb[44], 7);
    EXPECT_EQ(kb[51], 9);
    EXPECT_EQ(kb[52], 33);
    EXPECT_EQ(at(kb, 58, 2), 0x0506u);
    EXPECT_EQ(kb[61], 1);
    EXPECT_EQ(at(kb, 62, 2), 0u) << "padding is zero";

    artifact_type a{};
    a.level = 40;
    a.activation = 12;
    a.time = 300;
    a.randtime = 0x0102;
    auto ab = encode<artifact_type, 56>(a);
    EXPECT_EQ(ab[44], 40);
    EXPECT_EQ(ab[48], 12);
    // Byte 49 lies between the activation at 48 and the time at 50, and must come out as zero.
    EXPECT_EQ(ab[49], 0);
    EXPECT_EQ(at(ab, 50, 2), 300u);
    EXPECT_EQ(at(ab, 52, 2), 0x0102u);

    ego_item_type e{};
    e.rating = 5;
    e.tval[0] = 21;
    e.max_sval[2] = 99;
    e.max_pval = 3;
    e.xtra = 2;
    auto eb = encode<ego_item_type, 48>(e);
    EXPECT_EQ(eb[30], 5);
    EXPECT_EQ(eb[31], 21);
    EXPECT_EQ(eb[39], 99);
    EXPECT_EQ(eb[43], 3);
    EXPECT_EQ(eb[44], 2);

    monster_race r{};
    r.mexp = 1000;
    r.freq_spell = 25;
    r.flags6 = 0x80000001u;
    r.blow[0] = {1, 2, 3, 4};
    r.blow[3].d_side = 8;
    r.level = 50;
    r.cur_num = 1;
    auto rb = encode<monster_race, 76>(r);
    EXPECT_EQ(at(rb, 20, 4), 1000u);
    EXPECT_EQ(rb[27], 25);
    EXPECT_EQ(at(rb, 48, 4), 0x80000001u);
    EXPECT_EQ(at(rb, 52, 4), 0x04030201u);
    // Blow entries take four bytes from offset 52 on, so the last byte of entry 3 is at 52 + 3 * 4
    // + 3 = 67.
    EXPECT_EQ(rb[67], 8);
    EXPECT_EQ(rb[68], 50);
    EXPECT_EQ(rb[75], 1);

    player_race p{};
    p.r_adj[A_STR] = -3;
    p.r_dis = 7;
    p.r_mhp = 10;
    p.choice = 0x81;
    p.hist = 12;
    p.flags3 = 0x11223344;
    auto pb = encode<player_race, 68>(p);
    EXPECT_EQ(at(pb, 12, 2), 0xFFFDu);
    EXPECT_EQ(at(pb, 24, 2), 7u);
    EXPECT_EQ(pb[40], 10);
    EXPECT_EQ(pb[53], 0x81);
    EXPECT_EQ(at(pb, 54, 2), 12u);
    EXPECT_EQ(at(pb, 64, 4), 0x11223344u);

    player_class c{};
    c.jp_title[0] = 77;
    c.c_adj[0] = 1;
    c.c_dis = 2;
    c.x_dis = 3;
    c.c_mhp = 4;
    c.flags = 5;
    c.spell_book = 90;
    c.spell_stat = 6;
    // 70000 is above 65535, so a field stored in only two bytes would fail the check at 156.
    c.sense_base = 70000;
    c.sense_div = 8;
    c.start_items[0].tval = 23;
    c.spells.info[0].level = 9;
    c.spells.info[63].exp = 10;
    auto cb = encode<player_class, 436>(c);
    EXPECT_EQ(at(cb, 48, 4), 77u);
    EXPECT_EQ(at(cb, 88, 2), 1u);
    EXPECT_EQ(at(cb, 100, 2), 2u);
    EXPECT_EQ(at(cb, 116, 2), 3u);
    EXPECT_EQ(at(cb, 132, 2), 4u);
    EXPECT_EQ(at(cb, 136, 4), 5u);
    EXPECT_EQ(cb[146], 90);
    EXPECT_EQ(at(cb, 148, 2), 6u);
    EXPECT_EQ(at(cb, 156, 4), 70000u);
    EXPECT_EQ(at(cb, 160, 2), 8u);
    EXPECT_EQ(cb[162], 23);
    EXPECT_EQ(cb[178], 9);
    // The two spell checks fix the stride as well: from 178, 63 entries of four bytes plus three
    // bytes lead to 433.
    EXPECT_EQ(cb[433], 10);

    terrain_type t{};
    t.shown_as = 3;
    t.d_attr = 4;
    t.x_char = '#';
    auto tb = encode<terrain_type, 20>(t);
    EXPECT_EQ(tb[12], 3);
    EXPECT_EQ(at(tb, 13, 3), 0u);
    EXPECT_EQ(tb[16], 4);
    EXPECT_EQ(tb[19], '#');

    // The values follow the order of the members, so the third one, 7, lands at byte 8 and the
    // last one, 33, at byte 11.
    vault_plan v{1, 2, 7, 5, 22, 33};
    auto vb = encode<vault_plan, 12>(v);
    EXPECT_EQ(vb[8], 7);
    EXPECT_EQ(vb[11], 33);

    hist_type h{5, 60, 1, 2, 55};
    auto hb = encode<hist_type, 8>(h);
    EXPECT_EQ(hb[4], 60);
    EXPECT_EQ(hb[7], 55);

    store_owner o{1, 2, 30000, 110, 4};
    auto ob = encode<store_owner, 16>(o);
    EXPECT_EQ(at(ob, 8, 4), 30000u);
    EXPECT_EQ(ob[12], 110);
    EXPECT_EQ(ob[13], 4);

    flavor_type f{};
    f.tval = 45;
    f.sval = FLAVOR_FREE_SVAL;
    f.x_char = '=';
    auto fb = encode<flavor_type, 20>(f);
    EXPECT_EQ(fb[12], 45);
    EXPECT_EQ(fb[13], 255);
    EXPECT_EQ(fb[17], '=');
}

}  // namespace
