// bitlib: integer operations on 32-bit values, which Lua's numbers do not offer.
#include <lua.hpp>

#include <climits>
#include <cmath>
#include <cstdint>

#include "script/interface.h"

namespace {

// Every argument is taken as a 32-bit integer: a larger number keeps its low 32 bits.
uint32_t bits_at(lua_State *L, int index) {
    double d = luaL_checknumber(L, index);
    // Converting a double outside the int64_t range is undefined, so NaN, infinities and
    // magnitudes from 9.0e18, just under 2^63, read as 0.
    if (!std::isfinite(d) || std::fabs(d) >= 9.0e18) return 0;
    // The fraction is cut toward zero first: -1.5 gives 0xFFFFFFFF, and 4294967297 gives 1.
    return static_cast<uint32_t>(static_cast<int64_t>(d));
}

int push_bits(lua_State *L, uint32_t v) {
    // Results go back signed, so bNot(0) is -1 and not 4294967295.
    lua_pushnumber(L, static_cast<int32_t>(v));
    return 1;
}

int b_not(lua_State *L) { return push_bits(L, ~bits_at(L, 1)); }

int i_mod(lua_State *L) {
    int32_t a = static_cast<int32_t>(bits_at(L, 1)), b = static_cast<int32_t>(bits_at(L, 2));
    if (b == 0) return luaL_error(L, "iMod: division by zero");
    // This quotient does not fit in 32 bits, which makes % undefined too. Otherwise the remainder
    // takes the sign of a: iMod(-7, 3) is -1, where Lua's own % gives 2.
    if (a == INT32_MIN && b == -1) return luaL_error(L, "iMod: the quotient overflows");
    return push_bits(L, static_cast<uint32_t>(a % b));
}

template <typename Op>
int fold(lua_State *L, Op op) {
    uint32_t v = bits_at(L, 1);
    for (int i = 2, n = lua_gettop(L); i <= n; ++i) v = op(v, bits_at(L, i));
    return push_bits(L, v);
}

int b_and(lua_State *L) { return fold(L, [](uint32_t a, uint32_t b) { return a & b; }); }
int b_or(lua_State *L) { return fold(L, [](uint32_t a, uint32_t b) { return a | b; }); }
int b_xor(lua_State *L) { return fold(L, [](uint32_t a, uint32_t b) { return a ^ b; }); }

// A shift by 32 or more is undefined, so the count wraps: 33 shifts by 1, and -1 by 31.
int l_shift(lua_State *L) { return push_bits(L, bits_at(L, 1) << (bits_at(L, 2) % 32)); }
int r_shift(lua_State *L) { return push_bits(L, bits_at(L, 1) >> (bits_at(L, 2) % 32)); }
// The signed operand copies its sign bit down: arshift(-16, 2) is -4, while rshift fills with
// zeros and gives 1073741820.
int ar_shift(lua_State *L) {
    return push_bits(L, static_cast<uint32_t>(static_cast<int32_t>(bits_at(L, 1)) >> (bits_at(L, 2) % 32)));
}

constexpr luaL_Reg functions[] = {
    {"bNot", b_not},     {"iMod", i_mod},       {"bAnd", b_and},     {"bOr", b_or},
    {"bXor", b_xor},     {"lshift", l_shift},   {"rshift", r_shift}, {"arshift", ar_shift},
    {nullptr, nullptr},
};

}  // namespace

// The functions are globals, as scripts call them.
int luaopen_bitlib(lua_State *L) {
    for (const luaL_Reg *f = functions; f->name; ++f) {
        lua_pushcfunction(L, f->func);
        lua_setglobal(L, f->name);
    }
    return 0;
}
