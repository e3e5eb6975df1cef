// Front-end screens over the battle fixture: demo level 0 loaded with its craft, the demo UI, and
// a save file written with the builder's writer before a screen reads it.
#pragma once

#include <string>
#include <vector>

#include "AnimPlayer.h"
#include "Recorder.h"
#include "Saves.h"
#include "ScriptScreenFixture.h"
#include "TempDir.h"

class FrontendTest : public ScriptScreenTest {
public:
    void writeSave(const pack::SaveFile& s) const
    {
        ASSERT_TRUE(testsupport::writeSave(TARN::Recorder::savePath(), s));
    }
    static std::vector<uint8_t> savedBytes() { return testsupport::readAll(TARN::Recorder::savePath()); }

    eng::Touch point(float x, float y, float prevX = -1, float prevY = -1) const
    {
        eng::Touch t;
        t.x = x;
        t.y = y;
        t.prevX = prevX < 0 ? x : prevX;
        t.prevY = prevY < 0 ? y : prevY;
        return t;
    }
    void tap(const eng::Touch& t)
    {
        eng::Touch c = t;
        m_screen->touchBegan(&c);
        m_screen->touchEnded(&c);
    }
    void tapBlock(int form, int block) { tap(at(form, block)); }
    int tint(int form, int block) const
    {
        const TARN::AnimPlayer* p = game->uiData->getPlayer(form, block);
        return p ? p->m_transparency : 0;
    }
    bool alternate(int form, int block) const
    {
        const TARN::BlockPlayer* p = game->uiData->getBlockPlayer(form, block);
        return p && p->alternate;
    }
};
