// Front-end screens over the battle fixture: demo level 0 loaded with its craft, the demo UI, and
// a save file written with the builder's writer before a screen reads it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../battle/ScriptScreenFixture.h"
#include "AnimPlayer.h"
#include "Recorder.h"
#include "builder/SaveFile.h"

class FrontendTest : public ScriptScreenTest {
public:
    // A campaign under way: levels 0 to 5 open, 0, 1 and 3 cleared.
    static pack::SaveFile partlyCleared() {
        pack::SaveFile s;
        s.teachingStep = 28;
        s.coins = 45000;
        for (int i = 0; i < 6; ++i) s.levels[size_t(i)].open = true;
        for (int i : {0, 1, 3}) s.levels[size_t(i)].cleared = 1;
        s.planeOwned = {1, 1};
        for (int32_t& u : s.secondSkillUnlocked) u = 1;
        return s;
    }
    void writeSave(const pack::SaveFile& s) const {
        const std::vector<uint8_t> bytes = pack::buildSaveFile(s);
        std::ofstream(TARN::Recorder::savePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static std::vector<uint8_t> savedBytes() {
        std::ifstream in(TARN::Recorder::savePath(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static int32_t be32(const std::vector<uint8_t>& b, size_t at) {
        if (at + 4 > b.size()) return -99;
        return int32_t(uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]);
    }

    eng::Touch point(float x, float y, float prevX = -1, float prevY = -1) const {
        eng::Touch t;
        t.x = x;
        t.y = y;
        t.prevX = prevX < 0 ? x : prevX;
        t.prevY = prevY < 0 ? y : prevY;
        return t;
    }
    void tap(const eng::Touch& t) {
        eng::Touch c = t;
        m_screen->touchBegan(&c);
        m_screen->touchEnded(&c);
    }
    void tapBlock(int form, int block) { tap(at(form, block)); }
    int tint(int form, int block) const {
        const TARN::AnimPlayer* p = game->uiData->getPlayer(form, block);
        return p ? p->m_transparency : 0;
    }
    bool alternate(int form, int block) const {
        const TARN::BlockPlayer* p = game->uiData->getBlockPlayer(form, block);
        return p && p->alternate;
    }
};
