// Screen: achievements. Fifteen achievements checked against the record's counters on entry, a
// scrolling list of fifteen rows of five cells that follows the finger, runs on and springs back,
// and status cells that pay a waiting reward and save.
#pragma once

#include <cstdint>
#include <memory>

#include "G_FormScope.h"
#include "G_GroupList.h"
#include "GameState.h"
#include "Image.h"

namespace TARN {

class CGame;

class ST_Achievement : public GameState {
public:
    static constexpr int ACHIEVEMENT_COUNT = 15;
    static constexpr int COLUMN_COUNT = 5;
    // Achievement i's name is the strip kNameW x kNameH at y kNameH * i of the names picture.
    static constexpr int kNameW = 270;
    static constexpr int kNameH = 30;
    static const int32_t ACHIEVEMENT_REWARD_DATA[ACHIEVEMENT_COUNT];

    // Blocks of form 29.
    enum {
        BLOCK_BACK = 3,
        BLOCK_CELL0 = 6,  // cells 0-4 of row 0 are blocks 6-10
        BLOCK_COIN_LOOK = 8,
        BLOCK_STATUS_WAITING = 10,
        BLOCK_STATUS_NONE = 11,
        BLOCK_STATUS_TAKEN = 12,
        BLOCK_TOUCHED_ROW = 13,
        BLOCK_ROW_PITCH = 14,
        BLOCK_WINDOW = 15,
        BLOCK_MASK_TOP = 16,
        BLOCK_MASK_BOTTOM = 17,
    };

    explicit ST_Achievement(GST_FLAG flag);
    ~ST_Achievement() override;

    void logic() override { updateAchiList(); }
    void paint() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    // Whether achievement i's condition holds on the record (false outside 0-14).
    static bool conditionMet(const CGame& g, int i);
    static void initAchievementData();
    void initAchiList();
    void relsAchiList();
    void paintAchiList();
    void updateAchiList();
    void moveAchiList(int dy);
    static void setAchievementReward(int i);

    std::unique_ptr<G_GroupList> cellLists[COLUMN_COUNT];
    GB_Node* touchedNode = nullptr;
    std::unique_ptr<Image> nameImage;
    std::unique_ptr<Image> bgImage;
    bool dragging = false;
    int32_t scrollSpeed = 0;

private:
    bool inWindow(float x, float y) const;
    void drawBgPart(int block);

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
