/*
 * Holds the checks shared by player factories: loadedAnim finds an animation by id and canPlay
 * tests an action against it, both answering a refusal with a value instead of an assert.
 */
#include "AnimPlayerFac.h"

#include "AnimMgr.h"
#include "Animation.h"
#include "AnimationData.h"
#include "CGame.h"
#include "engine/Log.h"

namespace TARN {

bool AnimPlayerFac::canPlay(const Animation* anim, int action)
{
    const AnimationData* d = anim ? anim->getAnimationData() : nullptr;
    if (!d) return false;
    // An action with zero entries passes, since only its place in the table is tested.
    if (action < 0 || action >= int(d->m_actionLength.size())) {
        eng::log("[AnimPlayerFac] action %d refused: the animation has %d", action, int(d->m_actionLength.size()));
        return false;
    }
    return true;
}

Animation* AnimPlayerFac::loadedAnim(int animID)
{
    if (animID < 0) return nullptr;
    AnimMgr* anims = AnimMgr::getInstance();
    Animation* anim = anims->getAnim(animID);
    // A damaged pack plays on without the player; what it lacks is named once per level.
    if (!anim && anims->firstRefusal(animID))
        eng::log("[AnimPlayerFac] animation %d is not loaded: no player (level %d)", animID,
                 CGame::hasInstance() ? CGame::getInstance()->getCurLevelId() : -1);
    // Null here is refused by canPlay, so the two calls can be chained.
    return anim;
}

}  // namespace TARN
