// The byte layout of every info record in the raw cache: little-endian, field by field, padding zero.
// One visit per record type serves the encoder, the decoder, the size check and the heap check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "data/records.h"

// Describes each record type once, as a walk over its fields in cache order, and lets a visitor
// decide what happens at each field. The sizer adds up bytes at compile time, the encoder and
// decoder move values through a running byte pointer, and the checker looks at heap offsets alone.
// make_codec ties these walks to one record type and hands them out as plain function pointers.
// The order of calls in a visit is the file format, so changing it changes the meaning of existing
// cache bytes even where the total size stays the same.
template <class V> constexpr void visit_record(V &v, info_limits &r) {
    v(r.text_heap_max);
    v(r.name_heap_max);
    v(r.max_terrain);
    v(r.max_kinds);
    v(r.max_artifacts);
    v(r.max_egos);
    v(r.max_monster_races);
    v(r.max_vaults);
    v(r.max_player_races);
    v(r.max_history);
    v(r.owners_per_store);
    v(r.max_classes);
    v(r.max_flavors);
    v(r.max_objects);
    v(r.max_monsters);
    v.pad(2);
}

// The padding follows shown_as here, not the end of the struct: 12 bytes of offsets, 1 + 3, then 4
// bytes of looks make 20.
template <class V> constexpr void visit_record(V &v, terrain_type &r) {
    v.name(r.name);
    v.name(r.jp_name);
    v.text(r.text);
    v(r.shown_as);
    v.pad(3);
    v(r.d_attr);
    v(r.d_char);
    v(r.x_attr);
    v(r.x_char);
}

// The fields that open both an object kind and an artifact.
template <class V, class R> constexpr void visit_object_base(V &v, R &r) {
    v.name(r.name);
    v.name(r.jp_name);
    v.text(r.text);
    v(r.tval);
    v(r.sval);
    v(r.pval);
    v(r.to_h);
    v(r.to_d);
    v(r.to_a);
    v(r.ac);
    v(r.dd);
    v(r.ds);
    v(r.weight);
    v(r.cost);
    v(r.flags1);
    v(r.flags2);
    v(r.flags3);
}

// The shared opening takes 44 bytes (12 of offsets, 16 of small numbers, 16 of cost and flags);
// the rest adds 18 and the padding 2, for 64.
template <class V> constexpr void visit_record(V &v, object_kind &r) {
    visit_object_base(v, r);
    v(r.locale);
    v(r.chance);
    v(r.level);
    v(r.extra);
    v(r.d_attr);
    v(r.d_char);
    v(r.x_attr);
    v(r.x_char);
    v(r.flavor);
    v(r.aware);
    v(r.tried);
    v.pad(2);
}

template <class V> constexpr void visit_record(V &v, artifact_type &r) {
    visit_object_base(v, r);
    v(r.level);
    v(r.rarity);
    v(r.cur_num);
    v(r.max_num);
    v(r.activation);
    // One byte of padding moves time from offset 49 to the even offset 50.
    v.pad(1);
    v(r.time);
    v(r.randtime);
    v.pad(2);
}

template <class V> constexpr void visit_record(V &v, ego_item_type &r) {
    v.name(r.name);
    v.name(r.jp_name);
    v.text(r.text);
    v(r.cost);
    v(r.flags1);
    v(r.flags2);
    v(r.flags3);
    v(r.level);
    v(r.rarity);
    v(r.rating);
    v(r.tval);
    v(r.min_sval);
    v(r.max_sval);
    v(r.max_to_h);
    v(r.max_to_d);
    v(r.max_to_a);
    v(r.max_pval);
    v(r.xtra);
    v.pad(3);
}

template <class V> constexpr void visit_record(V &v, monster_race &r) {
    v.name(r.name);
    v.name(r.jp_name);
    v.text(r.text);
    v(r.hdice);
    v(r.hside);
    v(r.ac);
    v(r.sleep);
    v(r.aaf);
    v(r.speed);
    v(r.mexp);
    v(r.w_extra);
    v(r.freq_innate);
    v(r.freq_spell);
    v(r.flags1);
    v(r.flags2);
    v(r.flags3);
    v(r.flags4);
    v(r.flags5);
    v(r.flags6);
    // Each blow is walked member by member, because the walker accepts integers and arrays of them
    // but no structs.
    for (monster_blow &b : r.blow) {
        v(b.method);
        v(b.effect);
        v(b.d_dice);
        v(b.d_side);
    }
    v(r.level);
    v(r.rarity);
    v(r.d_attr);
    v(r.d_char);
    v(r.x_attr);
    v(r.x_char);
    v(r.max_num);
    v(r.cur_num);
}

