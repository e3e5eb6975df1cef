// The demo pack's forms and managers with demo level 0 loaded, for the achievements, boss-level
// selection and hangar screens: touches at blocks of the demo layout and frames of a screen.
#pragma once

#include <algorithm>
#include <cmath>

#include "ScriptScreenFixture.h"

class BossFrontTest : public ScriptScreenTest {
protected:
    void SetUp() override
    {
        ScriptScreenTest::SetUp();
        game->effectsOn = false;
    }

    static eng::Touch touchAt(float x, float y, float prevX, float prevY)
    {
        eng::Touch t;
        t.x = x;
        t.y = y;
        t.prevX = prevX;
        t.prevY = prevY;
        return t;
    }
    // A press and release at the centre of a block.
    template <class Screen>
    void tap(Screen* s, int form, int block)
    {
        eng::Touch t = at(form, block);
        t.prevX = t.x;
        t.prevY = t.y;
        s->touchBegan(&t);
        s->touchEnded(&t);
    }
    // A finger that goes down at (x, y), moves by (dx, dy) in equal steps of about 10 and lifts.
    template <class Screen>
    void drag(Screen* s, float x, float y, float dx, float dy)
    {
        eng::Touch t = touchAt(x, y, x, y);
        s->touchBegan(&t);
        const int steps = std::max(1, int(std::max(std::abs(dx), std::abs(dy)) / 10));
        for (int k = 1; k <= steps; ++k) {
            t.prevX = t.x;
            t.prevY = t.y;
            t.x = x + dx * float(k) / float(steps);
            t.y = y + dy * float(k) / float(steps);
            s->touchMoved(&t);
        }
        s->touchEnded(&t);
    }
    int rect(int form, int block, int i) const
    {
        int r[4] = {0, 0, 0, 0};
        game->uiData->getBlock(form, block, r);
        return r[i];
    }
};
