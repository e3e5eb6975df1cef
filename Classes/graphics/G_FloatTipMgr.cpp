/*
 * Owns the live tips from add until they expire or the list is cleared. Each update either steps a
 * tip or deletes one that is over, and draw turns the survivors' values into text at their current
 * position. Screens share one instance through getShared, created on first use.
 */
#include "G_FloatTipMgr.h"

#include <string>

#include "CGame.h"
#include "G_Image.h"
#include "G_ImageNum.h"
#include "Tools.h"

namespace TARN {

G_FloatTipMgr* G_FloatTipMgr::g_ftMgrShared = nullptr;

G_FloatTipMgr* G_FloatTipMgr::getShared()
{
    if (!g_ftMgrShared) g_ftMgrShared = new G_FloatTipMgr();
    return g_ftMgrShared;
}

G_FloatTipMgr::G_FloatTipMgr() = default;

G_FloatTipMgr::~G_FloatTipMgr() { clear(); }

void G_FloatTipMgr::add(int x, int y, int kind, int value) { m_tips.push_back(new G_FloatTip(x, y, kind, value)); }

void G_FloatTipMgr::add(G_FloatTip* tip)
{
    if (tip) m_tips.push_back(tip);
}

void G_FloatTipMgr::update()
{
    for (auto it = m_tips.begin(); it != m_tips.end();) {
        // Tested before stepping, so a tip that reaches frame 40 stays in the list, drawable,
        // until the next update removes it.
        if ((*it)->isOver()) {
            delete *it;
            it = m_tips.erase(it);
        } else {
            (*it)->update();
            ++it;
        }
    }
}

void G_FloatTipMgr::draw()
{
    for (G_FloatTip* tip : m_tips) {
        if (!tip) continue;
        std::string text = Tools::makeStr("%d", tip->getTipValue());
        int x = int(tip->getX());
        int y = int(tip->getY());
        if (tip->getTipKind() == 0) {
            G_Image* gold = CGame::getInstance()->imgGold;
            if (gold) {
                // Puts the picture's right edge on the tip's x and centres it vertically; the
                // number is centred 40 units further right.
                gold->draw(tip->getX() - float(gold->getImgW()), tip->getY() - float(gold->getImgH() / 2), 9, 0);
            }
            G_ImageNum::drawImageNum(0, text.c_str(), x + 40, y, 18, 1.3f);
        } else if (tip->getTipKind() == 1) {
            G_ImageNum::drawImageNum(1, text.c_str(), x, y, 18, 1.3f);
        }
    }
}

void G_FloatTipMgr::clear()
{
    for (G_FloatTip* tip : m_tips) delete tip;
    m_tips.clear();
}

}  // namespace TARN
