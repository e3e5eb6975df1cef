/*
 * Moves a flying obstacle across the view and handles its end. The constructor picks a variant of
 * the kind, which fixes the side it enters from, its height band and its speed. Each logic step
 * refreshes the box, advances the animation, moves and tests the craft, and returns false once the
 * obstacle has left the view or its death animation is over. The action number also holds the
 * state: even is flying, odd is dying.
 */
#include "COrnament.h"

#include <cstdint>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CDropList.h"
#include "CGame.h"
#include "Camera.h"
#include "LoopFac.h"
#include "ObjMgr.h"
#include "Tools.h"
#include "XOBJ.h"
#include "engine/Audio.h"
#include "engine/Clock.h"

namespace TARN {

namespace {

// Per kind, the variant handed out last; -1 before the first, so the first is odd.
int32_t g_variantToggle[5] = {-1, -1, -1, -1, -1};

// The shared uniform value in [0, 1).
double uniform() { return double(eng::lrand48()) / 2147483648.0; }

struct Band {
    float y, spread, speed;
};
// Indexed by kind. The height is counted down from the top of the view: kind 0 starts 80 to 120
// below it and moves 12 per step.
const Band kBands[5] = {{80, 40, 12}, {160, 40, 12}, {240, 40, 12}, {120, 40, 16}, {160, 50, 20}};

// Holds box edges to the 16-bit range, so that 40000 becomes 32767 instead of wrapping to a
// negative edge.
int truncInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return int(v);
}

}  // namespace

int COrnament::getActionIndex(int, int kind)
{
    if (kind < 0 || kind > 4) return 0;
    const int odd = 2 * kind + 1, even = 2 * kind;
    // Kind 2 gives 5, 4, 5, 4 and so on. The starting value -1 is not the odd variant, so odd
    // comes first.
    g_variantToggle[kind] = g_variantToggle[kind] == odd ? even : odd;
    return g_variantToggle[kind];
}

void COrnament::resetVariants()
{
    for (int32_t& t : g_variantToggle) t = -1;
}

COrnament::COrnament(int animId, int kind)
{
    // The kind ends up as an index into the toggles and the bands, so it is brought into range
    // first.
    if (kind < 0 || kind > 4) kind = 0;
    Camera* cam = Singleton<Camera>::getInstance();
    m_animId = animId;
    m_variant = getActionIndex(0, kind);
    // Doubling leaves the odd numbers free for dying: variant 5 flies as action 10 and dies as
    // action 11.
    m_action = 2 * m_variant;
    LoopFac fac;
    m_player = fac.CreatePlayer(animId, m_action, false);
    if (m_player) Singleton<AnimMgr>::getInstance()->saveColBox(animId, m_action, m_player->getSquenceIdx(), m_box);
    const float w = float(m_box[2] - m_box[0]);
    // The box still holds the frame's own coordinates here and serves for its width alone. Odd
    // variants start left of the view, even ones right of it.
    m_x = (m_variant % 2 != 0) ? cam->getCameraLeft() - w : cam->getCameraRight() + w;
    m_hp = 30;
    m_soundOnce = true;
    // Not counted in objectsCreated: a rush brings obstacles by the hundred and shooting one down
    // is no kill, so counting them would keep the kill rate near 0.
    const Band& band = kBands[m_variant / 2];
    m_y = float(cam->getCameraTop() + band.y + uniform() * band.spread);
    m_speed = band.speed;
}

COrnament::~COrnament() { delete m_player; }

void COrnament::restartPlayer()
{
    if (m_player) m_player->resetAction(m_action);
}

void COrnament::updateColBox()
{
    int16_t rel[4] = {0, 0, 0, 0};
    if (m_player)
        Singleton<AnimMgr>::getInstance()->saveColBox(m_animId, m_player->getActionID(), m_player->getSquenceIdx(),
                                                      rel);
    // Shifts the frame's box to the world position; without a player the box shrinks to that
    // point.
    m_box[0] = int16_t(truncInt(double(rel[0]) + m_x));
    m_box[1] = int16_t(truncInt(double(rel[1]) + m_y));
    m_box[2] = int16_t(truncInt(double(rel[2]) + m_x));
    m_box[3] = int16_t(truncInt(double(rel[3]) + m_y));
}

bool COrnament::logic()
{
    updateColBox();
    if (m_player) m_player->updateActionSquenceController();
    if (!logicTrap()) return false;
    Camera* cam = Singleton<Camera>::getInstance();
    const float w = float(m_box[2] - m_box[0]);
    if (m_variant % 2 != 0) return !(m_x - w > cam->getCameraRight());
    return !(m_x + w < cam->getCameraLeft());
}

bool COrnament::logicTrap()
{
    // A dying obstacle stays in place and hits nothing; it goes when its animation ends, or at
    // once without a player.
    if (getTrapState() == 1) return !(m_player == nullptr || m_player->isActionOver());
    Camera* cam = Singleton<Camera>::getInstance();
    // Odd variants fly right and add the camera's speed, so they still gain on a scrolling view;
    // even ones fly left against it.
    if (m_variant % 2 == 0)
        m_x -= m_speed;
    else
        m_x += cam->getSpeedX() + m_speed;
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    XOBJ* hero = mgr ? mgr->m_hero : nullptr;
    if (hero) {
        // The craft's box may be of another kind, so the collision box is set before it is read.
        hero->cobj_setBox(COBJ_BOX_COLLIDE);
        if (Tools::isRectIntersect(hero->m_box, m_box)) {
            hero->addHp(-1);
            // The odd action marks it as dying, so one contact costs one hit point. This way round
            // setStateTrap there are no coins, sound or combo.
            m_action = 1;
            restartPlayer();
        }
    }
    return true;
}

void COrnament::paint()
{
    if (!m_player) return;
    Camera* cam = Singleton<Camera>::getInstance();
    m_player->drawFrame(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

void COrnament::addHp(int delta)
{
    if (getTrapState() == 1) return;
    // Summed in 64 bits so that a large change cannot overflow. The fall comes below 0: from 30, a
    // loss of 30 leaves it flying at 0 and 31 brings it down.
    const int64_t hp = int64_t(m_hp) + delta;
    m_hp = int32_t(hp > INT32_MAX ? INT32_MAX : (hp < INT32_MIN ? INT32_MIN : hp));
    if (m_hp < 0) {
        m_hp = 0;
        setStateTrap();
    }
}

void COrnament::setStateTrap()
{
    // Keeps the coins and the combo from being given twice for one obstacle.
    if (getTrapState() == 1) return;
    m_action += 1;
    restartPlayer();
    createGolds();
    CGame* game = CGame::getInstance();
    if (game->effectsOn && m_soundOnce) {
        eng::AudioEngine::shared().playEffect("music/zq_die_01.ogg");
        m_soundOnce = false;
    }
    game->comboKills += 1;
    game->comboTimer = 60;
}

void COrnament::createGolds()
{
    // Gives 0, 1 or 2, and the loop includes n, so one to three coins fall. About half the time
    // none do, though this draw has already been taken from the shared generator.
    const int n = int(uniform() * 3);
    if (uniform() > 0.5) return;
    CDropList* drops = Singleton<CDropList>::getInstance();
    for (int i = 0; i <= n; ++i) {
        const double r = uniform();
        const double r2 = uniform();
        // Each further coin may land farther left and up: with i = 1 and r = 0.5 the shift is -40.
        drops->create(float(m_x + r * 40 * -(i + 1)), float(m_y + r2 * 40 * -(i + 1)), 9, -1, 0, 0, 6, 0);
    }
}

}  // namespace TARN
