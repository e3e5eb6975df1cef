#include "AnimPlayerFac.h"

#include "AnimMgr.h"
#include "Animation.h"
#include "AnimationData.h"
#include "engine/Log.h"

namespace TARN {

bool AnimPlayerFac::canPlay(const Animation* anim, int action)
{
    const AnimationData* d = anim ? anim->getAnimationData() : nullptr;
    if (!d) return false;
    if (action < 0 || action >= int(d->m_actionLength.size())) {
        eng::log("[AnimPlayerFac] action %d refused: the animation has %d", action,
                 int(d->m_actionLength.size()));
        return false;
    }
    return true;
}

Animation* AnimPlayerFac::loadedAnim(int animID)
{
    if (animID < 0) return nullptr;
    return AnimMgr::getInstance()->getAnim(animID);
}

}  // namespace TARN
