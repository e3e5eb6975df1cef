// Animation sets ".gifac" with their position files ".xy", played through every action.
#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "Animation.h"
#include "AnimationData.h"
#include "FuzzKinds.h"
#include "LoopFac.h"
#include "Singleton.h"
#include "engine/Backend.h"

using namespace TARN;

namespace {
// The id is a template parameter so that each instance is a plain function that fits Kind::use.
template <int Id>
void play()
{
    AnimMgr* mgr = Singleton<AnimMgr>::getInstance();
    // Drops sets already loaded, so that LoadByID() reads the planted file.
    mgr->freeRes();
    mgr->LoadByID(Id);
    Animation* anim = mgr->getAnim(Id);
    if (!anim) return;
    const AnimationData* d = anim->getAnimationData();
    LoopFac fac;
    // Goes one past the valid actions at both ends: with 3 actions it tries -1 to 3. The frame
    // loop likewise tries a length of 4 as 0 to 4.
    for (int a = -1; a <= d->m_actionCount; ++a) {
        for (int k = 0; k < d->getActionLength(a) + 1; ++k) {
            int16_t box[4];
            mgr->saveColBox(Id, a, k, box);
            mgr->saveAttBox(Id, a, k, box);
            mgr->getCurFrameRect(Id, a, k, 100, 100, k % 2 == 1);
            mgr->getFrameInfo(Id, a, k);
        }
        AnimPlayer* p = fac.CreatePlayer(anim, a, true);
        if (!p) continue;
        for (int f = 0; f < 6; ++f) {
            p->drawAction(480, 270, f % 2 == 1, nullptr);
            p->updateActionSquenceController();
        }
        delete p;
    }
    mgr->drawCurAtlas();
}
void reload() { Singleton<AnimMgr>::getInstance()->freeRes(); }

// The first input byte modulo 5 picks the row, so 7 picks row 2, "27.gifac". Reordering or adding
// rows changes what saved inputs test.
const fuzz::Kind kKinds[] = {
    {"GameRes/1.gifac", play<1>, reload},   {"GameRes/1.xy", play<1>, reload},   {"GameRes/27.gifac", play<27>, reload},
    {"GameRes/42.gifac", play<42>, reload}, {"GameRes/42.xy", play<42>, reload},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::runKind(kKinds, data, size); }
