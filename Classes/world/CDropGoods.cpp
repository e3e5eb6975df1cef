/*
 * Moves one dropped item and tests whether it has been collected. The constructor picks a counter,
 * a target and a starting velocity from the item's action and drop type. logic then drops plain
 * goods to the ground, while crystals scatter until m_life runs out and afterwards home in on
 * their target. Touching the collecting area hands the item to the craft's DoUpgradeLogic, and if
 * that accepts, a pickup animation plays. logic returns false once that ends or the item is far
 * out of view, which tells the owner to delete it.
 */
#include "CDropGoods.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CGame.h"
#include "CHero.h"
#include "Camera.h"
#include "DArray.h"
#include "GameData.h"
#include "LoopFac.h"
#include "ObjMgr.h"
#include "Tools.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const double kPi = 3.14159265358979323846;
const int kCrystalLife[8] = {30, 30, 80, 80, 80, 80, 10, 10};
// The weights add up to 100, matching the range of the draw.
const int kGateWeights[6] = {40, 25, 15, 10, 7, 3};

// Dividing by 2 to the power 31 keeps the result at 0 or above and below 1.
double uniform() { return double(eng::lrand48()) / 2147483648.0; }

Camera* camera() { return Singleton<Camera>::getInstance(); }

// The class id is checked before the cast, so callers get null when the object in the hero slot is
// of another class.
CHero* heroObject()
{
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    if (!mgr || !mgr->m_hero || mgr->m_hero->m_aiid != CLASS_ID_HERO) return nullptr;
    return static_cast<CHero*>(mgr->m_hero);
}

float groundLineY() { return camera()->getCameraBottom() - 67; }

// Truncation that stays defined for any float.
int toInt(float v)
{
    // The negated test also catches NaN, which fails every comparison; NaN becomes 0 and very low
    // values are pinned.
    if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0f) return INT32_MAX;
    return int(v);
}

