// The demo's battle buttons (form 31) leave the craft in sight: the craft flies at the view's
// bottom minus 105 across the whole width, and every button drawn lies above or below the band
// its picture covers, and outside the aim pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BattleFixture.h"
#include "engine/Texture.h"

namespace {

class BattleButtonsLayoutTest : public BattleRunFixture {};

}  // namespace

TEST_F(BattleButtonsLayoutTest, TheDrawnButtonsLeaveTheCraftsBandAndTheAimPad)
{
    TARN::XOBJ* hero = g->objMgr->m_hero;
    ASSERT_NE(hero, nullptr);
    // The craft's picture as the battle draws it, y down, once it has flown in.
    g->teachingStep = 100;
    for (int f = 0; f < 80; ++f) run->logic();
    m_backend->clearRecorded();
    g->objMgr->Paint(TARN::OBJ_LEVEL_ACTOR);
    float top = 1e9f, bottom = -1e9f;
    for (const eng::DrawCall& d : m_backend->recorded()) {
        if (d.kind != eng::DrawCall::Quads) continue;
        // The craft's own pictures, not the shield and flames around it.
        const std::string name = eng::TextureCache::shared().nameOf(d.textureId);
        if (name.rfind("GameRes/hero", 0) != 0 || name.rfind("GameRes/herofx", 0) == 0) continue;
        for (const eng::Quad& q : d.quads) {
            for (const eng::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
                top = std::min(top, 540 - v->y);
                bottom = std::max(bottom, 540 - v->y);
            }
        }
    }
    ASSERT_LT(top, bottom) << "the craft was not drawn";
    // In the game the craft's point lies at the view's bottom minus 105.
    const float y = hero->m_y - cam->getCameraTop();
    ASSERT_LT(top, y);
    ASSERT_GT(bottom, y);
    top += 435 - y;
    bottom += 435 - y;

    const int pad[4] = {346, 87, 612, 388};
    // Every block of form 31 the head-up display draws with its own look or another's.
    for (int b : {5, 13, 14, 15, 16, 24, 25, 26, 36, 38, 46, 47}) {
        SCOPED_TRACE(b);
        int r[4] = {0, 0, 0, 0};
        g->uiData->getBlock(TARN::UI_FORM_BATTLE_BUTTONS, b, r);
        EXPECT_TRUE(float(r[1] + r[3]) <= top || float(r[1]) >= bottom)
            << "y " << r[1] << " to " << r[1] + r[3] << " covers the craft's band " << top << " to " << bottom;
        EXPECT_TRUE(r[0] + r[2] <= pad[0] || r[0] >= pad[0] + pad[2] || r[1] + r[3] <= pad[1] ||
                    r[1] >= pad[1] + pad[3]);
    }
}
