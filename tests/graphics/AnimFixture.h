// Headless engine over a pack folder of the test's own, filled with the data builder's formats,
// and a fresh animation manager per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimMgr.h"
#include "Animation.h"
#include "HeadlessEngine.h"
#include "builder/AnimationSet.h"
#include "builder/GlobalTable.h"
#include "builder/ModuleSheet.h"
#include "builder/Picture.h"
#include "builder/Png.h"
#include "engine/Backend.h"

class AnimFixture : public testsupport::HeadlessEngine {
protected:
    AnimFixture()
    {
        m_packageRoot = m_temp.path() + "pack";
        m_temp.write("pack/.keep", std::string());
    }

    void SetUp() override
    {
        HeadlessEngine::SetUp();
        Singleton<TARN::AnimMgr>::destroyInstance();
        TARN::Animation::setAniMLGs(nullptr, 0);
    }
    void TearDown() override
    {
        Singleton<TARN::AnimMgr>::destroyInstance();
        TARN::Animation::setAniMLGs(nullptr, 0);
        HeadlessEngine::TearDown();
    }

    void put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(m_temp.write("pack/" + name, std::vector<unsigned char>(bytes.begin(), bytes.end())));
    }

    // Sheet `id` with its own texture; modules laid side by side, each its colour.
    void putSheet(int id, const std::vector<pack::SheetModule>& modules,
                  const std::vector<uint32_t>& colours = {0xff0000ffu}, int texW = 128, int texH = 64)
    {
        pack::ModuleSheet s;
        s.modules = modules;
        s.texture = "tex" + std::to_string(id);
        put("GameRes/" + std::to_string(id) + ".omd", pack::encodeSheet(s));
        put("GameRes/" + s.texture + ".png",
            pack::pngRgba(texW, texH, pack::moduleTexture(texW, texH, modules, colours)));
    }

    void putAnim(int id, const pack::AnimationSet& set, bool withXy = true)
    {
        put("GameRes/" + std::to_string(id) + ".gifac", pack::encodeAnimation(set));
        if (withXy) put("GameRes/" + std::to_string(id) + ".xy", pack::encodePositions(set));
    }

    // Manager tables of the given sizes, current as the animations' sheet table.
    TARN::AnimMgr* mgr(int anims = 16, int sheets = 16)
    {
        TARN::AnimMgr* m = TARN::AnimMgr::getInstance();
        m->resetAnimArrSize(anims);
        m->resetAnimMlgSize(sheets);
        TARN::Animation::setAniMLGs(m->getMLGs(), m->getMLGCount());
        return m;
    }

    // Quad draw calls recorded since the last clear.
    std::vector<eng::DrawCall> quadCalls() const
    {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& d : m_backend->recorded())
            if (d.kind == eng::DrawCall::Quads) out.push_back(d);
        return out;
    }
};

// An action of `frames` single-part frames (module 0 of sheet 0) with the given delays.
inline pack::AnimationSet simpleSet(const std::vector<int>& delays, int sheet = 0)
{
    pack::AnimationSet s;
    s.sheetIds = {int16_t(sheet)};
    s.moduleRefs = {uint32_t(sheet) << 16};
    pack::AnimAction a;
    for (size_t i = 0; i < delays.size(); ++i) {
        pack::AnimFrame f;
        f.parts.push_back({0, 0, int(i), 0});
        s.frames.push_back(f);
        a.entries.push_back({int(i), delays[i], 0});
    }
    s.actions.push_back(a);
    s.motions.push_back({});
    return s;
}
