// Writer of the designers' game tables "2.gameres" (big-endian).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "builder/ByteWriter.h"

namespace pack {

// Value lists are written with their own length as count; fixed-width value groups are padded
// with zeros or cut to their width.
struct GameParamRecord {
    std::string text;
    std::vector<int16_t> values;  // 4
};
struct GameParams {
    std::array<std::vector<std::string>, 3> lists;
    std::vector<GameParamRecord> records;
};

struct GameSkill {
    std::array<std::string, 3> texts;
    std::vector<int16_t> values;            // 12; [2] the successor, -1 for none
    std::vector<int16_t> fiveProperty;      // a values
    std::vector<int16_t> affectedProperty;  // b values
    std::vector<int16_t> affectedState;     // 2c values (pairs)
};

struct GameEquip {
    std::array<std::string, 3> texts;
    std::vector<int16_t> values;  // 9
    std::vector<int16_t> listA, listB;
};

struct GameGoods {
    std::array<std::string, 3> texts;
    std::vector<int16_t> values;  // 8; [0] the lying action
    std::vector<int16_t> list;    // a values
    std::vector<int16_t> pairs;   // 2b values
};

struct GameClass {
    std::string text;
    std::vector<int16_t> list;   // a values
    std::vector<int16_t> pairs;  // 2b values
};

struct GameRole {
    std::array<std::string, 2> texts;
    std::vector<int16_t> values;                 // 15
    std::vector<std::array<int16_t, 4>> growth;  // g rows of a, b, c, d
    std::vector<int16_t> extra;                  // 5
    std::vector<int16_t> pairs;                  // 2p values
    std::vector<int16_t> list;                   // q values
};

struct GameDealer {
    std::array<std::string, 2> texts;
    std::vector<int16_t> values;  // 2
    std::vector<int16_t> list1, list2, goods;
};

struct GameMob {
    std::array<std::string, 2> texts;
    std::vector<int16_t> values;  // 16
    std::vector<int16_t> listA, listB;
};

struct GameTables {
    std::vector<int32_t> head{0};  // h + 1 values, at least one
    GameParams params;
    std::vector<GameSkill> skills;
    std::vector<GameEquip> equips;
    std::vector<GameGoods> goods;
    std::vector<GameClass> classes;
    std::vector<GameRole> roles;
    std::vector<GameDealer> dealers;
    std::vector<GameMob> mobs;
};

// A text of the data files: 16-bit length, then the UTF-8 bytes.
void writeGameText(ByteWriter& w, const std::string& utf8);
// Exactly n values, padded with zeros.
void writeFixed16(ByteWriter& w, const std::vector<int16_t>& values, size_t n);

void writeGameSkill(ByteWriter& w, const GameSkill& s);
void writeGameRole(ByteWriter& w, const GameRole& r);
std::vector<uint8_t> writeGameTables(const GameTables& t);

}  // namespace pack