template <class V> constexpr void visit_record(V &v, vault_plan &r) {
    v.name(r.name);
    v.text(r.text);
    v(r.kind);
    v(r.rating);
    v(r.height);
    v(r.width);
}

template <class V> constexpr void visit_record(V &v, player_race &r) {
    v.name(r.name);
    v.name(r.jp_name);
    v.text(r.text);
    v(r.r_adj);
    // The skills are separate members, not an array, so a list of pointers gives them their order
    // in the file. Reordering the list would swap skills without changing the size.
    for (int16_t *s : {&r.r_dis, &r.r_dev, &r.r_sav, &r.r_stl, &r.r_srh, &r.r_fos, &r.r_thn, &r.r_thb}) v(*s);
    v(r.r_mhp);
    v(r.r_exp);
    v(r.b_age);
    v(r.m_age);
    v(r.m_b_ht);
    v(r.m_m_ht);
    v(r.m_b_wt);
    v(r.m_m_wt);
    v(r.f_b_ht);
    v(r.f_m_ht);
    v(r.f_b_wt);
    v(r.f_m_wt);
    v(r.infra);
    v(r.choice);
    v(r.hist);
    v(r.flags1);
    v(r.flags2);
    v(r.flags3);
}

template <class V> constexpr void visit_record(V &v, player_class &r) {
    v.name(r.name);
    v.name(r.jp_name);
    // Titles are visited as text, so their offsets are checked against the text heap although the
    // class name lies in the name heap.
    for (uint32_t &t : r.title) v.text(t);
    for (uint32_t &t : r.jp_title) v.text(t);
    v(r.c_adj);
    for (int16_t *s : {&r.c_dis, &r.c_dev, &r.c_sav, &r.c_stl, &r.c_srh, &r.c_fos, &r.c_thn, &r.c_thb}) v(*s);
    for (int16_t *s : {&r.x_dis, &r.x_dev, &r.x_sav, &r.x_stl, &r.x_srh, &r.x_fos, &r.x_thn, &r.x_thb}) v(*s);
    v(r.c_mhp);
    v(r.c_exp);
    v(r.flags);
    v(r.max_attacks);
    v(r.min_weight);
    v(r.att_multiply);
    v(r.spell_book);
    v.pad(1);
    v(r.spell_stat);
    v(r.spell_first);
    v(r.spell_weight);
    v.pad(2);
    v(r.sense_base);
    v(r.sense_div);
    for (start_item &s : r.start_items) {
        v(s.tval);
        v(s.sval);
        v(s.min);
        v(s.max);
    }
    // All PY_MAX_SPELLS entries are stored, used or not: 64 entries of 4 bytes take 256 of the
    // record's 436.
    for (spell_entry &s : r.spells.info) {
        v(s.level);
        v(s.mana);
        v(s.fail);
        v(s.exp);
    }
    v.pad(2);
}

template <class V> constexpr void visit_record(V &v, hist_type &r) {
    v.text(r.text);
    v(r.roll);
    v(r.chart);
    v(r.next);
    v(r.bonus);
}

template <class V> constexpr void visit_record(V &v, store_owner &r) {
    v.name(r.name);
    v.name(r.jp_name);
    v(r.purse);
    v(r.greed);
    v(r.race);
    v.pad(2);
}

// A price record is a bare byte, so this overload lets the price table use the same codec
// machinery as the structs.
template <class V> constexpr void visit_record(V &v, uint8_t &price) { v(price); }

template <class V> constexpr void visit_record(V &v, flavor_type &r) {
    v.name(r.name);
    v.name(r.jp_name);
    v.text(r.text);
    v(r.tval);
    v(r.sval);
    v(r.d_attr);
    v(r.d_char);
    v(r.x_attr);
    v(r.x_char);
    v.pad(2);
}

// Walks plain fields and arrays of them; subclasses say what to do with `bytes` of one value.
template <class Self> struct field_walker {
    // Arrays recurse element by element, so nested arrays flatten in index order. The assertion
    // stops the build when a visit passes a struct or pointer, which has no defined byte form
    // here.
    template <class T> constexpr void operator()(T &field) {
        if constexpr (std::is_array_v<T>) {
            for (auto &element : field) (*this)(element);
        } else {
            static_assert(std::is_integral_v<T>);
            static_cast<Self *>(this)->value(field);
        }
    }
    // By default a heap offset is an ordinary 32-bit value. A visitor that cares hides name and
    // text with its own versions; no virtual call is needed, since visits are templates on the
    // visitor's own type.
    constexpr void name(uint32_t &offset) { static_cast<Self *>(this)->value(offset); }
    constexpr void text(uint32_t &offset) { static_cast<Self *>(this)->value(offset); }
};

