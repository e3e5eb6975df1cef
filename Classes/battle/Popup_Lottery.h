// The in-battle prize slot: two reels, one of prize items and one of counts, spin, slow down and
// stop on a prize drawn by weighted odds; the prize is paid, a stamp falls and the popup closes
// itself. One shared instance, never added to the scene: the battle screen calls its update,
// draw and touch handlers first, and each returns non-zero while the popup is open.
#pragma once

#include <cstdint>

#include "engine/Node.h"

namespace TARN {

class G_Image;

class Popup_Lottery : public eng::Node {
public:
    struct Prize {
        int32_t item;        // 0-3 a battle item, 4 a roulette ticket
        int32_t countIndex;  // into COUNT_DATA
    };
    static const Prize PRIZE_DATA[5][5];
    static const int32_t COUNT_DATA[9];
    static constexpr int kCell = 70;
    static constexpr int kItemCells = 5;
    static constexpr int kCountCells = 9;
    static constexpr int kTurns = 5;
    static constexpr int kMaxSpeed = 20;
    static constexpr int kSlowDown = 180;  // units before the target where a reel starts braking
    static constexpr int kStampFrames = 10;
    static constexpr int kCloseAfter = 50;  // the popup closes once the close count passes this
    // The centre lines of the two reels, where the prize cells come to rest.
    static constexpr float kItemReelX = 430;
    static constexpr float kCountReelX = 528;
    static constexpr float kReelY = 240;

    static Popup_Lottery* getShared();
    // Tests start each case from a fresh instance; the game never destroys it.
    static void destroyShared();

    ~Popup_Lottery() override;

    void setPopup(bool open);
    bool isPopup() const { return m_bPopup; }
    void setdoLottery();

    int updatePopup();
    int drawPopup();
    int doTouchBegan(eng::Touch* touch);
    int doTouchMoved(eng::Touch* touch);
    int doTouchEnded(eng::Touch* touch);

    void getLottery();
    void draw() override;

    // The start of a spin with the two draws given: the row 0-4 and r 0-99 for the column.
    void startSpin(int row, int r);
    // The column of PRIZE_DATA that a draw r of 0-99 picks (odds 65, 15, 10, 9, 1 per cent).
    static int columnOfDraw(int r);

    // State, read by the tests and the record dump.
    int zoomFrames() const { return m_zoomFrames; }
    bool itemReelTurning() const { return m_bItemReelTurning; }
    bool countReelTurning() const { return m_bCountReelTurning; }
    int itemReelPos() const { return m_itemReelPos; }
    int itemReelTarget() const { return m_itemReelTarget; }
    int itemReelSpeed() const { return m_itemReelSpeed; }
    int countReelPos() const { return m_countReelPos; }
    int countReelTarget() const { return m_countReelTarget; }
    int countReelSpeed() const { return m_countReelSpeed; }
    int prizeRow() const { return m_prizeRow; }
    int prizeCol() const { return m_prizeCol; }
    int stampFrames() const { return m_stampFrames; }
    int closeFrames() const { return m_closeFrames; }
    // The node's scale for this frame's drawing.
    float zoomScale() const;

private:
    Popup_Lottery();
    void init();
    void doLottery();
    const Prize& prize() const;
    // One reel's frame: speeds up, brakes over its last units, stops on its target; true when it
    // stopped in this frame.
    static bool turnReel(bool& turning, int32_t& pos, int32_t target, int32_t& speed);
    // Draws the one or two cells of a reel that show at its position; cells move down as the
    // position grows and cell k stands at the window's centre at k cells.
    void drawReel(int32_t pos, int cells, float x, bool items);

    static Popup_Lottery* m_pShared;

    bool m_bPopup = false;
    int32_t m_zoomFrames = 0;
    G_Image* m_pBgImage = nullptr;
    G_Image* m_pStampImage = nullptr;
    G_Image* m_pBackImage = nullptr;
    G_Image* m_pItemImages[5] = {};
    bool m_bItemReelTurning = false;
    int32_t m_itemReelPos = 0;
    int32_t m_itemReelTarget = 0;
    int32_t m_itemReelSpeed = 0;
    bool m_bCountReelTurning = false;
    int32_t m_countReelPos = 0;
    int32_t m_countReelTarget = 0;
    int32_t m_countReelSpeed = 0;
    int32_t m_prizeRow = 0;
    int32_t m_prizeCol = 0;
    int32_t m_stampFrames = -1;
    int32_t m_closeFrames = 0;
    // The node's content: 960 x 540 with its anchor at the middle, placed at the screen centre,
    // so the node's scale zooms everything about the centre.
    float m_contentW = 0, m_contentH = 0;
};

}  // namespace TARN