int16_t to16(int64_t v) { return int16_t(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

// Walks the running sum of the weights: a draw of 70 passes 40 and 65 and stops at 80, giving 2. A
// draw of 100 or more falls through to 5.
int CDropGoods::gateSubKind(int r)
{
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        sum += kGateWeights[i];
        if (r < sum) return i;
    }
    return 5;
}

int CDropGoods::crystalLife(int dropType)
{
    if (dropType < 0 || dropType > 7) return 0;
    return kCrystalLife[dropType];
}

CDropGoods::CDropGoods(float x, float y, int goodsID, int, int reachKind, float angle, int dropType, float speed)
{
    m_x = x;
    m_y = y;
    m_player = nullptr;
    if (goodsID < 0) eng::hardAssert("goodsID >= 0", "jni/../../Classes/Classes/DropGoods", "CDropGoods", 42);
    m_pickState = DROP_STATE_ACTIVE;
    m_animId = ANI_DROP_GOODS;
    GameData* data = CGame::getInstance()->gameData;
    m_actionId = int16_t(data ? data->getGoodsAction(goodsID) : 0);
    m_goodsID = int16_t(goodsID);
    m_dropType = dropType;
    m_bAttracted = 0;
    {
        LoopFac fac;
        m_player = fac.CreatePlayer(m_animId, m_actionId, false);
    }
    m_colRect = new int16_t[4]();
    m_reachKind = reachKind;
    // Turns the angle over because y grows downward: 90 becomes 270, whose sine is -1, so the item
    // leaves upward.
    m_angle = 360 - angle;
    m_launchAx = m_launchAy = m_launchVx = m_launchVy = 0;
    m_speed = speed;
    m_target = DROP_TARGET_HERO;
    initSpeed();
    // Actions below 5 are plain goods. pathLogic only checks that their m_life is at least 1 and
    // does not count it down.
    if (m_actionId < 5) {
        m_life = 600;
    } else {
        switch (m_dropType) {
            case DROP_TYPE_ENEMY:
            case DROP_TYPE_PARTICLE:
                m_life = 30;
                break;
            case DROP_TYPE_BOSS: {
                double a = uniform(), b = uniform();
                // Replaces the values from initSpeed with two speeds, each within half a unit of
                // the requested one, so a ring spreads out unevenly.
                m_vx = float(a - 0.5 + speed);
                m_vy = float(b - 0.5 + speed);
                m_life = 80;
                m_target = DROP_TARGET_TOP_CENTRE;
                break;
            }
            case DROP_TYPE_HERO:
            case DROP_TYPE_ENEMY_ITEM:
                m_life = 80;
                break;
            case DROP_TYPE_BOX:
                m_life = 80;
                m_target = DROP_TARGET_TOP_CENTRE;
                m_launchVx = float(double(speed) * std::cos(double(m_angle) * kPi / 180));
                m_launchVy = float(double(speed) * std::sin(double(m_angle) * kPi / 180));
                m_launchAy = 2;
                break;
            case DROP_TYPE_ENEMY_COIN:
                m_target = DROP_TARGET_TOP_CENTRE;
                m_life = 10;
                break;
            case DROP_TYPE_ENEMY_ENERGY:
                m_target = DROP_TARGET_TOP_RIGHT;
                m_life = 10;
                break;
            // No creator uses another type; such a crystal homes at once.
            default:
                m_life = 0;
                break;
        }
    }
    m_subKind = 0;
    int r = Tools::getRandom(100u);
    if (m_goodsID == LEVUP_GATE_POINTS) m_subKind = gateSubKind(r);
}

CDropGoods::~CDropGoods()
{
    delete[] m_colRect;
    delete m_player;
}

int CDropGoods::currentAction() const { return m_player ? m_player->getActionID() : m_actionId; }

// Decided by the action being played, not by the goods id.
bool CDropGoods::isCrystal() const
{
    if (m_pickState != DROP_STATE_ACTIVE) return false;
    int a = currentAction();
    return a == 5 || a == 6 || a == 7 || a == 9;
}

// The two top points are fixed to the view and so move with the camera. Without a craft the item's
// own position is returned, which makes the distance zero.
void CDropGoods::targetPoint(float& x, float& y) const
{
    Camera* cam = camera();
    switch (m_target) {
        case DROP_TARGET_TOP_CENTRE:
            x = cam->getCameraLeft() + 480;
            y = cam->getCameraTop() + 10;
            break;
        case DROP_TARGET_TOP_RIGHT:
            x = cam->getCameraLeft() + 750;
            y = cam->getCameraTop() + 10;
            break;
        default:
            if (CHero* hero = heroObject()) {
                x = hero->m_x;
                y = hero->m_y;
            } else {
                x = m_x;
                y = m_y;
            }
            break;
    }
}

// Each axis gets a size from 1 to 2 and its own even chance of being negative.
void CDropGoods::initSpeed()
{
    m_vx = float(1 + uniform());
    m_vy = float(1 + uniform());
    if (uniform() < 0.5) m_vx = -m_vx;
    if (uniform() < 0.5) m_vy = -m_vy;
}

void CDropGoods::initCrystalSpeed()
{
    m_vx = float(1 + uniform());
    m_vy = float(1 + uniform());
    if (uniform() < 0.25) {
        m_vx = -m_vx;
        m_vy = -m_vy;
    } else if (uniform() < 0.5) {
        m_vx = -m_vx;
    } else if (uniform() < 0.75) {
        m_vy = -m_vy;
    }
}

void CDropGoods::updateColRect()
{
    // Without box data the rectangle is the anchor point itself.
    for (int k = 0; k < 4; ++k) m_colRect[k] = 0;
    AnimMgr::getInstance()->saveColBox(m_animId, m_actionId, m_player ? m_player->getSquenceIdx() : 0, m_colRect);
    // Summed in 64 bits before pinning: a box edge of -10 at x 500 gives 490, while a sum of 40000
    // is held at 32767.
    int64_t x = toInt(m_x), y = toInt(m_y);
    // Kept in 16 bits like the other boxes; far positions are pinned rather than wrapped.
    m_colRect[0] = to16(m_colRect[0] + x);
    m_colRect[2] = to16(m_colRect[2] + x);
    m_colRect[1] = to16(m_colRect[1] + y);
    m_colRect[3] = to16(m_colRect[3] + y);
}

// The margin widens the view on all four sides, and a rectangle that just touches the edge still
// counts as shown.
bool CDropGoods::bInCameraShow(int m) const
{
    Camera* cam = camera();
    if (m_colRect[0] > cam->getCameraRight() + m) return false;
    if (cam->getCameraLeft() > m_colRect[2] + m) return false;
    if (m_colRect[1] > cam->getCameraBottom() + m) return false;
    if (cam->getCameraTop() > m_colRect[3] + m) return false;
    return true;
}

bool CDropGoods::logic()
{
    // The view test and the pickup test below both read this rectangle, so it is refreshed first.
    updateColRect();
    if (!bInCameraShow(100)) return false;
    if (m_player) m_player->updateActionSquenceController();
    // A collected item stays only until its pickup action ends; without a player it goes at once.
    if (m_pickState == DROP_STATE_PICKED) return m_player && !m_player->isActionOver();
    if (isCrystal()) {
        crystalLogic();
    } else if (!pathLogic()) {
        return false;
    }
    CHero* hero = heroObject();
    if (!hero) return true;
    // Refreshes the craft's box, which the default case copies below.
    hero->cobj_setBox(COBJ_BOX_COLLIDE);
    Camera* cam = camera();
    int16_t rect[4];
    bool craftBox = false;
    // Drop types that fly to a point at the top of the view are collected by a small area there;
    // the others need the craft's own box.
    switch (m_dropType) {
        case DROP_TYPE_BOX:
        case DROP_TYPE_ENEMY_COIN:
        case DROP_TYPE_BOSS:
            rect[0] = to16(toInt(cam->getCameraLeft() + 480));
            rect[1] = to16(toInt(cam->getCameraTop() - 10));
            rect[2] = to16(toInt(cam->getCameraLeft() + 530));
            rect[3] = to16(toInt(cam->getCameraTop() + 30));
            break;
        case DROP_TYPE_ENEMY_ENERGY:
            rect[0] = to16(toInt(cam->getCameraLeft() + 720));
            rect[1] = to16(toInt(cam->getCameraTop() - 10));
            rect[2] = to16(toInt(cam->getCameraLeft() + 770));
            rect[3] = to16(toInt(cam->getCameraTop() + 30));
            break;
        default:
            if (!hero->m_box) return true;
            for (int k = 0; k < 4; ++k) rect[k] = hero->m_box[k];
            craftBox = true;
            break;
    }
    if (!Tools::isRectIntersect(m_colRect, rect)) return true;
    if (hero->m_state == HERO_STATE_DYING || hero->m_state == HERO_STATE_ENTER_UP) return true;
    // A refusal leaves the item active, so it is offered again on the next frame of contact. The
    // sub-kind counts only when the craft itself touches the item.
    if (!hero->DoUpgradeLogic(LevUpType(m_goodsID), craftBox ? m_subKind : 0)) return true;
    m_pickState = DROP_STATE_PICKED;
    m_actionId = int16_t(17 + m_goodsID);
    // Goods 16 with sub-kind 2 plays action 35; sub-kind 0 gives 33, the same as the general rule
    // above.
    if (m_goodsID == LEVUP_GATE_POINTS && craftBox) m_actionId = int16_t(17 + 16 + m_subKind);
    if (m_player) m_player->resetAction(m_actionId);
    return true;
}

void CDropGoods::paint()
{
    if (!m_player) return;
    Camera* cam = camera();
    m_player->drawFrame(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

bool CDropGoods::pathLogic()
{
    if (m_life < 1) return false;
    // An item may sink up to 6 units past the line for one frame: with the line at 473, a y of 470
    // goes to 476 and is then set to 473.
    float ground = groundLineY();
    if (m_y < ground)
        m_y += 6;
    else
        m_y = ground;
    return true;
}

// m_life counts the scatter frames. Once it is 0 or less, each further step homes in on the
// target.
void CDropGoods::crystalLogic()
{
    if (m_life <= 0) {
        absorptionGoodsLogic();
        return;
    }
    switch (m_dropType) {
        case DROP_TYPE_ENEMY:
        case DROP_TYPE_ENEMY_ITEM:
        case DROP_TYPE_ENEMY_COIN:
        case DROP_TYPE_ENEMY_ENERGY:
            crystalEnemyLogic();
            break;
        case DROP_TYPE_PARTICLE:
            crystalParticleLogic();
            break;
        case DROP_TYPE_BOSS:
            crystalBossLogic();
            break;
        case DROP_TYPE_HERO:
            crystalHeroLogic();
            break;
        case DROP_TYPE_BOX:
            crystalBoxLogic();
            break;
        default:
            break;
    }
    --m_life;
}

void CDropGoods::bounce()
{
    Camera* cam = camera();
    if (m_x <= cam->getCameraLeft() - 50 || m_x >= cam->getCameraRight() + 50) m_vx = -m_vx;
    if (m_y <= cam->getCameraTop() - 30)
        m_vy = -m_vy;
    else if (m_y >= cam->getCameraBottom())
        m_vy = cam->getSpeedX() - std::fabs(m_vy);
}

void CDropGoods::crystalEnemyLogic()
{
    m_x += m_vx;
    m_y += m_vy;
    bounce();
}

void CDropGoods::crystalParticleLogic()
{
    // Starting from 30, the crystal only drifts with the camera speed for 18 frames, then scatters
    // for the last 12.
    if (m_life > 12) {
        m_y += camera()->getSpeedX();
        return;
    }
    crystalEnemyLogic();
}

// The angle sets the direction, while m_vx and m_vy act as separate speeds for each axis; bounce
// turns the item by changing their signs.
void CDropGoods::angledLogic()
{
    m_x = float(m_x + m_vx * std::cos(double(m_angle) * kPi / 180));
    m_y = float(m_y + m_vy * std::sin(double(m_angle) * kPi / 180));
    bounce();
}

void CDropGoods::crystalBossLogic() { angledLogic(); }

void CDropGoods::crystalHeroLogic() { angledLogic(); }

void CDropGoods::crystalBoxLogic()
{
    m_x += m_launchVx;
    m_y += m_launchVy;
    m_launchVx += m_launchAx;
    m_launchVy += m_launchAy;
    m_x += camera()->getSpeedX();
    // crystalLogic still subtracts 1 after this, leaving -1, which is why its homing test accepts
    // values below zero.
    if (m_y >= groundLineY()) m_life = 0;
}

// From here m_vx is the homing speed, not a horizontal velocity. It starts at 10 and grows by 4 a
// frame up to 30. With dx 300, dy 400 and speed 10, the distance is 500 and the step is 6 across
// and 8 down. Once attracted, the item stays so even if the distance grows past 800 again.
void CDropGoods::absorptionGoodsLogic()
{
    float tx = 0, ty = 0;
    targetPoint(tx, ty);
    float speedX = camera()->getSpeedX();
    float dx = tx - m_x, dy = ty - m_y;
    float d = float(std::sqrt(double(dx) * dx + double(dy) * dy));
    if (d <= 800 && !m_bAttracted) {
        m_bAttracted = 1;
        m_vx = 10;
    }
    if (m_bAttracted) {
        // Close items are placed on the target, which also keeps a zero distance out of the
        // division below.
        if (d <= 25) {
            m_x = tx;
            m_y = ty;
        } else {
            m_x += m_vx * dx / d;
            m_y += m_vx * dy / d;
            if (m_vx < 30) m_vx += 4;
        }
    } else {
        m_y -= speedX;
    }
    // Uses the distance from before the move, so an item that has just come near still gets the
    // downward shift this frame.
    if (d < 20) {
        m_x = tx;
        m_y = ty;
    } else {
        m_y += speedX + 2;
    }
}

void CDropGoods::pathLogic2()
{
    if (m_life > 0) {
        m_y -= 16;
        --m_life;
        return;
    }
    CHero* hero = heroObject();
    if (!hero) return;
    float speedX = camera()->getSpeedX();
    float dx = hero->m_x - m_x, dy = hero->m_y - m_y;
    float d = float(std::sqrt(double(dx) * dx + double(dy) * dy));
    float reach = m_reachKind == 1 ? 800.0f : 200.0f;
    if (d <= reach && !m_bAttracted) {
        m_bAttracted = 1;
        m_vx = 10;
    }
    if (m_bAttracted) {
        if (d <= 25) {
            m_x = hero->m_x;
            m_y = hero->m_y;
        } else {
            m_x += m_vx * dx / d;
            m_y += m_vx * dy / d;
            if (m_vx < 20) m_vx += 2;
        }
    } else {
        m_y -= speedX;
    }
    if (d < 20) {
        m_x = hero->m_x;
        m_y = hero->m_y;
    } else {
        m_y += speedX + 8;
    }
}

// Picks one entry of the row with equal chance: with 4 entries a draw of 0.6 gives index 2. A row
// out of range or an empty row is a hard assert.
int CDropGoods::getGoodsID(int dealerRow)
{
    GameData* data = CGame::getInstance()->gameData;
    int16_t** lists = data ? data->m_dealerGoods : nullptr;
    if (dealerRow < 0 || dealerRow >= DArray::getLenght(lists))
        eng::hardAssert("false && \"shopID error\"", "jni/../../Classes/Classes/DropGoods", "getGoodsID", 261);
    int16_t* goods = lists[dealerRow];
    int n = DArray::getLenght(goods);
    if (n == 0) eng::hardAssert("maxGoodsNum != 0", "jni/../../Classes/Classes/DropGoods", "getGoodsID", 269);
    int i = int(uniform() * n);
    if (i >= n) i = n - 1;
    return goods[i];
}

}  // namespace TARN
