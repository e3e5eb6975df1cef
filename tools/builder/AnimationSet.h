// Animation sets: the big-endian ".gifac" record and its little-endian ".xy" position file.
#pragma once

#include <cstdint>
#include <vector>

namespace pack {

struct AnimPart {
    int transform = 0;
    int moduleRef = 0;     // index into moduleRefs
    int32_t x = 0, y = 0;  // the part word keeps 9 bits of each; ".xy" keeps them whole
};

struct AnimFrame {
    uint8_t colBox = 0, attBox = 0;
    std::vector<AnimPart> parts;
};

struct AnimEntry {
    int frame = 0;
    int delay = 1;
    uint16_t key = 0;
};

struct AnimAction {
    uint8_t motion = 0;
    std::vector<AnimEntry> entries;
};

struct AnimBox {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct AnimMotion {
    int8_t vx = 0, vy = 0, ax = 0, ay = 0;
    uint8_t spare = 0;
};

struct AnimationSet {
    std::vector<int16_t> sheetIds;
    std::vector<std::vector<int16_t>> listA, listB;  // per sheet; missing lists are written empty
    std::vector<uint32_t> moduleRefs;                // sheet id << 16 | module index
    std::vector<AnimFrame> frames;
    std::vector<AnimAction> actions;
    std::vector<AnimBox> colBoxes, attBoxes;
    std::vector<AnimMotion> motions;
};

// Transform in bits 28-30, module reference in 18-27, x in 9-17, y in 0-8 (9-bit two's complement).
uint32_t partWord(const AnimPart& p);
// Delay in bits 10-14, frame in 0-9.
uint16_t entryWord(const AnimEntry& e);

std::vector<uint8_t> encodeAnimation(const AnimationSet& set);
// One (x, y) pair of 32-bit little-endian integers per part, in part order.
std::vector<uint8_t> encodePositions(const AnimationSet& set);

}  // namespace pack
