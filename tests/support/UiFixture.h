// Headless engine over a pack folder of the test's own, with the UI files written by the data
// builder: a small UI animation set on one sheet and forms given per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimMgr.h"
#include "Animation.h"
#include "CGame.h"
#include "HeadlessEngine.h"
#include "UIData.h"
#include "builder/AnimationSet.h"
#include "builder/ModuleSheet.h"
#include "builder/Png.h"
#include "builder/ShowAnim.h"
#include "builder/UIForms.h"
#include "engine/Backend.h"

// A label drawn at once: its text and its centre in design coordinates (y down).
struct DrawnLabel {
    std::string text;
    float x = 0, y = 0;
};

class UiFixture : public testsupport::HeadlessEngine {
protected:
    UiFixture() { m_packageRoot = m_temp.path() + "pack"; }

    void SetUp() override
    {
        HeadlessEngine::SetUp();
        Singleton<TARN::AnimMgr>::destroyInstance();
        TARN::Animation::setAniMLGs(nullptr, 0);
        // The draw scales the game keeps at 1.0 for the whole run.
        TARN::CGame* game = TARN::CGame::getInstance();
        game->drawScaleX = 1.0f;
        game->drawScaleY = 1.0f;
    }
    void TearDown() override
    {
        m_ui.reset();
        Singleton<TARN::AnimMgr>::destroyInstance();
        TARN::Animation::setAniMLGs(nullptr, 0);
        HeadlessEngine::TearDown();
    }

    void put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(m_temp.write("pack/" + name, std::vector<unsigned char>(bytes.begin(), bytes.end())));
    }

    // Sheet 0: modules 0 (20 x 10), 1 (20 x 10) and 2 (10 x 10) side by side.
    static std::vector<pack::SheetModule> sheetModules() { return {{20, 10, 0, 0}, {20, 10, 20, 0}, {10, 10, 40, 0}}; }

    // One part of module m of sheet 0 at (x, y) per frame, each frame with its delay.
    static pack::AnimAction action(std::vector<pack::AnimFrame>& frames, const std::vector<std::pair<int, int>>& mods,
                                   int x = -10, int y = -5)
    {
        pack::AnimAction a;
        for (const auto& md : mods) {
            pack::AnimFrame f;
            f.parts.push_back({0, md.first, x, y});
            a.entries.push_back({int(frames.size()), md.second, 0});
            frames.push_back(f);
        }
        return a;
    }

    // UI animation 0: action 0 loops modules 0, 1 (delay 2 each); action 1 shows module 1;
    // action 2 is modules 2, 0, 1 (delay 1). UI animation 1: one action of module 2.
    static std::vector<pack::AnimationSet> uiAnims()
    {
        pack::AnimationSet a;
        a.sheetIds = {0};
        a.moduleRefs = {0, 1, 2};
        a.actions.push_back(action(a.frames, {{0, 2}, {1, 2}}));
        a.actions.push_back(action(a.frames, {{1, 1}}));
        a.actions.push_back(action(a.frames, {{2, 1}, {0, 1}, {1, 1}}));
        a.motions.resize(1);
        pack::AnimationSet b;
        b.sheetIds = {0};
        b.moduleRefs = {2};
        b.actions.push_back(action(b.frames, {{0, 1}}, 300, -300));
        b.motions.resize(1);
        return {a, b};
    }

    void putUiAnims(const std::vector<pack::AnimationSet>& anims, int sheets = 1)
    {
        put("GameRes/show.gameshowi", pack::encodeShowSet(anims, sheets));
        put("GameRes/show.xy", pack::encodeShowPositions(anims));
        pack::ModuleSheet s;
        s.modules = sheetModules();
        s.texture = "uitex0";
        put("GameRes/0.umd", pack::encodeSheet(s));
        put("GameRes/uitex0.png",
            pack::pngRgba(64, 16, pack::moduleTexture(64, 16, s.modules, {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu})));
    }

    void putForms(const pack::UiForms& forms) { put("GameRes/5.gameres", pack::encodeUiForms(forms)); }

    TARN::UIData& load()
    {
        m_ui = std::make_unique<TARN::UIData>();
        return *m_ui;
    }

    std::vector<eng::DrawCall> quadCalls() const
    {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& d : m_backend->recorded())
            if (d.kind == eng::DrawCall::Quads) out.push_back(d);
        return out;
    }

    // Labels in draw order; each is recorded as a label entry followed by its quad.
    std::vector<DrawnLabel> labels() const
    {
        std::vector<DrawnLabel> out;
        const auto& rec = m_backend->recorded();
        for (size_t i = 0; i < rec.size(); ++i) {
            if (rec[i].kind != eng::DrawCall::Label) continue;
            DrawnLabel l;
            l.text = rec[i].text;
            if (i + 1 < rec.size() && rec[i + 1].kind == eng::DrawCall::Quads && !rec[i + 1].quads.empty()) {
                const eng::Quad& q = rec[i + 1].quads[0];
                l.x = (q.tl.x + q.br.x) / 2;
                l.y = 540.0f - (q.tl.y + q.br.y) / 2;
            }
            out.push_back(l);
        }
        return out;
    }

    std::unique_ptr<TARN::UIData> m_ui;
};