struct layout_sizer : field_walker<layout_sizer> {
    size_t size = 0;
    // Only the type counts, never the value, so the walk can run on an empty record in a constant
    // expression.
    template <class T> constexpr void value(T &) { size += sizeof(T); }
    constexpr void pad(size_t n) { size += n; }
};

struct layout_encoder : field_walker<layout_encoder> {
    uint8_t *out;
    template <class T> void value(T &field) {
        using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>>;
        // Going through the unsigned type keeps the bit pattern of negative numbers: an int16_t of
        // -2 becomes 0xFFFE and is written as FE FF. A bool is treated as uint8_t because
        // make_unsigned does not accept bool.
        U bits = static_cast<U>(field);
        for (size_t i = 0; i < sizeof(T); ++i) *out++ = static_cast<uint8_t>(bits >> (8 * i));
    }
    void pad(size_t n) {
        for (size_t i = 0; i < n; ++i) *out++ = 0;
    }
};

struct layout_decoder : field_walker<layout_decoder> {
    const uint8_t *in;
    template <class T> void value(T &field) {
        using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>>;
        U bits = 0;
        // Small types are promoted to int by the shift and the or, hence the cast back to U on
        // each round. The bytes FE FF build 0x00FE, then 0xFFFE, which returns to -2 as an
        // int16_t.
        for (size_t i = 0; i < sizeof(T); ++i) bits = static_cast<U>(bits | U{in[i]} << (8 * i));
        in += sizeof(T);
        // Any nonzero byte reads as true, so a bool never receives a bit pattern other than 0 or
        // 1.
        if constexpr (std::is_same_v<T, bool>) field = bits != 0;
        else field = static_cast<T>(bits);
    }
    // Padding is skipped without looking at its content.
    void pad(size_t n) { in += n; }
};

// Every heap offset must name a string inside its heap.
struct heap_offset_checker : field_walker<heap_offset_checker> {
    uint32_t names_used;
    uint32_t texts_used;
    bool ok = true;
    template <class T> void value(T &) {}
    // Offset 0 passes even for an empty heap. Otherwise the offset must lie below the used size:
    // with 10 bytes used, 9 passes and 10 fails. Once ok is false it stays false for the rest of
    // the record.
    void name(uint32_t &offset) { ok = ok && (offset == 0 || offset < names_used); }
    void text(uint32_t &offset) { ok = ok && (offset == 0 || offset < texts_used); }
    void pad(size_t) {}
};

template <class T> constexpr size_t layout_size() {
    T record{};
    layout_sizer sizer;
    visit_record(sizer, record);
    return sizer.size;
}

// How the records of one info file move between memory and their cache layout.
struct record_codec {
    // Stride of the records in memory, compiler padding included; file_size is the packed stride
    // in the cache.
    size_t memory_size;
    uint16_t file_size;
    void (*encode)(const void *record, uint8_t *out);
    void (*decode)(void *record, const uint8_t *in);
    bool (*offsets_ok)(const void *record, uint32_t names_used, uint32_t texts_used);
};

template <class T, size_t FileSize> constexpr record_codec make_codec() {
    // The check sees what the visit covers, not the struct itself, so a member added to a struct
    // must also be added to its visit, and the FileSize given for it adjusted.
    static_assert(layout_size<T>() == FileSize, "record layout does not match its cache size");
    return {
        sizeof(T),
        static_cast<uint16_t>(FileSize),
        [](const void *record, uint8_t *out) {
            layout_encoder e;
            e.out = out;
            // Visits take a mutable record so that the decoder can share them. The cast is sound
            // because the encoder only reads the fields, as does the checker below.
            visit_record(e, *const_cast<T *>(static_cast<const T *>(record)));
        },
        [](void *record, const uint8_t *in) {
            layout_decoder d;
            d.in = in;
            visit_record(d, *static_cast<T *>(record));
        },
        [](const void *record, uint32_t names_used, uint32_t texts_used) {
            heap_offset_checker c;
            c.names_used = names_used;
            c.texts_used = texts_used;
            visit_record(c, *const_cast<T *>(static_cast<const T *>(record)));
            return c.ok;
        },
    };
}
