// Level-script entries written byte by byte for the interpreter's and the script screens' tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace scriptbytes {

using Bytes = std::vector<uint8_t>;

// Parameters are big-endian: w(v) is a 2-byte parameter, b(v) a 1-byte one.
inline Bytes w(int v) { return {uint8_t((v >> 8) & 0xff), uint8_t(v & 0xff)}; }
inline Bytes b(int v) { return {uint8_t(v)}; }
inline Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Condition 2: system value index, operator, value.
inline Bytes cmp(int index, int op, int value) { return cat({b(2), w(index), b(op), w(value)}); }
inline Bytes condition(int trigger, std::initializer_list<Bytes> conds)
{
    Bytes out = {uint8_t(trigger), uint8_t(conds.size())};
    for (const Bytes& c : conds) out.insert(out.end(), c.begin(), c.end());
    return out;
}
inline Bytes conducts(std::initializer_list<Bytes> list)
{
    Bytes out = {uint8_t(list.size())};
    for (const Bytes& c : list) out.insert(out.end(), c.begin(), c.end());
    return out;
}
// Conduct 16: system value index, mode, value.
inline Bytes setValue(int index, int mode, int value) { return cat({b(16), w(index), b(mode), w(value)}); }
// Conduct 10: a talk of text 0 by speaker 1.
inline Bytes talk() { return cat({b(10), b(0), w(0), b(0), w(1), w(0)}); }

}  // namespace scriptbytes
