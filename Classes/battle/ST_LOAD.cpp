/*
 * Loads a level a little at a time behind a picture, a progress bar and a tip. requestLevel stores
 * the level and switches to this screen; logic then runs the work tied to the current value of
 * m_loadStep and moves it on by one, so that paint can show it as a percentage. Old effects and
 * lists are cleared before the old resources are freed, the new level is loaded after that, and
 * the hero is set up at the last step, just before the battle starts.
 */
#include "ST_LOAD.h"

#include <cstdio>

#include "CDropList.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "G_String.h"
#include "GameEffect.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "Popup_CrazyClick.h"
#include "Popup_Lottery.h"
#include "SceneMgr.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"
#include "Wingman.h"
#include "engine/Clock.h"
#include "engine/Node.h"

namespace TARN {

// The bytes go to drawStrInRect_GB as they stand. Changing the number of entries also means
// changing the 9 and the 8 in the constructor's draw of m_tipIndex.
const char ST_LOAD::TIP_DATA[9][512] = {
    "\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xc9\xfd\xbc\xb6\xd6\xf7\xbb\xfa\xba\xf3\xb8\xfc\xbc\xd3\xb8\xf8\xc1\xa6"
    "\x21",
    "\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xd5\xa8\xb5\xaf\xbf\xc9\xd2\xd4\xb5\xd6\xcf\xfb\xb5\xd0\xbe\xfc\xb5\xaf"
    "\xc4\xbb\x21",
    "\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xc7\xa7\xcd\xf2\xb1\xf0\xd7\xb2\xb5\xbd\xb5\xd0\xbb\xfa\xa3\xac\xb7\xf1"
    "\xd4"
    "\xf2\xbb\xe1\xca\xdc\xb5\xbd\xb8\xfc\xb4\xf3\xb5\xc4\xc9\xcb\xba\xa6\x21",
    "\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xd3\xd0\xc1\xcb\xbb\xa4\xb6\xdc\xa3\xac\xbe\xcd\xca\xc7\xc9\xf1\xd2\xbb"
    "\xb0"
    "\xe3\xb5\xc4\xb4\xe6\xd4\xda\x21",
    // The doubled first character is in the stored text.
    "\xd3\xd1\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xbf\xf1\xb1\xa9\xb5\xc0\xbe\xdf\xd6\xbb\xd3\xd0\xd4\xda\xb1\xbe"
    "\xb9"
    "\xd8\xbf\xa8\xd3\xd0\xd0\xa7\xa3\xac\xd2\xbb\xb4\xce\xd0\xd4\xb5\xc4\x21",
    "\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xd4\xf6\xbc\xd3\xbd\xf0\xca\xaf\xb5\xf4\xc2\xe4\xbc\xb8\xc2\xca\xb5\xc0"
    "\xbe"
    "\xdf\xd6\xbb\xd3\xd0\xd4\xda\xb1\xbe\xb9\xd8\xbf\xa8\xd3\xd0\xd0\xa7\xa3\xac\xd2\xbb\xb4\xce\xd0\xd4\xb5\xc4\x21",
    "\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xd5\xa8\xb5\xaf\xbf\xc9\xd2\xd4\xb5\xd6\xcf\xfb\xb5\xd0\xbe\xfc\xb5\xaf"
    "\xc4\xbb\x21",
    "\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xd4\xf6\xbc\xd3\xbd\xf0\xca\xaf\xb5\xf4\xc2\xe4\xbc\xb8\xc2\xca\xb5\xc0"
    "\xbe"
    "\xdf\xd6\xbb\xd3\xd0\xd4\xda\xb1\xbe\xb9\xd8\xbf\xa8\xd3\xd0\xd0\xa7\xa3\xac\xd2\xbb\xb4\xce\xd0\xd4\xb5\xc4\x21",
    "\xd3\xd1\xc7\xe9\xcc\xe1\xca\xbe\xa3\xba\xc9\xfd\xbc\xb6\xc1\xc5\xbb\xfa\xba\xf3\xb8\xfc\xbc\xd3\xb8\xf8\xc1\xa6"
    "\x21",
};

namespace {

CHero* levelHero()
{
    ObjMgr* objs = game()->objMgr;
    // Null without an object manager, or when m_hero is empty or of another type; the callers test
    // for it.
    return objs ? dynamic_cast<CHero*>(objs->m_hero) : nullptr;
}

// The two skill charges of the current craft; a craft id outside 5-7 has none.
int32_t* craftCharges()
{
    // Craft 5 has entries 0 and 1, craft 6 has 2 and 3, craft 7 has 4 and 5; craft 8 would give
    // base 6 and gets null.
    const int base = 2 * (game()->curPlaneId - 5);
    return base >= 0 && base + 1 < 6 ? &game()->skillCharge[base] : nullptr;
}

}  // namespace

ST_LOAD::ST_LOAD(GST_FLAG flag) : GameState(flag), m_formScope({UI_FORM_LOADING})
{
    CGame* g = game();
    m_loadStep = 0;
    g->item0Uses = 0;
    // The product can reach 9 only through rounding; the row stays one of the nine either way.
    m_tipIndex = int(double(eng::lrand48()) / 2147483648.0 * 9);
    if (m_tipIndex < 0 || m_tipIndex > 8) m_tipIndex = 0;
    m_bgSprite = eng::Sprite::create(Tools::guiPic("load", ".gifjpic"));
    if (m_bgSprite) m_bgSprite->setPosition(480, 270);
}

ST_LOAD::~ST_LOAD() { m_bgSprite.reset(); }

void ST_LOAD::logic()
{
    CGame* g = game();
    bool busy = false;
    // Step numbers without a case do nothing but advance the bar. Step 100 comes on the 101st call
    // if loadRes is done in one.
    switch (m_loadStep) {
        case 0: {
            SoundPlayer* sound = SoundPlayer::getInstance();
            sound->stopBkMusic(true);
            sound->loadBkMusic(SND_BKG_01);
            g->resetLevelCounters();
            break;
        }
        case 10: {
            GameEffect* fx = Singleton<GameEffect>::getInstance();
            fx->game_ClearAllScreenEffect();
            fx->game_ClearEffect();
            break;
        }
        case 20:
            Singleton<CParticleList>::getInstance()->clearList(PARTICLE_OWNER_ALL);
            Singleton<OrnamentList>::getInstance()->destoryAll();
            Singleton<CDropList>::getInstance()->clearAll();
            break;
        case 30:
            if (g->sceneMgr) g->sceneMgr->freeRes();
            // A popup left open by the last battle (a pause over it, then a quit) belongs to it.
            Popup_Lottery::getShared()->setPopup(false);
            Popup_CrazyClick::getShared()->setPopup(false);
            break;
        case 50:
            // loadRes reports through busy whether it is still working; while it stays true the
            // step is not advanced and loading goes on in the next call. Without a scene manager
            // it is cleared, or the screen would wait for ever.
            busy = true;
            if (g->sceneMgr)
                g->sceneMgr->loadRes(g->getCurLevelId(), busy);
            else
                busy = false;
            break;
        case 100: {
            setLoadLevelData();
            setLevelBuff();
            // Kept whole: the record holds 64 bits so that elapsed times stay right.
            g->levelStartTime = Tools::currentTimeMillis();
            g->tutorialRun = false;
            g->lotteryPickups = 2;
            int32_t* charges = craftCharges();
            // A tutorial left at step 27 or earlier starts again from -1, with both skill charges
            // set to 60; from 28 on the battle starts without it.
            if (g->teachingStep <= 27) {
                g->teachingStep = -1;
                g->tutorialRun = true;
                if (charges) charges[0] = charges[1] = 60;
            }
            // Level 1 sets the first charge whether or not the tutorial runs.
            if (g->getCurLevelId() == 1 && charges) charges[0] = 60;
            g->skillOn = false;
            g->energyMax = 81;
            g->SetState(GST_RUN);
            break;
        }
        default:
            break;
    }
    if (!busy) ++m_loadStep;
    // paint computes 100 - m_loadStep as a width, which must not turn negative.
    if (m_loadStep > 100) m_loadStep = 100;
}

// Takes levels 0 to 23 and 36, which alone turns foreverMode on; 24, for example, returns false
// and changes nothing. The level is stored before SetState, since step 50 loads whatever
// getCurLevelId gives.
bool ST_LOAD::requestLevel(int level)
{
    if (!CGame::hasInstance() || !((level >= 0 && level <= 23) || level == 36)) return false;
    CGame* g = game();
    g->foreverMode = level == 36;
    g->setCurLevelId(int16_t(level));
    g->SetState(GST_LOAD);
    return true;
}

void ST_LOAD::setLoadLevelData()
{
    CGame* g = game();
    const int craft = g->curPlaneId - 5;
    const int level = craft >= 0 && craft < 3 ? g->planeUpgradeLevel[craft] : 0;
    if (CHero* hero = levelHero()) {
        if (hero->m_pro) hero->m_pro[HERO_PRO_WEAPON_LEVEL] = level;
        hero->setdrawUpgradeAni(level);
        // Comes after the weapon level is stored, so that the bullets can follow it.
        hero->updateBullet();
    }
    // Levels 0 and 1 give 0, 2 gives 1, and 3 or more give 2.
    int wing = g->wingmanLaserLevel >= 1 ? g->wingmanLaserLevel - 1 : 0;
    if (wing > 2) wing = 2;
    Wingman::getInstance()->m_wingLevel = int16_t(wing);
}

void ST_LOAD::setLevelBuff()
{
    CGame* g = game();
    g->shieldPickups = 1;
    if (CHero* hero = levelHero()) hero->openShield(300);
    // Set after openShield, so this value stands whatever that call leaves in shieldHits.
    g->shieldHits = CHero::shieldHitsForLevel(g->shieldUpgradeLevel);
}

void ST_LOAD::paint()
{
    CGame* g = game();
    if (m_bgSprite) m_bgSprite->visit();
    UIData* ui = g->uiData;
    for (int block : {1, 2, 3, 6}) ui->drawBlockAnim(UI_FORM_LOADING, block);
    int bar[4] = {0, 0, 0, 0};
    ui->getBlock(UI_FORM_LOADING, 5, bar);
    const int p = m_loadStep;
    const __color black = {0, 0, 0, 255};
    // Covers the part still to load: on a bar 400 wide at step 25, it starts 100 in and is 300
    // wide.
    Tools::fillRect(bar[0] + bar[2] * p / 100, bar[1], (100 - p) * bar[2] / 100, bar[3], &black);
    // The rectangle's middle, not its right end, keeps pace with the bar: at step 25 of a 400-wide
    // bar it is 198 wide, so its middle lies at 99, next to the cover's edge at 100.
    int front[4] = {bar[0], bar[1], bar[2] * p / 50 - 2, bar[3]};
    ui->drawAnimToBlock(UI_FORM_LOADING, 4, front);
    ui->drawAnimToBlock(UI_FORM_LOADING, 7, front);
    G_String::setStrFC(30, int(0xffe1e300u));
    const int rect[4] = {30, 390, 900, 70};
    G_String::drawStrInRect_GB(TIP_DATA[m_tipIndex], rect, 10);
}

}  // namespace TARN
